// Recording a session (--record): the recorder follows the game's journal, which tells it
// each step once handled, with what the step read before it.
#include <QGuiApplication>

#include "app/game/Recorder.h"
#include "app/gui/TForm1.h"
#include "runtime/Player.h"

namespace korvel {

void TForm1::StartRecording(const SystemPath& file) {
    // An error box closed before this window is shown must not end the program.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (recorder_) game_->RemoveJournalObserver(*recorder_);
    recorder_ = std::make_unique<Recorder>(file, *this, player_->texts());
    game_->AddJournalObserver(*recorder_);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

}  // namespace korvel
