#pragma once
// What a game observes of the world beyond its inputs: the clock, and the programs it
// starts. The game puts its own in front of the live one, so a journal can record what
// was read and a replay can answer with it.
#include <cstdint>
#include <string>

namespace korvel {

class Outside {
public:
    virtual ~Outside() = default;
    // The time now, in milliseconds since 1970-01-01 UTC.
    virtual std::int64_t NowMs() = 0;
    // Whether programs really start (false during a replay: io.popen(cmd, "w") then writes
    // into a handle that goes nowhere).
    virtual bool StartsPrograms() const = 0;
    // os.execute(command): the status the library's os.execute would return.
    virtual int Execute(const std::string& command) = 0;
    // io.popen(command) for reading: all the program writes on its standard output
    // until it ends.
    virtual std::string ReadProgram(const std::string& command) = 0;
};

// The real clock and real programs.
class LiveOutside final : public Outside {
public:
    std::int64_t NowMs() override;
    bool StartsPrograms() const override { return true; }
    int Execute(const std::string& command) override;
    std::string ReadProgram(const std::string& command) override;
};

}  // namespace korvel
