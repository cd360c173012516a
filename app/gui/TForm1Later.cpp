// What the window's first page does not need waits until it is painted: the hidden
// menu bar, the hidden command line and the sound system (opening an audio device may
// take long). Whatever wants one of them before builds it then: the command line when a
// script shows it (its colours and font set before are kept for it), the sound system
// when a sound is made or the page holds sound elements.
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/gui/CommandLineHeight.h"
#include "app/gui/TForm1.h"
#include "runtime/Player.h"

namespace korvel {

void TForm1::AfterFirstFrame() {
    CreateMenuBar();
    CommandLine();
    player_->CreateSoundSystem();
}

// The menus and their commands are there from the start, so their keys act at once;
// the bar that holds them is never shown.
void TForm1::CreateMenuBar() {
    if (MainMenu1) return;
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->hide();
    setMenuBar(MainMenu1);
    for (QMenu* menu : {N1, N4}) {
        menu->setParent(MainMenu1, menu->windowFlags());
        MainMenu1->addMenu(menu);
    }
}

CommandLineBox* TForm1::CommandLine() {
    if (RzComboBox1) return RzComboBox1;
    QWidget* client = centralWidget();
    RzComboBox1 = new CommandLineBox(
        commandLineLook_, [this](const QKeyEvent& key) { return IsWindowKey(key); },
        [this] { CommandLineEnter(); }, client);
    static_cast<QVBoxLayout*>(client->layout())->addWidget(RzComboBox1);
    return RzComboBox1;
}

}  // namespace korvel
