// Qt's key events as virtual-key codes: letters and punctuation by their place on
// non-Latin layouts, the keypad, keys without characters, and which releases the key
// hook never sees.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <optional>

#include "input/qt/QtKeyCodes.h"

namespace korvel {
namespace {

// Builds Qt key values and release events by hand and checks the virtual-key codes read from them.
// VirtualKeyOf weighs the Qt key, the modifiers and the scan code together: a Latin letter goes by
// its name, a Cyrillic one and punctuation by the key's place on the keyboard. ReleasedKeyCode
// works on whole events and gives nothing for those the quest's key hook must not get.
constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Keypad = Qt::KeypadModifier;
// Qt names a Cyrillic key by its capital letter's code point.
constexpr int kEf = 0x0424, kZhe = 0x0416, kSoftSign = 0x042C;

TEST(QtKeyCodes, keys_readAsTheirVirtualKeyCodes) {
    // The place decides where the name would mislead: Period with scan code 61 is the US slash key
    // and gives 191, and Shift+1 comes as Exclam with 10 and gives 49. A Latin letter wins over
    // its place, so A with 24, where a US keyboard has Q, stays 65. Keypad digits count from 96
    // instead of 48.
    const struct {
        const char* what;
        // Key, modifiers and scan code, in that order. Scan codes are X11's, where 38 is the place
        // of A on a US keyboard.
        QtKey key;
        // Empty when neither the key nor its place gives a code, as for a Cyrillic letter with
        // scan code 0.
        std::optional<int> code;
    } cases[] = {
        {"a", {Qt::Key_A, None, 38}, 65},
        {"Shift+a", {Qt::Key_A, Shift, 38}, 65},
        {"a on a Russian layout", {kEf, None, 38}, 65},
        {"Shift+a on a Russian layout", {kEf, Shift, 38}, 65},
        {"m on a Russian layout", {kSoftSign, None, 58}, 'M'},
        {"a Latin layout's letter names itself", {Qt::Key_A, None, 24}, 65},
        {"a letter on a key code the table does not know", {Qt::Key_Z, None, 8}, 90},
        {"Shift+1", {Qt::Key_Exclam, Shift, 10}, 49},
        {"0", {Qt::Key_0, None, 19}, 48},
        {";", {Qt::Key_Semicolon, None, 47}, 186},
        {"; on a Russian layout", {kZhe, None, 47}, 186},
        {"/ on a Russian layout, where it writes a full stop", {Qt::Key_Period, None, 61}, 191},
        {"Shift+/ on a Russian layout", {Qt::Key_Comma, Shift, 61}, 191},
        {"` and ~", {Qt::Key_AsciiTilde, Shift, 49}, 192},
        {"[", {Qt::Key_BracketLeft, None, 34}, 219},
        {"'", {Qt::Key_Apostrophe, None, 48}, 222},
        {"/ made by the program", {Qt::Key_Slash, None, 0}, 191},
        {"keypad 0", {Qt::Key_0, Keypad, 90}, 96},
        {"keypad 9", {Qt::Key_9, Keypad, 81}, 105},
        {"keypad 3 without Num Lock", {Qt::Key_PageDown, Keypad, 89}, 34},
        {"keypad minus", {Qt::Key_Minus, Keypad, 82}, 109},
        {"keypad Enter", {Qt::Key_Enter, Keypad, 104}, 13},
        {"Return", {Qt::Key_Return, None, 36}, 13},
        {"Space", {Qt::Key_Space, None, 65}, 32},
        {"Esc", {Qt::Key_Escape, None, 9}, 27},
        {"Tab", {Qt::Key_Tab, None, 23}, 9},
        {"Shift+Tab", {Qt::Key_Backtab, Shift, 23}, 9},
        {"Backspace", {Qt::Key_Backspace, None, 22}, 8},
        {"Delete", {Qt::Key_Delete, None, 119}, 46},
        {"Insert", {Qt::Key_Insert, None, 118}, 45},
        {"Home", {Qt::Key_Home, None, 110}, 36},
        {"End", {Qt::Key_End, None, 115}, 35},
        {"Page Up", {Qt::Key_PageUp, None, 112}, 33},
        {"Left", {Qt::Key_Left, None, 113}, 37},
        {"Down", {Qt::Key_Down, None, 116}, 40},
        {"F1", {Qt::Key_F1, None, 67}, 112},
        {"F12", {Qt::Key_F12, None, 96}, 123},
        {"Shift", {Qt::Key_Shift, None, 50}, 16},
        {"Ctrl", {Qt::Key_Control, None, 37}, 17},
        {"a key without a code", {Qt::Key_VolumeUp, None, 123}, std::nullopt},
        {"a Cyrillic letter from nowhere", {kEf, None, 0}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.key), c.code) << c.what;
}

QKeyEvent Release(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, bool autoRepeat = false) {
    // The native virtual key and native modifiers are 0 and the text is empty, so the code has to
    // come from the other arguments.
    return QKeyEvent(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
}

TEST(QtKeyCodes, releases_reachTheKeyHookButRepeatsAndSystemKeys) {
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_A, None, 38)), 65);
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_F11, None, 95)), 122);
    // The same A as above, but repeated by the keyboard while held down; if repeats passed, one
    // long press would run the hook many times.
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_A, None, 38, true)), std::nullopt);
    // Alt held drops the key, with or without Shift, and Alt itself and F10 are dropped too. Ctrl
    // is no such bar: Ctrl+A still gives 65.
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_A, Qt::AltModifier, 38)), std::nullopt);
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_Up, Qt::AltModifier | Shift, 111)), std::nullopt);
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_Alt, None, 64)), std::nullopt);
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_F10, None, 76)), std::nullopt);
    EXPECT_EQ(ReleasedKeyCode(Release(Qt::Key_A, Qt::ControlModifier, 38)), 65);
}

}  // namespace
}  // namespace korvel
