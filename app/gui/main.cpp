// KorvelGUI: the player's window.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/ExitWhenShown.h"
#include "app/gui/TForm1.h"
#include "app/options/CommandLine.h"
#include "app/options/Translation.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "base/FileName.h"
#include "page/view/WebEngineSetup.h"

namespace {

// Exit status for a rejected command line; help and version end with 0.
const int kBadCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
    // Host names are in the quests' code page, like everything the core holds.
    std::vector<std::string> args;
    // argv[0] goes in too, because Parse takes the first element as the program's own path.
    for (int i = 0; i < argc; ++i) args.push_back(korvel::HostName(argv[i]));
    // Parsed before the application starts, so help and errors need no display.
    korvel::options::CommandLine line("KorvelGUI", "[FILE]");
    line.AddOption({"record"}, "record the session as a korvel-cli script in FILE", "FILE");
    line.AddOption({"new-game"}, "start the quest anew, without offering to continue its autosaved game");
    line.AddOption({"watch"}, "reload the quest whenever one of its files changes, replaying the game so far");
    line.AddOption({"from-desktop"},
                   "FILE comes from the desktop (its entry passes this): from a folder not played from "
                   "before it plays in the sandbox unless the player trusts it");
    // Help, version and error print and leave through the comma operator, whose right side is the
    // exit status.
    switch (line.Parse(args)) {
    case korvel::options::Action::Run: break;
    case korvel::options::Action::Help: return std::fputs(line.Usage().c_str(), stdout), 0;
    case korvel::options::Action::Version: return std::puts(line.VersionLine().c_str()), 0;
    case korvel::options::Action::Error: return std::fprintf(stderr, "%s\n", line.ErrorLine().c_str()), kBadCommandLine;
    }

    // A warning only: StartupArguments leaves the folder out, so the window still opens, with no
    // file to load.
    if (line.FileIsFolder())
        std::fprintf(stderr, "KorvelGUI: %s is a folder, not a file: the intro page stays\n",
                     korvel::SystemPath::FromHost(line.Positional().front()).c_str());

    // Comes before the QApplication, as Qt WebEngine's initialisation has to.
    korvel::PrepareWebEngine(false);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvel");
    // Declared before the form, which is given its texts, and so destroyed after it.
    korvel::options::Translation translation(line.ProgramLanguage());
    translation.Install();
    korvel::TForm1 form(korvel::ProgramDir(), translation.Texts());
    korvel::ExitWhenShownIfAsked(form);
    if (line.IsSet("record")) form.StartRecording(korvel::SystemPath::FromHost(line.Value("record")));
    form.StartAutosave(line.IsSet("new-game"));
    // The window is not up yet, so an error box here would be the last window closed;
    // WriteTranscriptTo suspends quitting on that.
    if (line.IsSet("transcript")) form.WriteTranscriptTo(korvel::SystemPath::FromHost(line.Value("transcript")));
    // Limits, trust and watching are set before FormCreate, which receives the file to open.
    form.player().host().SetLimits({std::chrono::milliseconds(line.ScriptTimeoutMs()),
                                    static_cast<std::size_t>(line.ScriptMemoryBytes())});
    form.SetTrustOption(korvel::TrustOptionOf(line.IsSet("sandbox"), line.IsSet("trust")));
    form.SetWatching(line.IsSet("watch"));
    // A file named by hand counts as Chosen; --from-desktop makes it Handed, the kind that may
    // need the player's trust.
    form.FormCreate(line.StartupArguments(),
                    line.IsSet("from-desktop") ? korvel::FileSource::Handed : korvel::FileSource::Chosen);
    form.ShowCentred();
    return app.exec();
}
