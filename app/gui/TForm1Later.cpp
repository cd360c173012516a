// What the window's first page does not need waits until it is painted: the hidden
// menu bar, the hidden command line and the sound system (opening an audio device may
// take long). Whatever wants one of them before builds it then: the command line when a
// script shows it (its colours and font set before are kept for it), the sound system
// when a sound is made or the page holds sound elements.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <utility>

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

QComboBox* TForm1::CommandLine() {
    if (!RzComboBox1) CreateCommandLine();
    return RzComboBox1;
}

void TForm1::CreateCommandLine() {
    QWidget* client = centralWidget();
    RzComboBox1 = new QComboBox(client);
    RzComboBox1->setObjectName("RzComboBox1");
    RzComboBox1->setEditable(true);
    RzComboBox1->setCompleter(nullptr);
    RzComboBox1->setInsertPolicy(QComboBox::NoInsert);
    RzComboBox1->setFixedHeight(kCommandLineHeight);
    RzComboBox1->setFocusPolicy(Qt::ClickFocus);
    RzComboBox1->setFrame(false);
    QFont bold = RzComboBox1->font();
    bold.setBold(true);
    SetCommandLineFont(bold);
    RzComboBox1->hide();
    static_cast<QVBoxLayout*>(client->layout())->addWidget(RzComboBox1);
    ApplyCommandLineColors();
    // No context menu: the right button draws gestures.
    RzComboBox1->setContextMenuPolicy(Qt::PreventContextMenu);
    RzComboBox1->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    // The combo box holds the focus and hands its keys to its line edit itself.
    RzComboBox1->installEventFilter(this);
    if (commandLineLook_) SetFont(*std::exchange(commandLineLook_, std::nullopt));
}

// The line edit too: the combo box's style sheet keeps its own font from reaching it.
void TForm1::SetCommandLineFont(const QFont& font) {
    RzComboBox1->setFont(font);
    if (QLineEdit* edit = RzComboBox1->lineEdit()) edit->setFont(font);
}

}  // namespace korvel
