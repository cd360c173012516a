#pragma once
// Key releases anywhere in the program: the quest's key hook, and script mode's
// input field in the page (its history walk and its submission).
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class Player;

// The page's focused element at the moment of the key, as the view reports it.
struct FocusedElement {
    std::string className;
    std::string value;  // the field's live value
};

// The texts submitted in the page's input field: distinct (exact bytes, letter case
// counts), the empty text included, in submission order; and the cursor of Up/Down.
class FieldHistory {
public:
    const std::vector<std::string>& entries() const { return entries_; }
    int cursor() const { return cursor_; }
    // Up: back by one, from 0 to the last entry; Down: on by one, from the last to 0.
    // The entry at the new cursor; nothing when the history is empty.
    std::optional<std::string> Back();
    std::optional<std::string> Forward();
    // A submitted text: added unless already there; the cursor goes back to 0.
    void Submit(const std::string& text);

private:
    std::vector<std::string> entries_;
    int cursor_ = 0;
};

// A key released (never while Alt is held, never F10, once per real release: the
// front ends filter those). focused: the page's focused element, or nothing when
// the page has no document or no focused element.
void AppKeyUp(Player& player, FieldHistory& history, int virtualKey,
              const std::optional<FocusedElement>& focused);

}  // namespace korvel
