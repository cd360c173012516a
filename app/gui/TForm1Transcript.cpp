// The game's transcript: kept from the start for the menu's "Save transcript..."
// (Ctrl+S), and written to a file as play goes on when --transcript names one.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>

#include "app/game/Transcript.h"
#include "app/gui/QtFileFilters.h"
#include "app/gui/TForm1.h"
#include "page/view/ViewText.h"
#include "runtime/Player.h"

namespace korvel {

void TForm1::StartTranscript() {
    transcript_ = std::make_unique<Transcript>(*player_, *this);
    game_->AddObserver(*transcript_);
}

void TForm1::WriteTranscriptTo(const SystemPath& file) {
    // An error box closed before this window is shown must not end the program.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    transcript_->AppendTo(file);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

// Not a game command: a replay has nothing to play of it.
void TForm1::AddSaveTranscriptCommand() {
    QAction* action = N1->addAction(ToQt(player_->texts()[ProgramText::MenuSaveTranscript]));
    action->setObjectName("N11");
    action->setShortcut(QKeySequence("Ctrl+S"));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, &TForm1::SaveTranscript);
}

void TForm1::SaveTranscript() {
    if (!TranscriptDialog1) {
        TranscriptDialog1 = new QFileDialog(this);
        TranscriptDialog1->setObjectName("TranscriptDialog1");
        TranscriptDialog1->setOption(QFileDialog::DontUseNativeDialog);
        TranscriptDialog1->setAcceptMode(QFileDialog::AcceptSave);
        TranscriptDialog1->setNameFilter(QtFileFilters(player_->texts()[ProgramText::TranscriptFiles] + "|*.txt"));
        TranscriptDialog1->setDefaultSuffix("txt");
    }
    if (TranscriptDialog1->exec() != QDialog::Accepted || TranscriptDialog1->selectedFiles().isEmpty()) return;
    const QByteArray name = QFile::encodeName(TranscriptDialog1->selectedFiles().first());
    transcript_->SaveTo(SystemPath::FromSystem(name.toStdString()));
}

}  // namespace korvel
