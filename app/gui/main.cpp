// KorvelGUI: the player's window.
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/ExitWhenShown.h"
#include "app/gui/TForm1.h"

int main(int argc, char** argv) {
    // The web engine refuses to start as root with its sandbox on.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvel");
    korvel::TForm1 form;
    std::vector<std::string> args(argv, argv + argc);
    korvel::ExitWhenShownIfAsked(form);
    form.FormCreate(args);
    form.ShowCentred();
    return app.exec();
}
