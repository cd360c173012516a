#include "app/cli/CliPresenter.h"

#include "app/cli/CliShell.h"
#include "page/PageDocument.h"
#include "runtime/PageField.h"

namespace korvel::cli {

void CliPresenter::ShowPage(PageDocument& page, const std::string&) { page.takeOps(); }

std::optional<FocusedElement> CliPresenter::FocusNewField() {
    shell_.SetPageFieldValue("");
    return FocusedElement{kPageFieldClass, ""};
}

}  // namespace korvel::cli
