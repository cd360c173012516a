#pragma once
// One step of a game's journal: an action, what the game read while it ran (a replay has
// to answer the same), and a digest of the page it left.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/Action.h"

namespace korvel {

// Something the game read from outside its inputs while an action ran.
struct Reading {
    enum class Kind {
        Answer,  // a dialog's answer: text (an input box's text, a file, "yes" or "no")
        Clock,   // the clock: value in milliseconds since 1970, read `repeat` times in a row
        Ran,     // a program's exit status (os.execute): value
        Output,  // what a program wrote (io.popen): text
    };
    Kind kind = Kind::Answer;
    std::string text;
    std::int64_t value = 0;
    long repeat = 1;
};

struct JournalEntry {
    std::vector<Reading> readings;  // in the order the game read them
    Action action;
    long ticks = 1;                       // a Tick entry: ticks in a row that read nothing
    std::optional<std::uint32_t> digest;  // the page after it; none for ticks
};

// What a journal starts from: the file the game loaded, the program that played it and
// the seed of the game's chance.
struct JournalStart {
    std::string file;  // a host name, absolute
    std::string version;
    std::uint32_t seed = 0;
    JournalEntry startUp;  // what the load read, and the page it made (action unused)
};

}  // namespace korvel
