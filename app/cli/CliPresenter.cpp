/*
 * Drops a page's recorded changes and starts a new field empty, keeping the shell's value and the
 * focus handed back in step; notes go to standard error.
 */
#include "app/cli/CliPresenter.h"

#include <cstdio>

#include "app/cli/CliShell.h"
#include "app/cli/Terminal.h"
#include "page/PageDocument.h"
#include "runtime/PageField.h"

namespace korvel::cli {

void CliPresenter::ShowPage(PageDocument& page, const std::string&) { page.takeOps(); }

std::optional<FocusedElement> CliPresenter::FocusNewField() {
    shell_.SetPageFieldValue("");
    return FocusedElement{kPageFieldClass, ""};
}

void CliPresenter::ShowNote(const std::string& line) {
    std::fprintf(stderr, "%s\n", ToTerminal(line).c_str());
}

}  // namespace korvel::cli
