// What the core asks of the window: dialogs, caption, timer, command line, bounds
// and full screen.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include "app/gui/QtFileFilters.h"
#include "app/gui/TForm1.h"
#include "app/published/Form.h"
#include "page/view/ViewText.h"
#include "page/view/PageView.h"
#include "runtime/CommandLineLook.h"
#include "runtime/Player.h"

namespace korvel {
namespace {

// A window colour value 0x00BBGGRR as a style sheet colour.
QString CssColor(std::uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF).name();
}

}  // namespace

void TForm1::ShowError(const std::string& message) {
    QMessageBox::critical(this, QApplication::applicationName(), ToQt(message));
}

std::string TForm1::InputBox(const std::string& caption, const std::string& prompt,
                             const std::string& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(this, ToQt(caption), ToQt(prompt), QLineEdit::Normal,
                                         ToQt(defaultText), &ok);
    std::string answer = ok ? FromQt(text) : defaultText;
    RecordAnswer(answer);
    return answer;
}

std::optional<std::string> TForm1::OpenFileDialog(const std::string& filter) {
    CreateDialogs();
    OpenDialog1->setNameFilter(QtFileFilters(filter));
    std::optional<std::string> file;
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        file = FromQt(OpenDialog1->selectedFiles().first());
    RecordOpenAnswer(file);
    return file;
}

bool TForm1::Confirm(const std::string& question) {
    const bool yes = QMessageBox::question(this, QApplication::applicationName(), ToQt(question),
                                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    RecordAnswer(yes ? "yes" : "no");
    return yes;
}

// The title bar says when the sandbox is on; scripts read the caption as they set it.
// The title shows the caption's start only: a title of megabytes goes beyond what one
// request to the X server may carry, and the server then drops the connection.
void TForm1::SetCaption(const std::string& caption) {
    caption_ = caption;
    const std::size_t kLongestTitle = 4096;
    const char kSandboxMark[] = " [\xEF\xE5\xF1\xEE\xF7\xED\xE8\xF6\xE0]";  // " [песочница]"
    const std::string title = caption.substr(0, kLongestTitle);
    setWindowTitle(ToQt(player_ && player_->sandboxed() ? title + kSandboxMark : title));
}

void TForm1::SetSandboxed(bool on) {
    player_->setSandboxed(on);
    SetCaption(caption_);
}

std::string TForm1::Caption() const {
    return caption_;
}

void TForm1::ProcessEvents() {
    player_->UpdatePageSounds();
    if (WebBrowser1) WebBrowser1->flush();
    QCoreApplication::processEvents();
}

void TForm1::CloseWindow() {
    close();
}

void TForm1::SetCommandLineVisible(bool visible) {
    if (visible || RzComboBox1) CommandLine()->setVisible(visible);
}

bool TForm1::CommandLineVisible() const {
    return RzComboBox1 && RzComboBox1->isVisibleTo(const_cast<TForm1*>(this));
}

// Every link sets them, mostly to what they were: a style sheet set again, even the
// same one, restyles the command line (about a millisecond).
void TForm1::SetCommandLineColors(const CommandLineColors& colors) {
    if (colors == commandLineColors_) return;
    commandLineColors_ = colors;
    if (RzComboBox1) ApplyCommandLineColors();  // else built with them
}

// A colour the quest gave the window's font (main.Font.Color) is the line's text colour,
// under the rule the page's colours go by. The top edge is drawn in the text colour,
// so that the line shows where it begins on a page of its own colour.
void TForm1::ApplyCommandLineColors() {
    CommandLineColors colors = commandLineColors_;
    if (commandLineFontColor_) colors = CommandLineColorsOn(colors.color, *commandLineFontColor_);
    colors.buttonColor = commandLineColors_.buttonColor;
    const QString style =
        QString("QComboBox { background-color: %1; color: %2; border: none;"
                " border-top: 1px solid %2; }"
                " QComboBox QLineEdit { background-color: %1; color: %2; }"
                " QComboBox::drop-down { background-color: %3; border: none; }")
            .arg(CssColor(colors.color), CssColor(colors.fontColor), CssColor(colors.buttonColor));
    if (style != RzComboBox1->styleSheet()) RzComboBox1->setStyleSheet(style);
}

CommandLineColors TForm1::GetCommandLineColors() const {
    return commandLineColors_;
}

WindowBounds TForm1::Bounds() const {
    QRect outer = frameGeometry();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

// Outer bounds: the frame, where the desktop draws one, is part of width and height.
void TForm1::SetBounds(const WindowBounds& bounds) {
    QSize frame = frameGeometry().size() - geometry().size();
    move(bounds.left, bounds.top);
    ResizeClient(QSize(std::max(0, bounds.width - frame.width()),
                       std::max(0, bounds.height - frame.height())));
}

WindowBounds TForm1::ScreenBounds() const {
    QRect screen = this->screen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

WindowBounds TForm1::AvailableBounds() const {
    QRect area = this->screen()->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

// Full screen: frameless and above every other window, in the desktop's full-screen
// state so that its panels step aside. Back: a normal window whose frame no longer
// resizes. The published window's border and form style say the same.
void TForm1::SetFullScreenStyle(bool fullScreen) {
    form_->SetFullScreenFrame(fullScreen);
    if (fullScreen) {
        showFullScreen();
    } else {
        showNormal();
        setFixedSize(size());
    }
}

}  // namespace korvel
