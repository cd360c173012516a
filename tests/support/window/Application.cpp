/*
 * Gives the window tests one shared QApplication and runs its event loop while they wait for a
 * condition or a set time.
 */
#include "tests/support/window/Application.h"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>

#include "page/view/WebEngineSetup.h"

namespace korvel::test {

void EnsureApplication() {
    if (QApplication::instance()) return;
    PrepareWebEngine(true);
    // QApplication keeps a reference to argc and uses argv while it lives, so these must outlast
    // this call.
    static int argc = 1;
    static char name[] = "korvel-window-tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QApplication::setApplicationName("Korvel");
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs) return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(2000);
    }
    return true;
}

void Pump(int ms) {
    WaitUntil([] { return false; }, ms);
}

}  // namespace korvel::test
