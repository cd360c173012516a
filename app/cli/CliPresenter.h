#pragma once
// What korvel-cli shows after an event: nothing until a command prints the page. With no
// view to replay them, the page's recorded changes are let go after every event, or they
// would pile up for the whole run; the page's field is the shell's.
#include "app/game/Presenter.h"
#include "app/process/ClientPresenter.h"

namespace korvel::cli {

class CliShell;

// It serves a game in a process of its own alike, whose page changes come as messages.
class CliPresenter final : public Presenter, public process::ClientPresenter {
public:
    explicit CliPresenter(CliShell& shell) : shell_(shell) {}

    void ShowPage(PageDocument& page, const std::string& folder) override;
    void ShowPageChanges(const process::PageChanges&) override {}
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    // The new field is empty and has the focus.
    std::optional<FocusedElement> FocusNewField() override;
    void ShowNote(const std::string& line) override;

private:
    CliShell& shell_;
};

}  // namespace korvel::cli
