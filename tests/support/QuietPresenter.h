#pragma once
// A front end that shows nothing: the page's changes are let go after each event, as
// korvel-cli lets them go, for tests and benchmarks that play a game without a view.
#include <optional>
#include <string>
#include <vector>

#include "app/game/Presenter.h"
#include "page/PageDocument.h"

namespace korvel::test {

class QuietPresenter final : public Presenter {
public:
    void ShowPage(PageDocument& page, const std::string&) override { page.takeOps(); }
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    std::optional<FocusedElement> FocusNewField() override { return std::nullopt; }
    void ShowNote(const std::string&) override {}
};

}  // namespace korvel::test
