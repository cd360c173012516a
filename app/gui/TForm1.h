#pragma once
// The main window: the page view, the command line and the hidden menu whose
// shortcut keys act. It owns the game, turns every window event into a call on it,
// and shows what changed when the game has finished the event (Presenter); what the
// core and scripts change in the window itself is its WindowSurface's.
#include <QMainWindow>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "app/core/FileTrust.h"
#include "app/game/Game.h"
#include "app/game/Presenter.h"
#include "app/gui/CommandLineBox.h"
#include "base/PathParts.h"
#include "base/ProgramTexts.h"
#include "luabind/ObjectBridge.h"
#include "runtime/Shell.h"
#include "runtime/TickSchedule.h"

class QAction;
class QKeyEvent;
class QFileDialog;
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
class Autosave;
class Recorder;
class SystemPath;
class Transcript;
class PageView;
class Player;
class QuestWatcher;
class NoteLine;
class WindowSurface;

class TForm1 final : public QMainWindow, public Shell, public Presenter {
    Q_OBJECT
public:
    // programDir: the folder of the intro page and the state file, ending in "/".
    // texts: the program's own words, in the player's language.
    explicit TForm1(std::string programDir = ProgramDir(), ProgramTexts texts = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence; args: the program's own path first, then the arguments;
    // source: how the file among them reached the program (FileTrust).
    void FormCreate(const std::vector<std::string>& args, FileSource source = FileSource::Chosen);
    // Shows the window centred on the screen at its current size.
    void ShowCentred();
    // Records the player's actions from now on as a korvel-cli script in file. A file
    // that cannot be written is reported once; the player goes on without.
    void StartRecording(const SystemPath& file);
    // Keeps the game's journal in the state folder and offers to go on with the one a
    // quest left; newGame: the first quest starts anew without asking.
    void StartAutosave(bool newGame);
    // Reloads the quest whenever one of its files changes (TForm1Watch.cpp); the menu's
    // entry shows whether it does.
    void SetWatching(bool on);
    bool watching() const { return watcher_ != nullptr; }
    // A note (a reload's line; nothing: none) in the line under the page, until the next
    // action.
    void ShowNoteLine(const std::optional<std::string>& line);
    // Writes the game's transcript to the end of file as play goes on, what it holds
    // so far first. A file that cannot be written is reported; the transcript is
    // still kept for the menu's "Save transcript...".
    void WriteTranscriptTo(const SystemPath& file);

    Game& game() { return *game_; }
    Player& player() { return *player_; }
    // Quests run in the sandbox from the next load on; the caption says so.
    void SetSandboxed(bool on);
    // What the command line said of trust (--sandbox, --trust): the sandbox from now on
    // with --sandbox, and how each file opened from now on is judged (TForm1Trust.cpp).
    void SetTrustOption(TrustOption option);
    PageView* view() const { return WebBrowser1; }

    // --- Shell ---
    void ShowError(const std::string& message) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& filter) override;
    bool Confirm(const std::string& question) override;
    Window& window() override;
    void ProcessEvents() override;
    bool Closing() const override { return closed_; }
    void CloseWindow() override;
    void StartTimer(int intervalMs) override;
    void StopTimer() override;
    void SetCommandLineVisible(bool visible) override;
    bool CommandLineVisible() const override;
    void SetCommandLineColors(const CommandLineColors& colors) override;
    CommandLineColors GetCommandLineColors() const override;
    void SetPageFieldValue(const std::string& value) override;
    void SetFullScreenStyle(bool fullScreen) override;
    lua::ObjectBridge& WindowObject() override;
    published::Form& form() { return *form_; }
    // What the published window acts on.
    published::FormSurface& surface();

signals:
    // Every window event has been handled and the view holds the page.
    void eventHandled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateComponents();
    void CreateDialogs();  // the file dialogs, on first use
    // What the first page does not wait for (TForm1Later.cpp): built once it is painted,
    // or before when wanted.
    void AfterFirstFrame();
    void CreateMenuBar();
    CommandLineBox* CommandLine();
    void SetCommandLineFont(const published::FontLook& font);
    void CreateMenu();
    QAction* AddEntry(QMenu* menu, const char* name, const char* caption, const QList<QKeySequence>& keys);
    QAction* AddCommand(QMenu* menu, const char* name, const char* caption,
                        const QList<QKeySequence>& keys, MenuAction command);
    // Every call on the game runs through here, so the quest's watch can tell what the
    // game wrote from what the author did.
    void Play(const std::function<void()>& event);
    void QuestChanged();
    // Trust (TForm1Trust.cpp): whether file opens in the sandbox, asking the player
    // when the rule wants it; the file dropped on the window, so judged; the title's
    // mark following the game that runs.
    bool SandboxFor(const std::string& file, FileSource source);
    void OpenHanded(const std::string& file);
    void ShowSandboxMark();
    // The transcript (TForm1Transcript.cpp): follows the game from its start.
    void StartTranscript();
    void AddSaveTranscriptCommand();
    void SaveTranscript();

    // --- Presenter: after every event the view's base folder follows the game and the
    // view replays what the event changed.
    void ShowPage(PageDocument& page, const std::string& folder) override;
    void ShowRebuiltPage(PageDocument& page, const std::string& folder) override;
    void ShowCommandLineHistory(const std::vector<std::string>& items) override;
    std::optional<FocusedElement> FocusNewField() override;
    void ShowNote(const std::string& line) override;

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
    // The keys of an undo or redo chord, released after it acted, are no moves.
    bool ReleasesChord(int code);
    void ChordActed();
    // programMade: a key the window itself posted, which a recording leaves out.
    void KeyUp(int code, const std::optional<FocusedElement>& focused, bool programMade);
    void CommandLineEnter();
    void PostTab();

    // Components, named as the window's design names them.
    PageView* WebBrowser1 = nullptr;
    CommandLineBox* RzComboBox1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QMenu* N4 = nullptr;
    QAction* N10 = nullptr;  // reload on change
    NoteLine* noteLine_ = nullptr;  // built when first wanted
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QFileDialog* TranscriptDialog1 = nullptr;

    std::unique_ptr<Game> game_;
    Player* player_ = nullptr;  // the game's
    AppMessage* appMessage_ = nullptr;
    PageKeyReleases* pageKeys_ = nullptr;
    bool tabWanted_ = false;  // a Tab to post once the view shows the new field
    std::set<int> chordKeys_;    // keys of the last undo or redo chord not yet released
    QElapsedTimer chordClock_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Autosave> autosave_;
    std::unique_ptr<QuestWatcher> watcher_;
    int gameEvents_ = 0;  // the game events running, one inside another's main.process
    std::unique_ptr<Transcript> transcript_;
    std::unique_ptr<FileTrust> trust_;
    std::optional<bool> markShown_;  // whether the title's mark shows the sandbox
    QTimer timer_;  // single-shot, armed from ticks_
    TickSchedule ticks_;
    QElapsedTimer clock_;
    std::string baseFolder_;
    CommandLineBox::Look commandLineLook_;  // what the command line shows, built or not
    bool closed_ = false;
    // The window as scripts see it, what it acts on, and the bridge of `main` to it.
    std::unique_ptr<WindowSurface> surface_;
    published::Form* form_ = nullptr;
    std::unique_ptr<qt::QtObjectBridge> windowObject_;
};

}  // namespace korvel
