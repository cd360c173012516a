#include "app/gui/TForm1.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include "app/core/Settings.h"
#include "app/game/Autosave.h"
#include "app/game/Recorder.h"
#include "app/game/Transcript.h"
#include "app/gui/PageZoom.h"
#include "app/gui/QtFileFilters.h"
#include "app/gui/QuestWatcher.h"
#include "app/gui/NoteLine.h"
#include "app/gui/AppMessage.h"
#include "app/gui/WindowIcon.h"
#include "app/gui/WindowSurface.h"
#include "app/published/Form.h"
#include "luabind/qt/QtObjectBridge.h"
#include "app/gui/FileDrop.h"
#include "app/core/Startup.h"
#include "page/PageDocument.h"
#include "page/view/ViewText.h"
#include "page/PageControl.h"
#include "page/view/PageView.h"
#include "base/PathParts.h"
#include "base/ScriptModeSwitch.h"
#include "runtime/FileDialogFilters.h"
#include "runtime/GameFolder.h"
#include "runtime/GameTimer.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "sound/SoundSystem.h"

namespace korvel {
namespace {

const int kDesignedWidth = 800;
const int kDesignedHeight = 400;

QFileDialog* CreateDialog(QWidget* parent, const char* name, const std::string& filter) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(QtFileFilters(filter));
    return dialog;
}

}  // namespace

TForm1::TForm1(std::string programDir, ProgramTexts texts, QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    surface_ = std::make_unique<WindowSurface>(
        *this, [this](const published::FontLook& font) { SetCommandLineFont(font); });
    setWindowIcon(WindowIcon());
    resize(kDesignedWidth, kDesignedHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    CreateComponents();
    form_ = new published::Form(*surface_, this);
    windowObject_ = std::make_unique<qt::QtObjectBridge>(*form_);
    // The best sound backend that starts; the silent one on a machine without audio.
    game_ = std::make_unique<Game>(*this, *this, std::move(programDir), std::string());
    player_ = &game_->player();
    player_->setTexts(std::move(texts));
    StartTranscript();
    WebBrowser1->setStopBoxesText(player_->texts()[ProgramText::StopPageBoxes]);
    CreateMenu();
    WebBrowser1->attach(&player_->page());
    WebBrowser1->allowFolder(IntroFolder(player_->programDir()));  // the intro page shows over games
    connect(WebBrowser1, &PageView::linkClicked, this,
            [this](const QByteArray& href) { Play([&] { game_->FollowLink(href.toStdString()); }); });
    ConnectInput();
    trust_ = std::make_unique<FileTrust>(PlayedFolders(PlayedFoldersPath(player_->programDir())), TrustOption::Ask);
    new FileDrop(this, [this](const std::string& file) { OpenHanded(file); });
    new PageZoom(*this, *WebBrowser1, SettingsFilePath(player_->programDir()));
    clock_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TForm1::TimerFired);
}

TForm1::~TForm1() {
    watcher_.reset();
    timer_.stop();
    delete appMessage_;  // no event reaches the player while it goes
    appMessage_ = nullptr;
    // The view reads the page document until it goes; the page goes with the player.
    delete WebBrowser1;
    WebBrowser1 = nullptr;
    if (recorder_) game_->RemoveJournalObserver(*recorder_);
    if (autosave_) game_->RemoveJournalObserver(*autosave_);
    if (noteLine_) game_->RemoveObserver(*noteLine_);
    game_->RemoveObserver(*transcript_);
    game_.reset();
}

void TForm1::CreateComponents() {
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WebBrowser1 = new PageView(client);
    WebBrowser1->setObjectName("WebBrowser1");
    layout->addWidget(WebBrowser1, 1);
    setCentralWidget(client);
}

// Built when a dialog is first wanted: the first page does not wait for them.
void TForm1::CreateDialogs() {
    if (OpenDialog1) return;
    const ProgramTexts& texts = player_->texts();
    OpenDialog1 = CreateDialog(this, "OpenDialog1", OpenDialogFilter(texts));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    SaveDialog1 = CreateDialog(this, "SaveDialog1", SaveDialogFilter(texts));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
}

void TForm1::CreateMenu() {
    const ProgramTexts& texts = player_->texts();
    N1 = new QMenu(ToQt(texts[ProgramText::MenuFile]), this);
    N1->setObjectName("N1");
    N4 = new QMenu(ToQt(texts[ProgramText::MenuView]), this);
    N4->setObjectName("N4");
    AddCommand(N1, "N2", texts[ProgramText::MenuOpen].c_str(), {QKeySequence("Ctrl+O")}, MenuAction::Open);
    AddCommand(N1, "N6", texts[ProgramText::MenuRestart].c_str(), {QKeySequence("Ctrl+R")}, MenuAction::Restart);
    N10 = AddEntry(N1, "N10", texts[ProgramText::MenuReloadOnChange].c_str(), {QKeySequence("Ctrl+Shift+R")});
    N10->setCheckable(true);
    connect(N10, &QAction::toggled, this, &TForm1::SetWatching);
    AddCommand(N1, "N7", texts[ProgramText::MenuMenu].c_str(), {QKeySequence(Qt::Key_Escape)}, MenuAction::Menu);
    AddCommand(N1, "N8", texts[ProgramText::MenuUndo].c_str(), {QKeySequence("Ctrl+Z")}, MenuAction::Undo);
    AddCommand(N1, "N9", texts[ProgramText::MenuRedo].c_str(), {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")},
               MenuAction::Redo);
    AddSaveTranscriptCommand();
    AddCommand(N1, "N3", texts[ProgramText::MenuExit].c_str(), {QKeySequence("Ctrl+X")}, MenuAction::Exit);
    AddCommand(N4, "N5", texts[ProgramText::MenuFullScreen].c_str(), {QKeySequence("Alt+Backspace")},
               MenuAction::FullScreen);
    N1->menuAction()->setVisible(false);
    N4->menuAction()->setVisible(false);
}

// The entries stay hidden; the actions are added to the window too so that their
// shortcut keys act wherever the focus is inside it.
QAction* TForm1::AddEntry(QMenu* menu, const char* name, const char* caption, const QList<QKeySequence>& keys) {
    QAction* action = menu->addAction(ToQt(caption));
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

QAction* TForm1::AddCommand(QMenu* menu, const char* name, const char* caption,
                            const QList<QKeySequence>& keys, MenuAction command) {
    QAction* action = AddEntry(menu, name, caption, keys);
    connect(action, &QAction::triggered, this, [this, command] {
        if (command == MenuAction::Undo || command == MenuAction::Redo) ChordActed();
        Play([&] { game_->Menu(command); });
    });
    return action;
}

void TForm1::FormCreate(const std::vector<std::string>& args, FileSource source) {
    // An error box closed before this window is shown must not end the program.
    bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (args.size() > 1 && args[1] != kScriptModeSwitch) SetSandboxed(SandboxFor(args[1], source));
    Play([&] { game_->Start(args, SoundAtStart::Later); });
    transcript_->CatchUp();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

void TForm1::ShowCentred() {
    // The rest of the window is built once the first page is painted.
    connect(WebBrowser1, &PageView::shown, this, &TForm1::AfterFirstFrame, Qt::SingleShotConnection);
    WebBrowser1->notifyWhenShown();
    if (isMaximized()) {  // a quest made it so while it started
        show();
        return;
    }
    QRect screen = this->screen()->geometry();
    QSize outer = frameGeometry().size();
    move(screen.x() + (screen.width() - outer.width()) / 2,
         screen.y() + (screen.height() - outer.height()) / 2);
    show();
}

void TForm1::ShowPage(PageDocument&, const std::string& folder) {
    if (!WebBrowser1) return;  // the window is going
    if (folder != baseFolder_) {
        baseFolder_ = folder;
        WebBrowser1->setBaseFolder(folder);
    }
    if (watcher_) watcher_->Follow(player_->folder().name());
    WebBrowser1->flush();
    emit eventHandled();
}

// A replay's page goes to the view whole, as a new page does: its changes since the
// last frame (every step replayed) would cost the view more than the page.
void TForm1::ShowRebuiltPage(PageDocument& page, const std::string& folder) {
    if (!WebBrowser1) return;
    if (folder != baseFolder_) {
        baseFolder_ = folder;
        WebBrowser1->setBaseFolder(folder);
    }
    WebBrowser1->attach(&page);
    emit eventHandled();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        SetWatching(false);  // no reload while the window goes
        // A quest may have taken the window's own close handler away (main.OnClose).
        if (form_->HandlesClose())
            Play([this] { game_->Close(); });
        else
            player_->timer().Stop();
    }
    event->accept();
}

}  // namespace korvel
