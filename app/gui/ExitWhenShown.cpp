/*
 * Chains two signals of the form's view: ready requests the paint notice, and shown prints and
 * ends the event loop.
 */
#include "app/gui/ExitWhenShown.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/gui/TForm1.h"
#include "page/view/PageView.h"

namespace korvel {

void ExitWhenShownIfAsked(TForm1& form) {
    const char* asked = std::getenv("KORVEL_EXIT_WHEN_SHOWN");
    if (!asked || std::strcmp(asked, "1") != 0) return;
    PageView* view = form.view();
    QObject::connect(view, &PageView::shown, &form, [] {
        std::puts("shown");
        // Piped output is buffered, so the line is pushed out before shutdown starts.
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QObject::connect(view, &PageView::ready, view, &PageView::notifyWhenShown);
}

}  // namespace korvel
