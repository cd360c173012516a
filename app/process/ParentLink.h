#pragma once
// The game's process's end of the channel to the front end. Notices wait in the
// channel and go with the next request or answer, in one write; a request waits for
// the front end's answer. The game's process has nothing to save when the front end is
// gone or speaks garbage: it says why on standard error and ends at once, whatever Lua
// frames are below (no unwinding through the interpreter).
#include <optional>
#include <string>

#include "app/process/Channel.h"
#include "app/process/Wire.h"

namespace korvel::process {

class ParentLink {
public:
    explicit ParentLink(Channel channel) : channel_(std::move(channel)) {}

    void Notify(const WireWriter& notice);
    // Sends request and waits for the front end's answer: what read takes from it.
    template <typename Read>
    auto Ask(const WireWriter& request, Read read) {
        const std::string answer = Ask(request);
        try {
            WireReader in(answer);
            auto value = read(in);
            in.End();
            return value;
        } catch (const WireError& e) {
            Lost(e.what());
        }
    }
    // The answer to request, the Answer kind's byte first.
    std::string Ask(const WireWriter& request);
    // The call's end, with what it gives back.
    void Done(const WireWriter& done);
    // The front end's next call; waits as long as it takes. Nothing once the front end
    // closed its end between calls: its way of ending the game.
    std::optional<std::string> NextCall();
    [[noreturn]] void Lost(const char* why);

private:
    Channel channel_;
};

}  // namespace korvel::process
