#pragma once
// One end of the stream socket between the front end and the game's process: whole
// messages, each sent as its length and its bytes. A peer that went away, sent a frame
// no message can be, or said nothing within the time given is a ChannelError, never a
// hang or a crash; writes to a closed peer raise no SIGPIPE.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvel::process {

class ChannelError : public std::runtime_error {
public:
    enum class Kind { Closed, TimedOut, Garbage };
    ChannelError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Channel {
public:
    // The largest message either side sends (a page's changes after one event).
    static constexpr std::size_t kMaxMessage = std::size_t(512) << 20;

    // Owns fd, a connected stream socket.
    explicit Channel(int fd) : fd_(fd) {}
    ~Channel();
    Channel(Channel&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), out_(std::move(other.out_)), in_(std::move(other.in_)), inAt_(other.inAt_) {}
    Channel& operator=(Channel&&) = delete;
    Channel(const Channel&) = delete;
    // Both ends of a new socket pair, the descriptors closed on exec.
    static std::pair<Channel, Channel> Pair();

    int fd() const { return fd_; }
    // Hands the descriptor back (the end a child is given).
    int release() { return std::exchange(fd_, -1); }
    void Send(const std::string& message) { Queue(message); Flush(); }
    // Messages held back until the next Flush go in one write, in their order.
    void Queue(const std::string& message);
    void Flush();
    // The next message; with a limit, a ChannelError once that long has passed without one.
    std::string Receive(std::optional<std::chrono::milliseconds> limit = std::nullopt);

private:
    using Clock = std::chrono::steady_clock;
    void ReadExactly(char* data, std::size_t size, std::optional<Clock::time_point> deadline);
    void FillFromSocket(std::optional<Clock::time_point> deadline);
    int fd_;
    std::string out_;
    std::string in_;         // read from the socket, not yet taken
    std::size_t inAt_ = 0;   // where in_ is taken up to
};

}  // namespace korvel::process
