#pragma once
// The main window: the page view, the command line and the hidden menu whose
// shortcut keys act. It owns the Player and turns every window event into a call
// on it, then brings the view up to date.
#include <QMainWindow>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/published/FormSurface.h"
#include "base/PathParts.h"
#include "base/ProgramTexts.h"
#include "input/InputState.h"
#include "luabind/ObjectBridge.h"
#include "runtime/Shell.h"
#include "runtime/TickSchedule.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QFileDialog;
class QFont;
class QMenu;
class QMenuBar;

namespace korvel {

namespace published {
class Form;
}
namespace qt {
class QtObjectBridge;
}
class AppMessage;
class PageKeyReleases;
class Recorder;
class SystemPath;
class PageView;
class Player;

class TForm1 final : public QMainWindow, public Shell, public published::FormSurface {
    Q_OBJECT
public:
    // programDir: the folder of the intro page and the state file, ending in "/".
    // texts: the program's own words, in the player's language.
    explicit TForm1(std::string programDir = ProgramDir(), ProgramTexts texts = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence; args: the program's own path first, then the arguments.
    void FormCreate(const std::vector<std::string>& args);
    // Shows the window centred on the screen at its current size.
    void ShowCentred();
    // Records the player's actions from now on as a korvel-cli script in file. A file
    // that cannot be written is reported once; the player goes on without.
    void StartRecording(const SystemPath& file);

    Player& player() { return *player_; }
    // Quests run in the sandbox from the next load on; the caption says so.
    void SetSandboxed(bool on);
    InputState& input() { return input_; }
    PageView* view() const { return WebBrowser1; }

    // --- Shell ---
    void ShowError(const std::string& message) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& filter) override;
    bool Confirm(const std::string& question) override;
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void ProcessEvents() override;
    void CloseWindow() override;
    void StartTimer(int intervalMs) override;
    void StopTimer() override;
    void SetCommandLineVisible(bool visible) override;
    bool CommandLineVisible() const override;
    void SetCommandLineColors(const CommandLineColors& colors) override;
    CommandLineColors GetCommandLineColors() const override;
    void SetPageFieldValue(const std::string& value) override;
    void FocusPageField() override;
    WindowBounds Bounds() const override;
    void SetBounds(const WindowBounds& bounds) override;
    WindowBounds ScreenBounds() const override;
    WindowBounds AvailableBounds() const override;
    void SetFullScreenStyle(bool fullScreen) override;
    lua::ObjectBridge& WindowObject() override;
    published::Form& form() { return *form_; }

    // --- FormSurface (TForm1Surface.cpp): what scripts change through `main` ---
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height) override;
    void SetSizeLimits(const published::SizeLimits& limits) override;
    bool IsShown() const override;
    void SetShown(bool shown) override;
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    int State() const override;
    void SetState(int state) override;
    void SetFrame(const published::FrameLook& frame) override;
    void SetColor(int color) override;
    void SetOpacity(int alpha) override;
    void SetCursorShape(int cursor) override;
    void SetToolTip(const std::string& text) override;
    void SetFont(const published::FontLook& font) override;

signals:
    // Every window event has been handled and the view holds the page.
    void eventHandled();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CreateDialogs();  // the file dialogs, on first use
    // What the first page does not wait for (TForm1Later.cpp): built once it is painted,
    // or before when wanted.
    void AfterFirstFrame();
    void CreateMenuBar();
    QComboBox* CommandLine();
    void CreateCommandLine();
    // The client area's new size, kept fixed while the frame does not resize.
    void ResizeClient(QSize size);
    void ApplySizeLimits();
    void SetCommandLineFont(const QFont& font);
    void ApplyCommandLineColors();
    void CreateMenu();
    QAction* AddCommand(QMenu* menu, const char* name, const char* caption,
                        const QKeySequence& keys, void (*command)(Player&));
    // After every event: the page's sounds and the view's base folder follow the game,
    // then the view replays what the event changed.
    void AfterEvent();
    std::string BaseFolder() const;

    // The game's ticks (TForm1Ticks.cpp): on the window's clock, after waiting input.
    void InputArrived();
    void ArmTick();
    void TimerFired();
    bool InputOnItsWay() const;
    TickSchedule::Ms Now() const;

    // Input (TForm1Input.cpp): the hook, the command line, keys and gestures.
    void ConnectInput();
    void KeyReleased(QWidget* target, const QKeyEvent& release);
    bool IsWindowKey(const QKeyEvent& key) const;
    // programMade: a key the window itself posted, which a recording leaves out.
    void KeyUp(int code, const std::optional<FocusedElement>& focused, bool programMade);
    void CommandLineEnter();
    void ShowCommandLineHistory();
    void GestureDown();
    void GestureMoved();
    void GestureUp();
    void PostTab();
    // A menu command, recorded as korvel-cli plays it again.
    void RunCommand(void (*command)(Player&));
    void RecordAnswer(const std::string& answer);
    void RecordClick(const std::string& href);
    void RecordOpenAnswer(const std::optional<std::string>& file);

    // Components, named as the window's design names them.
    PageView* WebBrowser1 = nullptr;
    QComboBox* RzComboBox1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QMenu* N4 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;

    std::unique_ptr<Player> player_;
    InputState input_;
    AppMessage* appMessage_ = nullptr;
    PageKeyReleases* pageKeys_ = nullptr;
    bool tabWanted_ = false;  // a Tab to post once the view shows the new field
    std::unique_ptr<Recorder> recorder_;
    bool answersOff_ = false;           // while a command runs that korvel-cli does not play
    bool openDialogIsCommand_ = false;  // the next open dialog is Ctrl+O's
    std::optional<std::string> openedFile_;  // what the dialog of Ctrl+O returned
    QTimer timer_;  // single-shot, armed from ticks_
    TickSchedule ticks_;
    QElapsedTimer clock_;
    std::string caption_;
    std::string baseFolder_;
    CommandLineColors commandLineColors_;
    std::optional<published::FontLook> commandLineLook_;  // the font set before it was built
    std::optional<std::uint32_t> commandLineFontColor_;   // main.Font.Color where a quest gave one
    bool fixedFrame_ = false;
    bool closed_ = false;
    published::SizeLimits sizeLimits_;
    QRect normalGeometry_;  // the bounds to come back to from the maximised state
    // The window as scripts see it, and the bridge of `main` to it.
    published::Form* form_ = nullptr;
    std::unique_ptr<qt::QtObjectBridge> windowObject_;
};

}  // namespace korvel
