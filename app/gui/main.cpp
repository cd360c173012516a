// KorvelGUI: the player's window.
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/ExitWhenShown.h"
#include "app/gui/RecordSwitch.h"
#include "app/gui/TForm1.h"
#include "base/FileName.h"
#include "page/view/WebEngineSetup.h"

int main(int argc, char** argv) {
    korvel::PrepareWebEngine(false);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvel");
    korvel::TForm1 form;
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(korvel::HostName(argv[i]));
    korvel::ExitWhenShownIfAsked(form);
    if (std::optional<std::string> file = korvel::TakeRecordSwitch(args))
        form.StartRecording(korvel::SystemPath::FromHost(*file));
    form.FormCreate(args);
    form.ShowCentred();
    return app.exec();
}
