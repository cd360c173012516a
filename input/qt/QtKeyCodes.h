#pragma once
// Qt's key events as the virtual-key codes that quests read in previous_key. Nothing
// else in the program looks at Qt's key codes.
#include <QtCore/qnamespace.h>
#include <optional>

class QKeyEvent;

namespace korvel {

// What a key event says about its key: its Qt::Key, the modifiers, and the native
// scan code (an XKB key code under X11 and Wayland; 0 for events made by the program).
struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
};

// Letters are capitals whatever Shift; digits are the main row's or the keypad's.
// A Latin layout gives the letter or digit on the key; any other layout (Russian)
// gives the key's place on the US layout, and so do the punctuation keys. Nothing
// for keys that have no code.
std::optional<int> VirtualKeyOf(const QtKey& key);

// The code a key release hands to the key hook, or nothing: auto-repeat releases,
// system key releases (while Alt is held, Alt itself, F10) and keys without a code.
std::optional<int> ReleasedKeyCode(const QKeyEvent& release);

}  // namespace korvel
