// Recording a session (--record): each action once the window has handled it, so
// that the answers of the dialogs it opened come first, as korvel-cli wants them.
#include <QGuiApplication>

#include "app/core/MenuCommands.h"
#include "app/core/Recorder.h"
#include "app/gui/TForm1.h"
#include "input/SystemCommands.h"
#include "runtime/Player.h"

namespace korvel {
void TForm1::StartRecording(const SystemPath& file) {
    // An error box closed before this window is shown must not end the program.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    recorder_ = std::make_unique<Recorder>(file, *this);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

void TForm1::RecordClick(const std::string& href) {
    if (href == system_commands::kContinue)
        recorder_->Continue();
    else
        recorder_->Click(href);
}

void TForm1::RecordAnswer(const std::string& answer) {
    if (!answersOff_) recorder_->Answer(answer);
}

// Ctrl+O is recorded as the file it loaded: its dialog's answer is the open line
// itself. Full screen and exit are not played by korvel-cli, so the questions they
// ask are not recorded either.
void TForm1::RunCommand(void (*command)(Player&)) {
    const bool wereOff = answersOff_;
    if (command == FullScreenCommand || command == ExitCommand) answersOff_ = true;
    openDialogIsCommand_ = command == OpenCommand;
    openedFile_.reset();
    command(*player_);
    openDialogIsCommand_ = false;
    answersOff_ = wereOff;
    if (command == OpenCommand && openedFile_)
        recorder_->Open(*openedFile_);
    else if (command == MenuCommand)
        recorder_->Menu();
    else if (command == RestartCommand)
        recorder_->Restart();
}

// The open dialog's answer; for Ctrl+O kept for its own line instead.
void TForm1::RecordOpenAnswer(const std::optional<std::string>& file) {
    if (!openDialogIsCommand_) return RecordAnswer(file.value_or(""));
    openDialogIsCommand_ = false;  // dialogs of the game it loads are answers again
    openedFile_ = file;
}

}  // namespace korvel
