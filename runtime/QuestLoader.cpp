#include "runtime/QuestLoader.h"

#include "base/Ascii.h"
#include "base/FileName.h"
#include "base/Files.h"
#include "base/FolderNames.h"
#include "page/PageControl.h"
#include "base/PathParts.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/CommandLineLook.h"
#include "runtime/GameTimer.h"
#include "runtime/MenuPage.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/QuestHooks.h"
#include "runtime/SaveFile.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

#include <utility>

namespace korvel {
namespace {

const char kCaptionStart[] = "Korvel GUI; \xCA\xE2\xE5\xF1\xF2: ";  // "Квест: "
const char kCaptionEnd[] =  // "; Нажмите Esc для выхода в меню."
    "; \xCD\xE0\xE6\xEC\xE8\xF2\xE5 Esc \xE4\xEB\xFF \xE2\xFB\xF5\xEE\xE4\xE0 \xE2 \xEC\xE5\xED\xFE.";
constexpr int kTickMs = 500;

bool IsOperatorOrDigit(char c) { return IsAsciiDigit(c) || std::string_view("*+-/<=>").find(c) != std::string_view::npos; }
bool IsLetterRange(char c) { return static_cast<unsigned char>(c) >= 65 && static_cast<unsigned char>(c) <= 122; }

template <std::size_t N>
void SetHooks(Player& player, const hooks::QuestGlobal (&globals)[N]) {
    for (const hooks::QuestGlobal& global : globals) player.host().SetGlobalText(global.name, global.initial);
}

// Interpreter, hooks, timer and console: the part both modes share, in their order.
template <std::size_t N>
void StartGame(Player& player, const hooks::QuestGlobal (&globals)[N], bool useFont) {
    player.CreateInterpreter();
    if (useFont) player.host().SetGlobalBool("usefont", true);
    SetHooks(player, globals);
    player.timer().Start(kTickMs);
    player.host().SetGlobalBool("console", false);
}

std::string WholeScript(const QuestText& text) {
    std::string script;
    for (std::size_t i = 0; i < text.size(); ++i) script.append(text[i]).append("\r\n");
    return script;
}

void RunQuietly(Player& player, const char* chunk) {
    if (player.host().RunChunk(chunk) != 0) player.host().TakeErrorText();
}

void LoadScriptMode(Player& player, const std::string& path) {
    ClearPage(player.writer());
    StartGame(player, hooks::kScriptModeGlobals, true);
    player.quest().LoadScript(path, [](std::string_view line) { return DigitSpacing(line); });
    // Errors of the script are not shown.
    RunQuietly(player, kScriptStyleChunk);
    RunQuietly(player, WholeScript(player.quest().text()).c_str());
    player.ScrollToEnd();
    WriteInputField(player);
}

// Quest mode up to the run of its first location.
void StartQuestMode(Player& player, const std::string& path, const SystemPath& file) {
    player.menu().Clear();
    player.shell().window().SetCaption(QuestCaption(path));
    player.quest().SetPath(path, file);
    ClearPage(player.writer());
    StartGame(player, hooks::kQuestModeGlobals, false);
    player.quest().LoadMain();
}

void FinishQuestMode(Player& player) {
    FixImageSources(player.page(), player.PageFolder());
    ColorCommandLine(player);
}

void LoadQuestMode(Player& player, const std::string& path, const SystemPath& file) {
    StartQuestMode(player, path, file);
    player.RunLocation(0);
    FinishQuestMode(player);
}

// A saved game comes back in its quest. The quest's first lines run as at any start,
// since what only they make is in no save (functions, the labels of the files they
// include); then the save sets the style and the globals back over theirs, clears the
// page and shows the saved location, which the after-hook ends as it ends every move.
void RestoreSavedGame(Player& player, const std::string& quest, const std::string& save) {
    StartQuestMode(player, quest, player.folder().File(quest));
    player.RunLocation(0);
    QuestText saved;
    saved.Load(player.folder().File(save));
    RunQuietly(player, WholeScript(saved).c_str());
    player.RunHook(hooks::kAfterLoc.run);
    player.ScrollToEnd();
    FinishQuestMode(player);
}

}  // namespace

const char kScriptStyleChunk[] =
    "pln [[<style type=\"text-css\">td,body,html{font-family:times new roman}</style>]]";

void WriteInputField(Player& player) {
    player.writer().WriteHtml(
        std::string("<br>><input type=\"text\" class=\"") + kPageFieldClass +
            "\" style=\"width:90%;border:none;background-color:" +
            player.page().bgColor() + ";color:" + player.page().fgColor() + "\"></input>",
        false);
}

bool IsQuestFile(std::string_view path) {
    const std::string name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".pua") == 0;
}

std::string DigitSpacing(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 8);
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += line[i];
        // i is 0-based here: the rule's positions 1 < i < n are 0 < i < n - 1.
        if (i > 0 && i + 1 < n && IsAsciiDigit(line[i]) && IsOperatorOrDigit(line[i - 1]) &&
            IsLetterRange(line[i + 1]))
            out += ' ';
    }
    return out;
}

std::string QuestCaption(std::string_view path) {
    return kCaptionStart + FileNamePart(path) + kCaptionEnd;
}

void Player::LoadQuestFile(const std::string& name) {
    if (host_->runningChunks() > 0) {
        // The load keeps the sandbox it was asked with; until it is carried out, what
        // else is asked (a restart) runs as the game runs.
        pendingLoad_ = name;
        pendingSandboxed_ = std::exchange(sandboxed_, interpreterSandboxed_);
        loadPending_ = true;
        return;
    }
    const unsigned long long before = interpreters_;
    LoadNow(name);
    if (interpreters_ == before && host_->exists()) sandboxed_ = interpreterSandboxed_;
    FinishPendingLoad();
}

void Player::LoadNow(const std::string& name) {
    // A name the player gives starts from the running game's folder, as an open
    // dialog starts in it; messages name the file as it was given. Names in another
    // letter case are looked up in listings of this load's own.
    folderListings_->Forget();
    const std::string path = folder_->HostName(name);
    const SystemPath file = folder_->File(name);
    const bool questFile = IsQuestFile(path);
    const SavedQuest saved = questFile ? SavedQuest{} : FindSavedQuest(path, *folder_);
    if (saved.problem) {
        shell_.ShowError(texts_.Format(*saved.problem));
        return;
    }
    const bool questMode = questFile || !saved.path.empty();
    quest_->setScriptMode(!questMode);
    shell_.SetCommandLineVisible(questMode);
    if (!FileExists(file)) return;
    folder_->SetToFolderOf(saved.path.empty() ? path : saved.path);
    loading_ = true;
    // A file that cannot be read ends the load here; what was set up stays.
    ShowingErrors(shell_, texts_, [&] {
        if (questFile)
            LoadQuestMode(*this, path, file);
        else if (!saved.path.empty())
            RestoreSavedGame(*this, saved.path, path);
        else
            LoadScriptMode(*this, path);
    });
    loading_ = false;
}

}  // namespace korvel
