#pragma once
// The game's process failed the front end: it ended (a crash, a kill), did not answer
// in time, or sent what no message is. It names the call it failed and how the process
// ended, so a front end can say so in its own words; what() is the English line.
#include <stdexcept>
#include <string>

namespace korvel::process {

class GameProcessError : public std::runtime_error {
public:
    enum class Kind { Ended, TimedOut, Garbage };
    GameProcessError(Kind kind, std::string call, std::string ending, const std::string& what)
        : std::runtime_error(what), kind_(kind), call_(std::move(call)), ending_(std::move(ending)) {}

    Kind kind() const { return kind_; }
    const std::string& call() const { return call_; }
    // "killed by signal 11 (Segmentation fault)", "exited with status 70"; empty when unknown.
    const std::string& ending() const { return ending_; }

private:
    Kind kind_;
    std::string call_;
    std::string ending_;
};

}  // namespace korvel::process
