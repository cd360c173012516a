#include "app/gui/CommandLineBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "app/published/PublishedTypes.h"
#include "page/view/ViewText.h"
#include "runtime/CommandLineLook.h"

namespace korvel {
namespace {

const int kCommandLineHeight = 21;

// A window colour value 0x00BBGGRR as a style sheet colour.
QString CssColor(std::uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF).name();
}

// The window's font as the line shows it: in bold, as it always is.
QFont LineFont(const published::FontLook& look) {
    QFont font(ToQt(look.name));
    font.setPointSize(std::max(1, look.pointSize));
    font.setBold(true);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    font.setStrikeOut(look.strikeOut);
    font.setFixedPitch(look.fixedPitch);
    return font;
}

}  // namespace

CommandLineBox::CommandLineBox(const Look& look, KeyTest isWindowKey, std::function<void()> entered,
                               QWidget* parent)
    : QComboBox(parent), colors_(look.colors), isWindowKey_(std::move(isWindowKey)),
      entered_(std::move(entered)) {
    setObjectName("RzComboBox1");
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setFixedHeight(kCommandLineHeight);
    setFocusPolicy(Qt::ClickFocus);
    setFrame(false);
    QFont bold = font();
    bold.setBold(true);
    ApplyFont(bold);
    hide();
    ApplyColors();
    // No context menu: the right button draws gestures.
    setContextMenuPolicy(Qt::PreventContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    if (look.font) SetWindowFont(*look.font);
}

// Every link sets them, mostly to what they were: a style sheet set again, even the
// same one, restyles the line (about a millisecond).
void CommandLineBox::SetColors(const CommandLineColors& colors) {
    if (colors == colors_) return;
    colors_ = colors;
    ApplyColors();
}

void CommandLineBox::SetWindowFont(const published::FontLook& look) {
    // A colour of the quest's; a system colour (the desktop's) leaves the page's.
    fontColor_ = look.color & published::kSystemColor
                     ? std::nullopt
                     : std::optional<std::uint32_t>(static_cast<std::uint32_t>(look.color) & 0xFFFFFF);
    const QFont font = LineFont(look);
    ApplyFont(font);
    setFixedHeight(std::max(kCommandLineHeight, QFontMetrics(font).height() + 6));
    ApplyColors();
}

// A colour the quest gave the window's font (main.Font.Color) is the line's text colour,
// under the rule the page's colours go by. The top edge is drawn in the text colour,
// so that the line shows where it begins on a page of its own colour.
void CommandLineBox::ApplyColors() {
    CommandLineColors colors = colors_;
    if (fontColor_) colors = CommandLineColorsOn(colors.color, *fontColor_);
    colors.buttonColor = colors_.buttonColor;
    const QString style =
        QString("QComboBox { background-color: %1; color: %2; border: none;"
                " border-top: 1px solid %2; }"
                " QComboBox QLineEdit { background-color: %1; color: %2; }"
                " QComboBox::drop-down { background-color: %3; border: none; }")
            .arg(CssColor(colors.color), CssColor(colors.fontColor), CssColor(colors.buttonColor));
    if (style != styleSheet()) setStyleSheet(style);
}

// The line edit too: the combo box's style sheet keeps its own font from reaching it.
void CommandLineBox::ApplyFont(const QFont& font) {
    setFont(font);
    if (QLineEdit* edit = lineEdit()) edit->setFont(font);
}

void CommandLineBox::ShowHistory(const std::vector<std::string>& items) {
    bool same = count() == static_cast<int>(items.size());
    for (int i = 0; same && i < count(); ++i) same = FromQt(itemText(i)) == items[i];
    if (!same) {
        clear();
        for (const std::string& item : items) addItem(ToQt(item));
    }
    setCurrentIndex(-1);
    clearEditText();
    setFocus(Qt::OtherFocusReason);
}

// The window's keys act wherever the focus is. The line's edit asks for some of them
// first (Ctrl+X is its cut) and, given one, would leave the window's command dead; its
// cut, copy and paste keep Shift+Delete, Ctrl+Insert and Shift+Insert. The combo box
// holds the focus and hands its keys to its line edit itself.
bool CommandLineBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isWindowKey_(*static_cast<QKeyEvent*>(event)))
        return true;  // left unaccepted: the shortcut goes to the window
    return QComboBox::event(event);
}

// Enter reaches the quest before the combo box sees the key.
void CommandLineBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) entered_();
    QComboBox::keyPressEvent(event);
}

}  // namespace korvel
