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

#include "app/core/MenuCommands.h"
#include "app/core/Recorder.h"
#include "app/core/Settings.h"
#include "app/gui/PageZoom.h"
#include "app/gui/QtFileFilters.h"
#include "app/gui/AppMessage.h"
#include "app/gui/WindowIcon.h"
#include "app/published/Form.h"
#include "luabind/qt/LuaProperties.h"
#include "app/gui/FileDrop.h"
#include "app/core/Startup.h"
#include "page/PageDocument.h"
#include "page/view/ViewText.h"
#include "input/LinkDispatch.h"
#include "input/OpenQuestDialog.h"
#include "page/PageControl.h"
#include "page/view/PageView.h"
#include "base/PathParts.h"
#include "runtime/FileDialogFilters.h"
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

TForm1::TForm1(std::string programDir, QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle("Korvel GUI");
    setWindowIcon(WindowIcon());
    caption_ = "Korvel GUI";
    resize(kDesignedWidth, kDesignedHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    CreateComponents();
    CreateMenu();
    form_ = new published::Form(*this, this);
    windowObject_ = std::make_unique<qt::QtObjectBridge>(*form_);
    // The best sound backend that starts; the silent one on a machine without audio.
    player_ = std::make_unique<Player>(*this, std::move(programDir), std::string());
    WebBrowser1->attach(&player_->page());
    WebBrowser1->allowFolder(IntroFolder(player_->programDir()));  // the intro page shows over games
    connect(WebBrowser1, &PageView::linkClicked, this, [this](const QByteArray& href) {
        WebBrowser10BeforeNavigate2(*player_, href.toStdString());
        RecordClick(href.toStdString());
        AfterEvent();
    });
    ConnectInput();
    new FileDrop(this, [this](const std::string& file) {
        OpenChosenFile(*player_, file);
        recorder_->Open(file);
        AfterEvent();
    });
    new PageZoom(*this, *WebBrowser1, SettingsFilePath(player_->programDir()));
    clock_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TForm1::TimerFired);
}

TForm1::~TForm1() {
    timer_.stop();
    delete appMessage_;  // no event reaches the player while it goes
    appMessage_ = nullptr;
    // The view reads the page document until it goes; the page goes with the player.
    delete WebBrowser1;
    WebBrowser1 = nullptr;
    // The interpreter closes while the player is whole: its finalizers may still call
    // back into the window (main.process).
    player_->host().Close();
    player_.reset();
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
    OpenDialog1 = CreateDialog(this, "OpenDialog1", OpenDialogFilter());
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    SaveDialog1 = CreateDialog(this, "SaveDialog1", kSaveDialogFilter);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
}

void TForm1::CreateMenu() {
    N1 = new QMenu(ToQt("\xD4\xE0\xE9\xEB"), this);  // "Файл"
    N1->setObjectName("N1");
    N4 = new QMenu(ToQt("\xC2\xE8\xE4"), this);  // "Вид"
    N4->setObjectName("N4");
    AddCommand(N1, "N2", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC", QKeySequence("Ctrl+O"), OpenCommand);
    AddCommand(N1, "N6", "\xCF\xE5\xF0\xE5\xE7\xE0\xEF\xF3\xF1\xF2\xE8\xF2\xFC",
               QKeySequence("Ctrl+R"), RestartCommand);
    AddCommand(N1, "N7", "\xCC\xE5\xED\xFE", QKeySequence(Qt::Key_Escape), MenuCommand);
    AddCommand(N1, "N3", "\xC2\xFB\xE9\xF2\xE8", QKeySequence("Ctrl+X"), ExitCommand);
    AddCommand(N4, "N5", "\xC2\xEE \xE2\xE5\xF1\xFC \xFD\xEA\xF0\xE0\xED",
               QKeySequence("Alt+Backspace"), FullScreenCommand);
    N1->menuAction()->setVisible(false);
    N4->menuAction()->setVisible(false);
}

// The entries stay hidden; the actions are added to the window too so that their
// shortcut keys act wherever the focus is inside it.
QAction* TForm1::AddCommand(QMenu* menu, const char* name, const char* caption,
                            const QKeySequence& keys, void (*command)(Player&)) {
    QAction* action = menu->addAction(ToQt(caption));
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, command] {
        RunCommand(command);
        AfterEvent();
    });
    return action;
}

void TForm1::FormCreate(const std::vector<std::string>& args) {
    // An error box closed before this window is shown must not end the program.
    bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    korvel::FormCreate(*player_, args, SoundAtStart::Later);
    AfterEvent();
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

std::string TForm1::BaseFolder() const {
    if (player_->quest().path().empty()) return IntroFolder(player_->programDir());
    std::string folder = FolderPart(player_->quest().path());
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.empty() || folder[0] != '/') folder = FromQt(QDir::currentPath()) + "/" + folder;
    return folder;
}

void TForm1::AfterEvent() {
    if (!WebBrowser1) return;
    if (!player_->sound() && player_->page().soundCount() > 0) player_->CreateSoundSystem();
    player_->UpdatePageSounds();
    std::string folder = BaseFolder();
    if (folder != baseFolder_) {
        baseFolder_ = folder;
        WebBrowser1->setBaseFolder(folder);
    }
    WebBrowser1->flush();
    emit eventHandled();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        // A quest may have taken the window's own close handler away (main.OnClose).
        if (form_->HandlesClose())
            korvel::FormClose(*player_);
        else
            player_->timer().Stop();
    }
    event->accept();
}

}  // namespace korvel
