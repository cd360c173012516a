#pragma once
// The kinds of message between the front end (the client) and the game's process (the
// server). A message is its kind's byte and then its fields (app/process/Wire.h).
#include <cstdint>

namespace korvel::process {

// Down: what the front end asks of the game. Each call but Configure is answered by one
// Done, after any requests and notices the call gave rise to.
enum class Call : std::uint8_t {
    Configure = 1,  // the game's set-up and the window as the front end has it
    Start, Close,
    FollowLink, EnterCommand, ReleaseKey, PressGesture, MoveGesture, ReleaseGesture,
    Menu, Open, Tick, RunCode, Seed, QueueReading, KnowOrigin,
    Undo, Redo, Reload, Resume,
    // Queries: answered at once, the game unchanged.
    PlainText, Html, Global, Digest, CanUndo, CanRedo,
    Answer,  // the front end's answer to a request
    Last = Answer
};

// Up: what the game tells the front end while a call runs.
enum class Up : std::uint8_t {
    Done = 100,
    // Requests: the game waits for the front end's Answer.
    ShowError, InputBox, Confirm, OpenFileDialog, ProcessEvents, FocusNewField,
    // Notices: the window's model as the game set it, the page, the game's inputs.
    StartTimer, StopTimer, CommandLineVisible, CommandLineColors, PageFieldValue, FocusPageField,
    Caption, Bounds, FullScreenStyle, CloseWindow,
    PageChanges, CommandLineHistory, Note,
    ActionTaken, DialogAnswered,
    JournalBegun, JournalAdded, JournalUndone, JournalRedone, OriginNoted, Settled,
    Last = Settled
};

}  // namespace korvel::process
