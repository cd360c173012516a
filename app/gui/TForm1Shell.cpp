// What the core asks of the window: dialogs, timer, command line and full screen; its
// caption and bounds are the window surface's.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include "app/gui/QtFileFilters.h"
#include "app/gui/TForm1.h"
#include "app/gui/WindowSurface.h"
#include "app/published/Form.h"
#include "luabind/qt/QtObjectBridge.h"
#include "page/view/ViewText.h"
#include "page/view/PageView.h"
#include "runtime/CommandLineLook.h"
#include "runtime/Player.h"

namespace korvel {

// In the line under the page, until the next action.
void TForm1::ShowNote(const std::string& line) { ShowNoteLine(line); }

void TForm1::ShowError(const std::string& message) {
    QMessageBox::critical(this, QApplication::applicationName(), ToQt(message));
}

std::string TForm1::InputBox(const std::string& caption, const std::string& prompt,
                             const std::string& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(this, ToQt(caption), ToQt(prompt), QLineEdit::Normal,
                                         ToQt(defaultText), &ok);
    return ok ? FromQt(text) : defaultText;
}

std::optional<std::string> TForm1::OpenFileDialog(const std::string& filter) {
    CreateDialogs();
    OpenDialog1->setNameFilter(QtFileFilters(filter));
    std::optional<std::string> file;
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        file = FromQt(OpenDialog1->selectedFiles().first());
    // The player chose it here: trusted as the command line's file is.
    if (file) SetSandboxed(SandboxFor(*file, FileSource::Chosen));
    return file;
}

bool TForm1::Confirm(const std::string& question) {
    return QMessageBox::question(this, QApplication::applicationName(), ToQt(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Window& TForm1::window() {
    return *surface_;
}

published::FormSurface& TForm1::surface() {
    return *surface_;
}

lua::ObjectBridge& TForm1::WindowObject() {
    return *windowObject_;
}

// The game has shown its page before.
void TForm1::ProcessEvents() {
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

void TForm1::SetCommandLineColors(const CommandLineColors& colors) {
    commandLineLook_.colors = colors;
    if (RzComboBox1) RzComboBox1->SetColors(colors);  // else built with them
}

CommandLineColors TForm1::GetCommandLineColors() const {
    return commandLineLook_.colors;
}

void TForm1::SetCommandLineFont(const published::FontLook& font) {
    commandLineLook_.font = font;
    if (RzComboBox1) RzComboBox1->SetWindowFont(font);  // else built with it
}

// The published window's border and form style say the same as the window shows.
void TForm1::SetFullScreenStyle(bool fullScreen) {
    form_->SetFullScreenFrame(fullScreen);
    surface_->SetFullScreen(fullScreen);
}

}  // namespace korvel
