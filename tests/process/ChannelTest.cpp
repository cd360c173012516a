// The channel carries whole messages in order, and a peer that dies, stays silent or
// sends what no frame can be gives an error at once, not a hang.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "app/process/Channel.h"

namespace korvel::process {
namespace {

using namespace std::chrono_literals;

TEST(Channel, messages_arriveWholeAndInOrder_evenBeyondTheSocketsBuffer) {
    auto ends = Channel::Pair();
    Channel& a = ends.first;
    Channel& b = ends.second;
    const std::string big(8 << 20, 'x');
    // The sender needs its own thread: 8 MiB do not fit in the socket's buffer, so sending would
    // wait for a reader that this same thread has yet to become.
    std::thread sender([&a] {
        a.Queue("one");
        // The explicit length keeps the leading null, which would otherwise end the string at
        // once.
        a.Queue(std::string("\0two", 4));
        a.Flush();
        a.Send(std::string(8 << 20, 'x'));
    });
    EXPECT_EQ(b.Receive(1s), "one");
    EXPECT_EQ(b.Receive(1s), std::string("\0two", 4));
    EXPECT_EQ(b.Receive(5s), big);
    sender.join();
}

TEST(Channel, badPeer_givesItsError) {
    struct Case { const char* name; std::string sent; bool close; ChannelError::Kind kind; };
    // A frame starts with four bytes of length. Read from the low byte up, 10 00 00 00 announces
    // 16 bytes, of which three follow, so the reader is left waiting inside the frame. A length of
    // zero or of all ones is refused from the header alone.
    const Case cases[] = {
        {"closed", "", true, ChannelError::Kind::Closed},
        {"closed inside a frame", std::string("\x10\0\0\0abc", 7), true, ChannelError::Kind::Closed},
        {"silent", "", false, ChannelError::Kind::TimedOut},
        {"silent inside a frame", std::string("\x10\0\0\0abc", 7), false, ChannelError::Kind::TimedOut},
        {"a frame of no length", std::string("\0\0\0\0", 4), false, ChannelError::Kind::Garbage},
        {"a frame beyond any message", std::string("\xff\xff\xff\xff", 4), false, ChannelError::Kind::Garbage},
    };
    for (const Case& c : cases) {
        auto [a, b] = Channel::Pair();
        if (!c.sent.empty()) {
            // Goes to the socket directly, since Send would put a proper frame around the bytes.
            ASSERT_EQ(::send(a.fd(), c.sent.data(), c.sent.size(), 0), ssize_t(c.sent.size()));
        }
        if (c.close) {
            // Takes the descriptor over and closes it at the end of the block. In the other cases
            // a stays open, so that silence is not mistaken for a closed end.
            Channel gone(a.release());
        }
        auto started = std::chrono::steady_clock::now();
        try {
            b.Receive(100ms);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ChannelError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << c.name;
    }
}

TEST(Channel, sendToAClosedPeer_isAnErrorNotASignal) {
    auto [a, b] = Channel::Pair();
    { Channel gone(b.release()); }
    // Writing to a socket whose peer has gone raises SIGPIPE by default, which would end the whole
    // test program instead of failing here.
    EXPECT_THROW(a.Send("hello"), ChannelError);
}

}  // namespace
}  // namespace korvel::process
