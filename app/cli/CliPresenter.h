#pragma once
// What korvel-cli shows after an event: nothing until a command prints the page. With no
// view to replay them, the page's recorded changes are let go after every event, or they
// would pile up for the whole run; the page's field is the shell's.
#include "app/game/Presenter.h"

namespace korvel::cli {

class CliShell;

class CliPresenter final : public Presenter {
public:
    explicit CliPresenter(CliShell& shell) : shell_(shell) {}

    void ShowPage(PageDocument& page, const std::string& folder) override;
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    // The new field is empty and has the focus.
    std::optional<FocusedElement> FocusNewField() override;
    void ShowNote(const std::string& line) override;

private:
    CliShell& shell_;
};

}  // namespace korvel::cli
