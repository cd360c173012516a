#include "app/core/Startup.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "app/core/StateFile.h"
#include "base/FileName.h"
#include "base/Files.h"
#include "page/PageControl.h"
#include "base/PathNames.h"
#include "base/PathParts.h"
#include "base/ScriptModeSwitch.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/GameTimer.h"
#include "runtime/MenuPage.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/ScreenMode.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

namespace korvel {
namespace {

// A state file that cannot be used costs its error box and nothing else: the
// window keeps its designed bounds and the start goes on.
void ApplySavedState(Player& player) {
    const SystemPath path = StateFilePath(player.programDir());
    if (FileExists(path)) ShowingErrors(player.shell(), player.texts(), [&] { ApplyStateFile(path, player.shell().window()); });
}

// A relative name with a folder part would no longer be found once the current
// directory is that folder, so it is made absolute against the starting directory.
std::string StartingName(const std::string& file) {
    if (file.empty() || file[0] == '/' || FolderPart(file).empty()) return file;
    const std::string absolute = AbsoluteName(file, CurrentDir());
    return absolute.empty() ? file : absolute;
}

void LoadFirstArgument(Player& player, const std::vector<std::string>& args) {
    if (args.size() < 2) return;
    std::string file = StartingName(args[1]);
    std::string folder = FolderPart(file);
    // A folder that cannot be entered leaves the current directory as it was.
    if (!folder.empty()) (void)::chdir(SystemPath::FromHost(folder).c_str());
    player.LoadQuestFile(file);
}

void RunStartup(Player& player, const std::vector<std::string>& args, SoundAtStart sound,
                const std::function<void()>& beforeLoad) {
    if (sound == SoundAtStart::Now) player.CreateSoundSystem();
    ApplySavedState(player);
    player.menu().Clear();
    // The page document exists from the start, so the intro page can be written at once.
    ShowIntroPage(player.writer(), player.programDir(), player.texts()[ProgramText::IntroPage]);
    player.quest().ClearText();
    player.CreateInterpreter();
    player.page().setOverflowXHidden();
    if (std::find(args.begin(), args.end(), kScriptModeSwitch) != args.end())
        player.quest().setScriptMode(true);
    if (beforeLoad) beforeLoad();
    LoadFirstArgument(player, args);
}

}  // namespace

void FormCreate(Player& player, const std::vector<std::string>& args, SoundAtStart sound,
                const std::function<void()>& beforeLoad) {
    ShowingErrors(player.shell(), player.texts(), [&] { RunStartup(player, args, sound, beforeLoad); });
}

void FormClose(Player& player) {
    // No tick may reach the interpreter once the window starts going away.
    player.timer().Stop();
    ShowingErrors(player.shell(), player.texts(), [&] {
        WriteStateFile(StateFilePath(player.programDir()), player.shell().window().Bounds());
    });
    if (player.screen().fullScreen()) player.screen().Leave(player.shell());
}

}  // namespace korvel
