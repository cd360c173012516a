#include "input/qt/QtKeyCodes.h"

#include <QKeyEvent>
#include <iterator>

#include "base/VirtualKeys.h"

namespace korvel {
namespace {

// Where a row applies. Place rows are the keys whose code follows their position
// (XKB key code) when the layout puts no Latin letter or digit on them.
enum class Where { Anywhere, Place, Keypad };

struct Row {
    Where where;
    int key;         // Qt::Key; 0 when only the place counts
    quint32 place;   // XKB key code of the key on a PC keyboard (Place rows)
    int code;        // the virtual-key code
};

// The one table from Qt's keys to the codes quests see.
constexpr Row kRows[] = {
    // Letters and the main row's digits, by their place on the US layout.
    {Where::Place, Qt::Key_Q, 24, 'Q'}, {Where::Place, Qt::Key_W, 25, 'W'},
    {Where::Place, Qt::Key_E, 26, 'E'}, {Where::Place, Qt::Key_R, 27, 'R'},
    {Where::Place, Qt::Key_T, 28, 'T'}, {Where::Place, Qt::Key_Y, 29, 'Y'},
    {Where::Place, Qt::Key_U, 30, 'U'}, {Where::Place, Qt::Key_I, 31, 'I'},
    {Where::Place, Qt::Key_O, 32, 'O'}, {Where::Place, Qt::Key_P, 33, 'P'},
    {Where::Place, Qt::Key_A, 38, 'A'}, {Where::Place, Qt::Key_S, 39, 'S'},
    {Where::Place, Qt::Key_D, 40, 'D'}, {Where::Place, Qt::Key_F, 41, 'F'},
    {Where::Place, Qt::Key_G, 42, 'G'}, {Where::Place, Qt::Key_H, 43, 'H'},
    {Where::Place, Qt::Key_J, 44, 'J'}, {Where::Place, Qt::Key_K, 45, 'K'},
    {Where::Place, Qt::Key_L, 46, 'L'}, {Where::Place, Qt::Key_Z, 52, 'Z'},
    {Where::Place, Qt::Key_X, 53, 'X'}, {Where::Place, Qt::Key_C, 54, 'C'},
    {Where::Place, Qt::Key_V, 55, 'V'}, {Where::Place, Qt::Key_B, 56, 'B'},
    {Where::Place, Qt::Key_N, 57, 'N'}, {Where::Place, Qt::Key_M, 58, 'M'},
    {Where::Place, Qt::Key_1, 10, '1'}, {Where::Place, Qt::Key_2, 11, '2'},
    {Where::Place, Qt::Key_3, 12, '3'}, {Where::Place, Qt::Key_4, 13, '4'},
    {Where::Place, Qt::Key_5, 14, '5'}, {Where::Place, Qt::Key_6, 15, '6'},
    {Where::Place, Qt::Key_7, 16, '7'}, {Where::Place, Qt::Key_8, 17, '8'},
    {Where::Place, Qt::Key_9, 18, '9'}, {Where::Place, Qt::Key_0, 19, '0'},
    // Punctuation, by place: the US layout's codes on every layout.
    {Where::Place, Qt::Key_Semicolon, 47, vk::kSemicolon},
    {Where::Place, Qt::Key_Equal, 21, vk::kEqual},
    {Where::Place, Qt::Key_Comma, 59, vk::kComma},
    {Where::Place, Qt::Key_Minus, 20, vk::kMinus},
    {Where::Place, Qt::Key_Period, 60, vk::kPeriod},
    {Where::Place, Qt::Key_Slash, 61, vk::kSlash},
    {Where::Place, Qt::Key_QuoteLeft, 49, vk::kBackQuote},
    {Where::Place, Qt::Key_BracketLeft, 34, vk::kBracketLeft},
    {Where::Place, Qt::Key_Backslash, 51, vk::kBackslash},
    {Where::Place, Qt::Key_BracketRight, 35, vk::kBracketRight},
    {Where::Place, Qt::Key_Apostrophe, 48, vk::kQuote},
    {Where::Place, 0, 94, vk::kLessGreater},  // the key left of Z
    // The numeric keypad with Num Lock on; with it off its keys are Home, End, arrows...
    {Where::Keypad, Qt::Key_0, 0, vk::kNum0 + 0},
    {Where::Keypad, Qt::Key_1, 0, vk::kNum0 + 1},
    {Where::Keypad, Qt::Key_2, 0, vk::kNum0 + 2},
    {Where::Keypad, Qt::Key_3, 0, vk::kNum0 + 3},
    {Where::Keypad, Qt::Key_4, 0, vk::kNum0 + 4},
    {Where::Keypad, Qt::Key_5, 0, vk::kNum0 + 5},
    {Where::Keypad, Qt::Key_6, 0, vk::kNum0 + 6},
    {Where::Keypad, Qt::Key_7, 0, vk::kNum0 + 7},
    {Where::Keypad, Qt::Key_8, 0, vk::kNum0 + 8},
    {Where::Keypad, Qt::Key_9, 0, vk::kNum0 + 9},
    {Where::Keypad, Qt::Key_Asterisk, 0, vk::kNumMultiply},
    {Where::Keypad, Qt::Key_Plus, 0, vk::kNumAdd},
    {Where::Keypad, Qt::Key_Minus, 0, vk::kNumSubtract},
    {Where::Keypad, Qt::Key_Period, 0, vk::kNumDecimal},
    {Where::Keypad, Qt::Key_Comma, 0, vk::kNumDecimal},
    {Where::Keypad, Qt::Key_Slash, 0, vk::kNumDivide},
    // Keys without a character of their own.
    {Where::Anywhere, Qt::Key_Backspace, 0, vk::kBackspace},
    {Where::Anywhere, Qt::Key_Tab, 0, vk::kTab},
    {Where::Anywhere, Qt::Key_Backtab, 0, vk::kTab},
    {Where::Anywhere, Qt::Key_Clear, 0, vk::kClear},
    {Where::Anywhere, Qt::Key_Return, 0, vk::kReturn},
    {Where::Anywhere, Qt::Key_Enter, 0, vk::kReturn},
    {Where::Anywhere, Qt::Key_Shift, 0, vk::kShift},
    {Where::Anywhere, Qt::Key_Control, 0, vk::kControl},
    {Where::Anywhere, Qt::Key_Alt, 0, vk::kAlt},
    {Where::Anywhere, Qt::Key_Pause, 0, vk::kPause},
    {Where::Anywhere, Qt::Key_CapsLock, 0, vk::kCapsLock},
    {Where::Anywhere, Qt::Key_Escape, 0, vk::kEscape},
    {Where::Anywhere, Qt::Key_Space, 0, vk::kSpace},
    {Where::Anywhere, Qt::Key_PageUp, 0, vk::kPageUp},
    {Where::Anywhere, Qt::Key_PageDown, 0, vk::kPageDown},
    {Where::Anywhere, Qt::Key_End, 0, vk::kEnd},
    {Where::Anywhere, Qt::Key_Home, 0, vk::kHome},
    {Where::Anywhere, Qt::Key_Left, 0, vk::kLeft},
    {Where::Anywhere, Qt::Key_Up, 0, vk::kUp},
    {Where::Anywhere, Qt::Key_Right, 0, vk::kRight},
    {Where::Anywhere, Qt::Key_Down, 0, vk::kDown},
    {Where::Anywhere, Qt::Key_Print, 0, vk::kPrintScreen},
    {Where::Anywhere, Qt::Key_Insert, 0, vk::kInsert},
    {Where::Anywhere, Qt::Key_Delete, 0, vk::kDelete},
    {Where::Anywhere, Qt::Key_Meta, 0, vk::kLeftWindows},
    {Where::Anywhere, Qt::Key_Super_L, 0, vk::kLeftWindows},
    {Where::Anywhere, Qt::Key_Super_R, 0, vk::kRightWindows},
    {Where::Anywhere, Qt::Key_Menu, 0, vk::kApplications},
    {Where::Anywhere, Qt::Key_NumLock, 0, vk::kNumLock},
    {Where::Anywhere, Qt::Key_ScrollLock, 0, vk::kScrollLock},
};

bool IsLatinLetterOrDigit(int key) {
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

template <typename Match>
std::optional<int> Find(Match match) {
    for (const Row& row : kRows)
        if (match(row)) return row.code;
    return std::nullopt;
}

}  // namespace

std::optional<int> VirtualKeyOf(const QtKey& k) {
    if (k.key >= Qt::Key_F1 && k.key <= Qt::Key_F24) return vk::kF1 + (k.key - Qt::Key_F1);
    if (k.modifiers & Qt::KeypadModifier) {
        if (auto code = Find([&](const Row& r) { return r.where == Where::Keypad && r.key == k.key; }))
            return code;
        // Keypad keys with Num Lock off, and the keypad's Enter, are the keys they stand for.
        return Find([&](const Row& r) { return r.where == Where::Anywhere && r.key == k.key; });
    }
    // What a Latin layout writes on the key wins, as a letter or digit names itself.
    if (IsLatinLetterOrDigit(k.key)) return k.key;
    if (k.scanCode != 0)
        if (auto code = Find([&](const Row& r) { return r.where == Where::Place && r.place == k.scanCode; }))
            return code;
    return Find([&](const Row& r) { return r.where != Where::Keypad && r.key == k.key && r.key != 0; });
}

std::optional<int> ReleasedKeyCode(const QKeyEvent& release) {
    if (release.isAutoRepeat()) return std::nullopt;
    const int key = release.key();
    if ((release.modifiers() & Qt::AltModifier) || key == Qt::Key_Alt || key == Qt::Key_F10)
        return std::nullopt;
    return VirtualKeyOf({key, release.modifiers(), release.nativeScanCode()});
}

}  // namespace korvel
