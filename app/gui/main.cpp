// KorvelGUI: the player's window.
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/ExitWhenShown.h"
#include "app/gui/TForm1.h"
#include "page/FileNames.h"

int main(int argc, char** argv) {
    // The web engine refuses to start as root with its sandbox on.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // The web view shares its GL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvel");
    korvel::TForm1 form;
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(korvel::FromFileSystem(argv[i]));
    korvel::ExitWhenShownIfAsked(form);
    form.FormCreate(args);
    form.ShowCentred();
    return app.exec();
}
