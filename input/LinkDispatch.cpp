#include "input/LinkDispatch.h"

#include <string_view>

#include "input/CommandName.h"
#include "input/LinkSwitchOff.h"
#include "input/LocationMove.h"
#include "input/OpenQuestDialog.h"
#include "input/SystemCommands.h"
#include "page/KeptPage.h"
#include "page/Links.h"
#include "page/PageControl.h"
#include "base/PathParts.h"
#include "base/Text.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/CommandLineLook.h"
#include "runtime/MenuPage.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/QuestHooks.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

using system_commands::kContinue;
using system_commands::kExit;
using system_commands::kOpenQuest;

// The intro command a link's address names, read past the blank page's prefix.
std::string SystemCommandOf(const std::string& href) {
    return CommandName(ReplaceAll(href, "about:blank", ""));
}

bool IsIntroCommand(const std::string& command) {
    return command == kOpenQuest || command == kExit || command == kContinue;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The intro page as the page reports its own address, for recognising it.
std::string IntroPagePath(const Player& player) {
    return ReplaceAll(UnescapeEntities(player.programDir() + "intro/intro.htm"), "%20", " ");
}

// The intro page's links; none of them ends the handling. Returns true to cancel.
bool RunSystemCommand(Player& player, const std::string& command) {
    bool cancel = false;
    if (command == kOpenQuest) {
        OpenQuestDialog(player);
        cancel = true;
    }
    if (command == kExit) player.shell().CloseWindow();
    if (command == kContinue) {
        if (player.menu().shown()) {
            ClearPage(player.writer());
            WriteKeptPage(player.writer(), player.menu().Take());
        }
        player.menu().Clear();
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
        DisableLinksOnFollow(player);
        player.RunHook(url.c_str() + 1);
        return true;
    }
    int line = player.quest().labels().FindLabelLine(url);
    // Taken before the lookup's result counts: an unknown name moves it too.
    player.host().SetGlobalText(hooks::kPreviousLoc.name, player.host().GetGlobalText(hooks::kCurrentLoc.name));
    if (line >= 0) MoveToLocation(player, url, line);
    return true;
}

// The command line takes the page's colours; images resolve against the quest folder.
void FollowPage(Player& player, const std::string& url, const std::string& introPath) {
    ColorCommandLine(player, url == introPath ? CommandLineFollows::Intro : CommandLineFollows::Page);
    FixImageSources(player.page(), player.PageFolder());
}

}  // namespace

void DisableLinksOnFollow(Player& player) {
    PageDocument& page = player.page();
    if (!player.menu().shown()) return DisablePageLinks(page);
    ClearEveryLinkBut(page, [&](std::size_t i) {
        return IsIntroCommand(SystemCommandOf(page.linkHref(i)));
    });
}

bool WebBrowser10BeforeNavigate2(Player& player, std::string url) {
    url = UnescapeEntities(url);
    const std::string command = SystemCommandOf(url);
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
