#pragma once
// The globals a quest may set to name the locations the player runs on its events, and
// the plain globals the player writes for them: each with the value a new game starts
// with, and for a hook the chunk that runs the location it names.
namespace korvel::hooks {

struct QuestGlobal {
    const char* name;
    const char* initial;  // what a new game sets it to
    const char* run;      // the chunk that runs the location it names; null for a plain global
};

inline constexpr QuestGlobal kCurrentLoc{"current_loc", "", nullptr};
inline constexpr QuestGlobal kPreviousLoc{"previous_loc", "", nullptr};
inline constexpr QuestGlobal kMouseEvent{"mouse_event", "", nullptr};
inline constexpr QuestGlobal kOnMouse{"onmouse", "mouseloc", "proc(onmouse)"};
inline constexpr QuestGlobal kBeforeLoc{"before_loc", "common", "proc(before_loc)"};
inline constexpr QuestGlobal kAfterLoc{"after_loc", "common1", "proc(after_loc)"};
inline constexpr QuestGlobal kKeyPressed{"key_pressed", "presskey", "proc(key_pressed)"};
inline constexpr QuestGlobal kOnInput{"oninput", "inputloc", "proc(oninput)"};
inline constexpr QuestGlobal kOnTimer{"ontimer", "on_timer", "proc(ontimer)"};

// The key that was released, as one byte of its virtual-key code; no initial value.
inline constexpr char kPreviousKey[] = "previous_key";

// What a game sets as it starts: a quest all of them, script mode no mouse hook.
inline constexpr QuestGlobal kQuestModeGlobals[] = {kCurrentLoc, kPreviousLoc, kMouseEvent,
                                                    kOnMouse,    kBeforeLoc,   kAfterLoc,
                                                    kKeyPressed, kOnInput,     kOnTimer};
inline constexpr QuestGlobal kScriptModeGlobals[] = {kCurrentLoc, kPreviousLoc, kBeforeLoc, kAfterLoc,
                                                     kKeyPressed, kOnInput,     kOnTimer};

}  // namespace korvel::hooks
