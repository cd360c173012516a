#include "input/KeyRelease.h"

#include <algorithm>

#include "base/VirtualKeys.h"
#include "input/ScriptModeEcho.h"
#include "page/PageControl.h"
#include "page/TextWriter.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/QuestHooks.h"
#include "runtime/QuestLoader.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

bool InInputField(const std::optional<FocusedElement>& focused) {
    return focused && focused->className == kPageFieldClass;
}

// Enter in the page's input field: the text goes to the quest; in script mode the
// page then holds only this exchange and a new field, which gets the focus.
void SubmitField(Player& player, FieldHistory& history, const std::string& text) {
    history.Submit(text);
    player.host().SetGlobalText("inputtext", text);
    player.RunHook(hooks::kOnInput.run);
    if (!player.quest().scriptMode()) return;
    ClearPage(player.writer());
    player.RunHook(kScriptStyleChunk);
    EchoAndParse(player, text);
    player.ScrollToEnd();
    WriteInputField(player);
    player.shell().FocusPageField();
}

}  // namespace

std::optional<std::string> FieldHistory::Back() {
    if (entries_.empty()) return std::nullopt;
    cursor_ = cursor_ == 0 ? static_cast<int>(entries_.size()) - 1 : cursor_ - 1;
    return entries_[cursor_];
}

std::optional<std::string> FieldHistory::Forward() {
    if (entries_.empty()) return std::nullopt;
    cursor_ = cursor_ + 1 >= static_cast<int>(entries_.size()) ? 0 : cursor_ + 1;
    return entries_[cursor_];
}

void FieldHistory::Submit(const std::string& text) {
    if (std::find(entries_.begin(), entries_.end(), text) == entries_.end())
        entries_.push_back(text);
    cursor_ = 0;
}

void AppKeyUp(Player& player, FieldHistory& history, int virtualKey,
              const std::optional<FocusedElement>& focused) {
    std::optional<std::string> walked;
    if (virtualKey == vk::kUp && InInputField(focused)) walked = history.Back();
    if (virtualKey == vk::kDown && InInputField(focused)) walked = history.Forward();
    if (walked) player.shell().SetPageFieldValue(*walked);
    if (virtualKey != vk::kReturn) {
        // The key code read as a character: letters come as capitals, F1 as "p".
        player.host().SetGlobalText(hooks::kPreviousKey, std::string(1, static_cast<char>(virtualKey & 0xFF)));
        player.RunHook(hooks::kKeyPressed.run);
    }
    if (virtualKey == vk::kReturn && InInputField(focused)) SubmitField(player, history, focused->value);
}

}  // namespace korvel
