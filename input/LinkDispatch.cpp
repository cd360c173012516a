#include "input/LinkDispatch.h"

#include <string_view>

#include "input/CommandName.h"
#include "input/LocationMove.h"
#include "input/OpenQuestDialog.h"
#include "page/Color.h"
#include "page/Links.h"
#include "page/PageControl.h"
#include "runtime/Paths.h"
#include "runtime/Player.h"

namespace korvel {
namespace {

// The intro page's commands, in the quests' code page.
const char kOpenQuest[] = "$SYSTEM_\xCE\xF2\xEA\xF0\xFB\xF2\xFC_\xEA\xE2\xE5\xF1\xF2";
const char kExit[] = "$SYSTEM_\xC2\xFB\xE9\xF2\xE8";
const char kContinue[] = "$SYSTEM_\xCF\xF0\xEE\xE4\xEE\xEB\xE6\xE8\xF2\xFC_\xE8\xE3\xF0\xF3";

const CommandLineColors kIntroColors{0xFFFFFF, 0xFFFFFF, 0x000000};

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The intro page as the page reports its own address, for recognising it.
std::string IntroPagePath(const Player& player) {
    return ReplaceAll(UnescapeEntities(player.programDir + "intro/intro.htm"), "%20", " ");
}

// The intro page's links; none of them ends the handling. Returns true to cancel.
bool RunSystemCommand(Player& player, const std::string& command) {
    bool cancel = false;
    if (command == kOpenQuest) {
        OpenQuestDialog(player);
        cancel = true;
    }
    if (command == kExit) player.shell.CloseWindow();
    if (command == kContinue) {
        if (!player.savedPage.empty()) {
            ClearPage(player.writer);
            player.writer.WriteHtml(player.savedPage, false);
        }
        player.savedPage.clear();
        cancel = true;
    }
    return cancel;
}

// Action and location links. url loses its blank-page prefix here; the caller reads
// it afterwards. Returns true to cancel.
bool RunPageLink(Player& player, std::string& url) {
    url = Contains(url, "about:blank") ? ReplaceAll(url, "about:blank", "")
                                       : ReplaceAll(url, "about:", "");
    if (url.empty()) return false;
    if (url.front() == ':') {
        DisablePageLinks(player.page);
        player.RunHook(url.c_str() + 1);
        return true;
    }
    int line = player.labels.FindLabelLine(url);
    // Taken before the lookup's result counts: an unknown name moves it too.
    player.host.SetGlobalText("previous_loc", player.host.GetGlobalText("current_loc"));
    if (line >= 0) MoveToLocation(player, url, line);
    return true;
}

// The command line takes the page's colours; images resolve against the quest folder.
void FollowPage(Player& player, const std::string& url, const std::string& introPath) {
    CommandLineColors colors = kIntroColors;
    if (url != introPath) {
        std::uint32_t background = TextToColor(player.page.bgColor());
        colors = {background, background, TextToColor(player.page.fgColor())};
    }
    player.shell.SetCommandLineColors(colors);
    FixImageSources(player.page, FolderPart(player.questPath));
}

}  // namespace

bool WebBrowser10BeforeNavigate2(Player& player, std::string url) {
    url = UnescapeEntities(url);
    const std::string command = CommandName(ReplaceAll(url, "about:blank", ""));
    url = ReplaceAll(url, "%20", " ");
    const std::string introPath = IntroPagePath(player);

    bool cancel = RunSystemCommand(player, command);
    if (url != introPath && url != "about:blank") {
        if (RunPageLink(player, url)) cancel = true;
    }
    FollowPage(player, url, introPath);
    return cancel;
}

}  // namespace korvel
