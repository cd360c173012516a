// Recording a session (--record): the recorder follows the game's journal, which tells it
// each step once handled, with what the step read before it.
#include <QGuiApplication>

#include "app/core/StateFolder.h"
#include "app/game/Autosave.h"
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

// The game's journal goes on in the state folder, one a quest.
void TForm1::StartAutosave(bool newGame) {
    if (autosave_) game_->RemoveJournalObserver(*autosave_);
    autosave_ = std::make_unique<Autosave>(*game_, StateFolderFor(player_->programDir()) + "journals/", *this, newGame);
    game_->AddJournalObserver(*autosave_);
}

}  // namespace korvel
