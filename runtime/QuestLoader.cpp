#include "runtime/QuestLoader.h"

#include <sys/stat.h>

#include <exception>

#include "page/Color.h"
#include "page/PageControl.h"
#include "runtime/Paths.h"
#include "runtime/Player.h"
#include "runtime/SaveFile.h"

namespace korvel {
namespace {

const char kCaptionStart[] = "Korvel GUI; \xCA\xE2\xE5\xF1\xF2: ";  // "Квест: "
const char kCaptionEnd[] =  // "; Нажмите Esc для выхода в меню."
    "; \xCD\xE0\xE6\xEC\xE8\xF2\xE5 Esc \xE4\xEB\xFF \xE2\xFB\xF5\xEE\xE4\xE0 \xE2 \xEC\xE5\xED\xFE.";
const char kScriptStyle[] =
    "pln [[<style type=\"text-css\">td,body,html{font-family:times new roman}</style>]]";
constexpr int kTickMs = 500;

struct HookDefault {
    const char* name;
    const char* value;
};
const HookDefault kCurrent{"current_loc", ""}, kPrevious{"previous_loc", ""},
    kMouseEvent{"mouse_event", ""}, kOnMouse{"onmouse", "mouseloc"},
    kBefore{"before_loc", "common"}, kAfter{"after_loc", "common1"},
    kKey{"key_pressed", "presskey"}, kInput{"oninput", "inputloc"},
    kTimer{"ontimer", "on_timer"};
const HookDefault kQuestHooks[] = {kCurrent, kPrevious, kMouseEvent, kOnMouse, kBefore,
                                   kAfter,   kKey,      kInput,      kTimer};
const HookDefault kScriptHooks[] = {kCurrent, kPrevious, kBefore, kAfter, kKey, kInput, kTimer};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperatorOrDigit(char c) { return IsDigit(c) || std::string_view("*+-/<=>").find(c) != std::string_view::npos; }
bool IsLetterRange(char c) { return static_cast<unsigned char>(c) >= 65 && static_cast<unsigned char>(c) <= 122; }

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(LocalPath(path).c_str(), &st) == 0;
}

template <std::size_t N>
void SetHooks(Player& player, const HookDefault (&hooks)[N]) {
    for (const HookDefault& hook : hooks) player.host.SetGlobalText(hook.name, hook.value);
}

// Interpreter, hooks, timer and console: the part both modes share, in their order.
template <std::size_t N>
void StartGame(Player& player, const HookDefault (&hooks)[N], bool useFont) {
    player.CreateInterpreter();
    if (useFont) player.host.SetGlobalBool("usefont", true);
    SetHooks(player, hooks);
    player.shell.StartTimer(kTickMs);
    player.timerRunning = true;
    player.host.SetGlobalBool("console", false);
}

std::string WholeScript(const QuestText& text) {
    std::string script;
    for (std::size_t i = 0; i < text.size(); ++i) script.append(text[i]).append("\r\n");
    return script;
}

void RunQuietly(Player& player, const char* chunk) {
    if (player.host.RunChunk(chunk) != 0) player.host.TakeErrorText();
}

void WriteInputField(Player& player) {
    player.writer.WriteHtml(
        "<br>><input type=\"text\" class=\"input1\" style=\"width:90%;border:none;background-color:" +
            player.page.bgColor() + ";color:" + player.page.fgColor() + "\"></input>",
        false);
}

void LoadScriptMode(Player& player, const std::string& path) {
    ClearPage(player.writer);
    StartGame(player, kScriptHooks, true);
    player.questText.Load(path);
    player.questText.SetLines(DigitSpacing(player.questText.Lines()));
    // Errors of the script are not shown.
    RunQuietly(player, kScriptStyle);
    RunQuietly(player, WholeScript(player.questText).c_str());
    player.ScrollToEnd();
    WriteInputField(player);
}

void BuildLabelTable(Player& player, const std::string& path) {
    player.labels.clear();
    for (std::size_t i = 0; i < player.questText.size(); ++i) {
        const std::string_view trimmed = TrimLine(player.questText[i]);
        if (!trimmed.empty() && trimmed[0] == ':')
            player.labels.add(Position{std::string(trimmed), path, static_cast<int>(i)});
    }
}

void ColorCommandLine(Player& player) {
    const std::uint32_t back = TextToColor(player.page.bgColor());
    player.shell.SetCommandLineColors({back, back, TextToColor(player.page.fgColor())});
}

// Quest mode up to the run of its first location.
void StartQuestMode(Player& player, const std::string& path) {
    player.savedPage.clear();
    player.shell.SetCaption(QuestCaption(path));
    player.questPath = path;
    ClearPage(player.writer);
    StartGame(player, kQuestHooks, false);
    player.questText.Load(path);
    BuildLabelTable(player, path);
}

void FinishQuestMode(Player& player) {
    FixImageSources(player.page, FolderPart(player.questPath));
    ColorCommandLine(player);
}

void LoadQuestMode(Player& player, const std::string& path) {
    StartQuestMode(player, path);
    player.RunLocation(0);
    FinishQuestMode(player);
}

// A saved game comes back in its quest: the save takes the place of the first
// location (it sets the style and the globals and shows the saved location).
void RestoreSavedGame(Player& player, const std::string& quest, const std::string& save) {
    StartQuestMode(player, quest);
    QuestText saved;
    saved.Load(save);
    RunQuietly(player, WholeScript(saved).c_str());
    player.ScrollToEnd();
    FinishQuestMode(player);
}

}  // namespace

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
        if (i > 0 && i + 1 < n && IsDigit(line[i]) && IsOperatorOrDigit(line[i - 1]) &&
            IsLetterRange(line[i + 1]))
            out += ' ';
    }
    return out;
}

std::vector<std::string> DigitSpacing(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) out.push_back(DigitSpacing(line));
    return out;
}

std::string QuestCaption(std::string_view path) {
    return kCaptionStart + FileNamePart(path) + kCaptionEnd;
}

void Player::LoadQuestFile(const std::string& path) {
    if (host.runningChunks() > 0) {
        pendingLoad = path;
        loadPending = true;
        return;
    }
    const bool quest = IsQuestFile(path);
    const SavedQuest saved = quest ? SavedQuest{} : FindSavedQuest(path);
    if (!saved.problem.empty()) {
        shell.ShowError(saved.problem);
        return;
    }
    const bool questMode = quest || !saved.path.empty();
    scriptMode = !questMode;
    shell.SetCommandLineVisible(questMode);
    if (!FileExists(path)) return;
    loading = true;
    try {
        if (quest)
            LoadQuestMode(*this, path);
        else if (!saved.path.empty())
            RestoreSavedGame(*this, saved.path, path);
        else
            LoadScriptMode(*this, path);
    } catch (const std::exception& e) {
        // A file that cannot be read ends the load here; what was set up stays.
        shell.ShowError(e.what());
    }
    loading = false;
    FinishPendingLoad();
}

}  // namespace korvel
