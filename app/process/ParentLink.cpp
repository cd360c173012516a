/*
 * A ChannelError in any of these calls ends the process through Lost, so callers never catch one;
 * the exception is a front end that closes its end while NextCall waits.
 */
#include "app/process/ParentLink.h"

#include <unistd.h>

#include <cstdio>

#include "app/process/Messages.h"

namespace korvel::process {

// The status of a game's process that lost its front end.
constexpr int kLostStatus = 70;

void ParentLink::Lost(const char* why) {
    std::fprintf(stderr, "korvel: the game's process lost its front end: %s\n", why);
    std::fflush(stderr);
    ::_exit(kLostStatus);
}

void ParentLink::Notify(const WireWriter& notice) {
    try {
        channel_.Queue(notice.bytes());
    } catch (const ChannelError& e) {
        Lost(e.what());
    }
}

std::string ParentLink::Ask(const WireWriter& request) {
    try {
        channel_.Send(request.bytes());
        std::string answer = channel_.Receive();
        // The kind's byte is checked but left in place, since the reading overload hands the whole
        // answer to a WireReader, which takes that byte itself.
        if (static_cast<Call>(answer.front()) != Call::Answer) Lost("a call where an answer was due");
        return answer;
    } catch (const ChannelError& e) {
        Lost(e.what());
    }
}

void ParentLink::Done(const WireWriter& done) {
    // Text the game printed is out before the front end learns that the call is over.
    std::fflush(stdout);
    try {
        channel_.Send(done.bytes());
    } catch (const ChannelError& e) {
        Lost(e.what());
    }
}

std::optional<std::string> ParentLink::NextCall() {
    try {
        return channel_.Receive();
    } catch (const ChannelError& e) {
        if (e.kind() == ChannelError::Kind::Closed) return std::nullopt;
        Lost(e.what());
    }
}

}  // namespace korvel::process
