#pragma once
// A player for fuzzing: a FakeShell window, the program folder of the build, and a
// scratch folder as the current directory. Every interpreter it starts is bounded: the
// host's time watch stops a chunk after a second, its allocator caps the memory, and the
// functions that reach outside the scratch folder (processes, other files, loading C
// code) are taken away, so no input can hang the fuzzer or touch the machine.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Player.h"
#include "tests/support/FakeShell.h"

namespace korvel::fuzz {

// The shell confines the library when a game starts its timer: that is after its
// interpreter is created and before any of the quest's code runs.
class BoundedShell : public test::FakeShell {
public:
    Player* player = nullptr;
    void StartTimer(int intervalMs) override;
};

// One per input, so that an input frees all it allocated: libFuzzer scans the whole
// heap for leaks after every input that does not. Starting one empties the scratch
// folder (made once per process, fuzz/ScratchFolder.h); the host's limits bound each
// chunk's time and memory.
class FuzzPlayer {
public:
    FuzzPlayer();
    // Writes a file of the scratch folder; returns its host name (absolute).
    std::string Write(const std::string& name, std::string_view bytes);
    Player& player() { return player_; }
    const test::FakeShell& shell() const { return shell_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;  // ends in "/"
    BoundedShell shell_;
    Player player_;
};

// The bytes of input up to the first separator (all of it when there is none); input
// keeps what follows the separator.
std::string_view TakePiece(std::string_view& input, char separator);

}  // namespace korvel::fuzz
