#include "app/core/Startup.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "app/core/CommandErrors.h"
#include "app/core/StateFile.h"
#include "page/FileNames.h"
#include "page/PageControl.h"
#include "runtime/Paths.h"
#include "runtime/Player.h"

namespace korvel {
namespace {

const char kScriptSwitch[] = "-6days";

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

void ApplySavedState(Player& player) {
    std::string path = StateFilePath(player.programDir);
    if (Exists(path)) ApplyStateFile(path, player.shell);
}

// The page document exists from the start, so the intro page can be written at once.
void WriteIntroPage(Player& player) {
    player.writer.WriteHtml(ReadIntroPage(player.programDir), true);
    FixImageSources(player.page, IntroFolder(player.programDir));
    player.page.setBgColor("#FFFFFF");
}

// A relative name with a folder part would no longer be found once the current
// directory is that folder, so it is made absolute against the starting directory.
std::string AbsoluteName(const std::string& file) {
    if (file.empty() || file[0] == '/' || FolderPart(file).empty()) return file;
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return file;
    std::string absolute = FromFileSystem(cwd) + "/" + file;
    std::free(cwd);
    return absolute;
}

void LoadFirstArgument(Player& player, const std::vector<std::string>& args) {
    if (args.size() < 2) return;
    std::string file = AbsoluteName(args[1]);
    std::string folder = FolderPart(file);
    // A folder that cannot be entered leaves the current directory as it was.
    if (!folder.empty()) (void)::chdir(LocalPath(folder).c_str());
    player.LoadQuestFile(file);
}

void RunStartup(Player& player, const std::vector<std::string>& args) {
    // The sound system is created here.
    // The application-wide message hook and the gesture trail are set up here.
    ApplySavedState(player);
    player.savedPage.clear();
    player.fullScreen = false;
    WriteIntroPage(player);
    player.questText.Clear();
    player.CreateInterpreter();
    player.page.setOverflowXHidden();
    if (std::find(args.begin(), args.end(), kScriptSwitch) != args.end())
        player.scriptMode = true;
    LoadFirstArgument(player, args);
}

}  // namespace

void FormCreate(Player& player, const std::vector<std::string>& args) {
    ShowingErrors(player, [&] { RunStartup(player, args); });
}

void FormClose(Player& player) {
    // No tick may reach the interpreter once the window starts going away.
    player.shell.StopTimer();
    player.timerRunning = false;
    ShowingErrors(player, [&] {
        WriteStateFile(StateFilePath(player.programDir), player.shell.Bounds());
    });
    if (player.fullScreen) {
        player.shell.SetFullScreenStyle(false);
        player.fullScreen = false;
    }
}

}  // namespace korvel
