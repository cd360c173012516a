#pragma once
// Everything the running program owns: the interpreter, the quest, the page, the
// text style and the window state that play depends on. The window (Qt or the CLI)
// holds one Player and turns its events into calls on it.
#include <memory>
#include <string>
#include <vector>

#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "page/TextWriter.h"
#include "runtime/LabelTable.h"
#include "runtime/QuestText.h"
#include "runtime/Random.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

struct lua_State;

namespace korvel {

class Player {
public:
    Player(Shell& shell, std::string programDir);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The Player that owns an interpreter (the host functions find it this way).
    static Player& From(lua_State* L);

    // --- quest runtime ---
    // Close, create and register: a fresh interpreter with the script API.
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
    // Run a chunk and ignore its status (the hook chunks, "proc(...)").
    void RunHook(const char* chunk);
    // Carry out a load that was asked for while a chunk ran, once none runs.
    void FinishPendingLoad();

    // --- state ---
    Shell& shell;
    const std::string programDir;  // ends in "/"
    const std::string programDirOnDisk;  // the same folder as the file system spells it
    PageDocument page;
    TextStyle style;
    TextWriter writer;
    ScriptHost host;

    QuestText questText;           // the lines the runner executes
    std::string questPath;         // the last quest file loaded, exactly as passed
    TPositions labels;
    bool scriptMode = false;
    bool timerRunning = false;

    Random random;                 // rnd
    int locationDepth = 0;         // runs of RunLocation inside each other right now
    std::string hostText;          // a host function's text result on its way to Lua
    int styleGateAnswer = -1;      // usefont as read once for a write in progress; -1: ask
    // A load asked for while a chunk runs (from main.process): the interpreter cannot
    // be closed under the running code, so it happens when the outermost run ends.
    std::string pendingLoad;
    bool loadPending = false;
    bool loading = false;          // inside LoadQuestFile

    std::string savedPage;         // game page HTML while the intro page is shown over it
    bool fullScreen = false;
    WindowBounds savedBounds{};

    std::vector<std::string> inputHistory;
    int historyCursor = 0;
    bool gestureActive = false;
    int gestureAnchorX = 0, gestureAnchorY = 0;
    std::vector<std::string> gestureTrail;
};

}  // namespace korvel
