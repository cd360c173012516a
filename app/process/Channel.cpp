/*
 * Frames messages over a Unix stream socket as a four-byte length in the machine's own byte order,
 * then the bytes. Queue gathers frames in out_ and Flush writes them; Receive goes through
 * ReadExactly, which empties in_ first and calls FillFromSocket only when it needs more. A failed
 * Receive may already have taken part of a frame, so the stream has no known place to go on from.
 */
#include "app/process/Channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace korvel::process {
namespace {

[[noreturn]] void Fail(ChannelError::Kind kind, const std::string& what) { throw ChannelError(kind, what); }

std::string SystemWords(int error) { return std::strerror(error); }

}  // namespace

Channel::~Channel() {
    // A channel that was moved from or released holds -1 and has nothing to close.
    if (fd_ >= 0) ::close(fd_);
}

std::pair<Channel, Channel> Channel::Pair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        Fail(ChannelError::Kind::Closed, "no socket pair: " + SystemWords(errno));
    return {Channel(fds[0]), Channel(fds[1])};
}

void Channel::Queue(const std::string& message) {
    if (message.size() > kMaxMessage) Fail(ChannelError::Kind::Garbage, "a message too large to send");
    const std::uint32_t size = static_cast<std::uint32_t>(message.size());
    out_.append(reinterpret_cast<const char*>(&size), sizeof size);
    out_ += message;
}

void Channel::Flush() {
    std::size_t sent = 0;
    while (sent < out_.size()) {
        // send may take only part of the bytes; sent moves on by that much and the rest goes in
        // the next round.
        ssize_t n = ::send(fd_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Dropped before the throw, so a later Flush cannot repeat a frame that may have gone
            // out in part.
            out_.clear();
            Fail(ChannelError::Kind::Closed, "the other side is gone: " + SystemWords(errno));
        }
        sent += static_cast<std::size_t>(n);
    }
    out_.clear();
}

void Channel::ReadExactly(char* data, std::size_t size, std::optional<Clock::time_point> deadline) {
    std::size_t got = 0;
    while (true) {
        // With 4 bytes wanted and 3 buffered, this takes 3, waits for the socket, then takes 1 and
        // leaves the rest in in_ for the next call.
        std::size_t take = std::min(size - got, in_.size() - inAt_);
        std::memcpy(data + got, in_.data() + inAt_, take);
        got += take;
        inAt_ += take;
        if (inAt_ == in_.size()) in_.clear(), inAt_ = 0;
        if (got == size) return;
        FillFromSocket(deadline);
    }
}

void Channel::FillFromSocket(std::optional<Clock::time_point> deadline) {
    while (true) {
        int wait = -1;
        if (deadline) {
            // Rounded up: with 0.4 ms left, a truncated 0 would count as a timeout before the
            // deadline.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0) Fail(ChannelError::Kind::TimedOut, "no answer in time");
            wait = static_cast<int>(std::min<long long>(left, INT32_MAX));
        }
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) Fail(ChannelError::Kind::Closed, "cannot wait for the other side: " + SystemWords(errno));
        if (ready == 0) continue;  // the deadline decides, above
        char chunk[65536];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(ChannelError::Kind::Closed, "cannot read the other side: " + SystemWords(errno));
        if (n == 0) Fail(ChannelError::Kind::Closed, "the other side closed the connection");
        in_.append(chunk, static_cast<std::size_t>(n));
        return;
    }
}

std::string Channel::Receive(std::optional<std::chrono::milliseconds> limit) {
    std::optional<Clock::time_point> deadline;
    // Fixed once, so the limit covers header and body together, however many reads they need.
    if (limit) deadline = Clock::now() + *limit;
    std::uint32_t size = 0;
    ReadExactly(reinterpret_cast<char*>(&size), sizeof size, deadline);
    if (size == 0 || size > kMaxMessage) Fail(ChannelError::Kind::Garbage, "a frame no message can be");
    // Grown as the bytes come, so a length the other side claims but never sends costs
    // no memory.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    std::string message;
    while (message.size() < size) {
        const std::size_t at = message.size();
        // A message of 2.5 MiB grows by 1, 1 and then 0.5 MiB.
        const std::size_t piece = std::min<std::size_t>(size - at, kPiece);
        message.resize(at + piece);
        ReadExactly(message.data() + at, piece, deadline);
    }
    return message;
}

}  // namespace korvel::process
