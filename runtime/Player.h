#pragma once
// Everything the running program owns: the interpreter, the quest, the page, the
// text style and the window state that play depends on, each in a part of its own.
// The game (app/game) holds one Player and turns every input into calls on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/ProgramTexts.h"

namespace korvel {

// The parts, each in its own header: a caller includes those it uses.
class FileOverlay;
class FolderListings;
class GameFolder;
class GameTimer;
class HeldSoundSystem;
class LiveOutside;
class MathRandom;
class MenuPage;
class Outside;
class PageDocument;
class PageOutput;
class PageSounds;
class Quest;
class Random;
class ScreenMode;
class ScriptHost;
class Shell;
class SoundSystem;
class TextWriter;
struct TextStyle;

class Player {
public:
    // programDir: the folder of the intro page, the modules and the state file, as a
    // host name ending in "/". soundBackend: the sound backend start-up asks for
    // (empty: the best that starts).
    Player(Shell& shell, std::string programDir, std::string soundBackend = "silent");
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The one sound system of the program's run; created once, at start-up.
    void CreateSoundSystem();
    // From now on no sound the game plays is heard: sound objects and the page's sounds keep
    // what they would do (playing, paused, position, looping, volume, frequency) without a
    // voice, timed by nowMs (milliseconds; the game's clock, which answers recorded times
    // during a replay). The voices playing when the hold begins end: what a replay leaves
    // playing is what its own actions played.
    void HoldSounds(std::function<std::int64_t()> nowMs);
    // What would be playing now (by nowMs()) starts to be heard from the position it would
    // have reached; from then on sounds play as ever. Nothing when not held.
    void ReleaseSounds();
    bool soundsHeld() const { return soundsHeld_; }
    // Close, create and register: a fresh interpreter with the script API, the text
    // style reset and the game's timer stopped.
    void CreateInterpreter();
    // Load a quest (".pua": quest mode) or any other file (script mode) and start a game;
    // a save that names its quest brings that quest back in quest mode.
    void LoadQuestFile(const std::string& path);
    // Run one location from a line of the quest text; Lua errors go into the page.
    void RunLocation(int start);
    // One tick of the periodic timer: "proc(ontimer)".
    void Tick();
    // Scroll the page to its end.
    void ScrollToEnd();
    // Run a chunk (the hook chunks, "proc(...)", korvel-cli's lua): its error message when
    // it failed, which the hooks ignore.
    std::optional<std::string> RunHook(std::string_view chunk);
    // After quest code ran: a page the quest opened while the menu was shown is the
    // game's page from then on. The kept page goes and the command line takes the
    // new page's colours.
    void EndOvertakenMenu();
    // Carry out a load that was asked for while a chunk ran, once none runs.
    void FinishPendingLoad();
    // Plays the sound elements that came into the page and stops those of a page that
    // went; the window calls it after each event, where it brings the view up to date.
    // Relative sources are found in PageFolder().
    void UpdatePageSounds();
    // The folder the page's relative sources (images, sounds) start from: the game's,
    // the intro page's before the first load.
    std::string PageFolder() const;

    Shell& shell() { return shell_; }
    const std::string& programDir() const { return programDir_; }
    ScriptHost& host() { return *host_; }
    const ScriptHost& host() const { return *host_; }
    PageOutput& output() { return *output_; }
    PageDocument& page();
    const PageDocument& page() const;
    TextStyle& style();
    const TextStyle& style() const;
    TextWriter& writer();
    GameFolder& folder() { return *folder_; }
    const GameFolder& folder() const { return *folder_; }
    Quest& quest() { return *quest_; }
    const Quest& quest() const { return *quest_; }
    MenuPage& menu() { return *menu_; }
    const MenuPage& menu() const { return *menu_; }
    ScreenMode& screen() { return *screen_; }
    const ScreenMode& screen() const { return *screen_; }
    GameTimer& timer() { return *timer_; }
    const GameTimer& timer() const { return *timer_; }
    Random& random() { return *random_; }
    MathRandom& mathRandom() { return *mathRandom_; }
    // The clock and the programs the game's code reaches: the real ones unless the game
    // put its own in front (nullptr: the real ones again).
    Outside& outside() { return *outside_; }
    void SetOutside(Outside* outside);
    // The folders of the game's files listed so far, for names in another letter case.
    FolderListings& folderListings() { return *folderListings_; }
    // While on, the game's Lua and its file reads see the overlay's copies and leave
    // the real files alone (runtime/FileOverlay.h).
    FileOverlay& overlay() { return *overlay_; }
    const FileOverlay& overlay() const { return *overlay_; }
    // Null until start-up created it.
    SoundSystem* sound();
    const PageSounds& pageSounds() const { return *pageSounds_; }
    // Runs of RunLocation inside each other right now.
    int locationDepth() const { return locationDepth_; }
    // Quests run in the sandbox (runtime/Sandbox.h) from the next interpreter on. A load
    // that makes no interpreter of its own (the file is not there, a save's quest is
    // missing) sets it back to the running game's, so a restart or a replay after it
    // runs as that game runs. A load asked for while a chunk runs keeps the sandbox it
    // was asked with.
    bool sandboxed() const { return sandboxed_; }
    void setSandboxed(bool on) { sandboxed_ = on; }
    // For tests of the limits beneath the sandbox only: the quest also gets the library's
    // own file and program functions and a socket of its own (LibraryTestEscapes.cpp).
    bool testEscapes() const { return testEscapes_; }
    void setTestEscapes(bool on) { testEscapes_ = on; }
    // Whether the interpreter that runs now was made with the sandbox: what the host's
    // own checks of its file calls ask.
    bool interpreterSandboxed() const { return interpreterSandboxed_; }
    // The program's own words, in the player's language (Russian unless the front end
    // gave others).
    const ProgramTexts& texts() const { return texts_; }
    void setTexts(ProgramTexts texts) { texts_ = std::move(texts); }

private:
    // LoadQuestFile once no chunk runs.
    void LoadNow(const std::string& name);

    Shell& shell_;
    const std::string programDir_;
    std::unique_ptr<FolderListings> folderListings_;
    std::unique_ptr<FileOverlay> overlay_;  // before folder_, which reads through it
    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<ScriptHost> host_;
    std::unique_ptr<PageOutput> output_;
    std::unique_ptr<Quest> quest_;
    std::unique_ptr<MenuPage> menu_;
    std::unique_ptr<ScreenMode> screen_;
    std::unique_ptr<GameTimer> timer_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<MathRandom> mathRandom_;
    std::unique_ptr<LiveOutside> liveOutside_;
    Outside* outside_;
    const std::string soundBackend_;
    // Sounds play on across games, so the system outlives every interpreter.
    std::unique_ptr<HeldSoundSystem> sound_;
    // A system created during a hold is held from the start.
    bool soundsHeld_ = false;
    std::function<std::int64_t()> soundHold_;
    std::unique_ptr<PageSounds> pageSounds_;
    int locationDepth_ = 0;
    bool sandboxed_ = false;
    bool testEscapes_ = false;
    bool interpreterSandboxed_ = false;
    unsigned long long interpreters_ = 0;  // made so far
    ProgramTexts texts_;
    // A load asked for while a chunk runs (from main.process): the interpreter cannot
    // be closed under the running code, so it happens when the outermost run ends.
    std::string pendingLoad_;
    bool pendingSandboxed_ = false;
    bool loadPending_ = false;
    bool loading_ = false;  // inside LoadQuestFile
};

}  // namespace korvel
