// The front end's side against a game's process that the test plays itself: requests
// are served by the front end's shell while the call waits, notices reach the shell,
// and a process that dies, stays silent or sends garbage fails the call it was in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/process/GameClient.h"
#include "tests/support/FakeShell.h"

namespace korvel::process {
namespace {

using namespace std::chrono_literals;

// Keeps the page changes and notes in the order they came; the field to focus is a fixed answer.
class RecordingPresenter final : public ClientPresenter {
public:
    void ShowPageChanges(const PageChanges& changes) override { pages.push_back(changes); }
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    std::optional<FocusedElement> FocusNewField() override { return FocusedElement{"field", ""}; }
    void ShowNote(const std::string& line) override { notes.push_back(line); }
    std::vector<PageChanges> pages;
    std::vector<std::string> notes;
};

// Starts a message with its kind; the caller chains the fields in the order the receiver reads
// them and ends with bytes().
WireWriter Up_(Up kind) { return WireWriter(static_cast<std::uint8_t>(kind)); }

// A game's process played by the test: peer gets its end of the channel.
class FakeProcess {
public:
    // The peer runs on a thread of its own because a client's call blocks until the answer comes.
    // Its end of the channel belongs to the thread's function and closes when peer returns, which
    // is how the case "dies" ends the connection.
    explicit FakeProcess(std::function<void(Channel&)> peer) {
        auto [mine, theirs] = Channel::Pair();
        client_end_.emplace(std::move(mine));
        thread_ = std::thread([peer = std::move(peer), end = std::move(theirs)]() mutable {
            try {
                peer(end);
            } catch (const ChannelError&) {
                // the client went first
            }
        });
    }
    // The client has to be gone before this runs: closing its end wakes a peer still in Receive,
    // where otherwise the join would wait for that Receive to time out.
    ~FakeProcess() { thread_.join(); }
    // Good for one call, as the channel is moved out.
    Channel take() { return std::move(*client_end_); }

private:
    std::optional<Channel> client_end_;
    std::thread thread_;
};

TEST(GameClient, call_servesTheGamesRequestsAndNoticesBeforeItsDone) {
    std::string answerSeen;
    FakeProcess process([&](Channel& end) {
        const std::string message = end.Receive(1s);
        WireReader call(message);
        // On any other call the peer leaves without a Done, so the client's call fails instead of
        // passing unnoticed.
        if (call.kind() != static_cast<std::uint8_t>(Call::FollowLink) || call.Text() != "go") return;
        // The notices are queued and go out ahead of the request sent below, so the client has to
        // deal with them before it can answer.
        end.Queue(Up_(Up::Caption).Text("Hall").bytes());
        end.Queue(Up_(Up::StartTimer).Int(250).bytes());
        WireWriter page = Up_(Up::PageChanges);
        // Five bytes, among them a null and one above 7F, to show that page text crosses
        // unchanged.
        Write(page, PageChanges{{{PageOp::Kind::Write, std::string("<p>\0\xe0", 5), 0}}, "/q/", false});
        end.Queue(page.bytes());
        // The fields are title, prompt and default, in that order. The default differs from the
        // shell's answer, so Alice coming back proves that the shell was asked.
        end.Send(Up_(Up::InputBox).Text("Name").Text("Your name?").Text("nobody").bytes());
        const std::string reply = end.Receive(1s);
        WireReader answer(reply);
        answerSeen = answer.Text();
        end.Send(Up_(Up::Done).bytes());
        end.Receive(1s);  // the client's end closes
    });
    test::FakeShell shell;
    // Put in beforehand, because the request is served inside FollowLink, while this thread is
    // waiting.
    shell.inputAnswers.push_back("Alice");
    RecordingPresenter presenter;
    {
        GameClient client(shell, presenter, process.take(), 1s);
        client.FollowLink("go");
        EXPECT_EQ(shell.Caption(), "Hall");
        EXPECT_EQ(shell.timerStarts, std::vector<int>{250});
        ASSERT_EQ(presenter.pages.size(), 1u);
        EXPECT_EQ(presenter.pages[0].ops.at(0).text, std::string("<p>\0\xe0", 5));
        ASSERT_EQ(shell.inputRequests.size(), 1u);
        EXPECT_EQ(shell.inputRequests[0].prompt, "Your name?");
    }
    // Written on the peer's thread before it sends Done, and read here after FollowLink has
    // returned on that Done.
    EXPECT_EQ(answerSeen, "Alice");
}

TEST(GameClient, failingProcess_failsTheCallNamingIt_andEveryCallAfter) {
    struct Case {
        const char* name;
        std::function<void(Channel&)> peer;
        GameProcessError::Kind kind;
    };
    // Each peer takes the call first, so the failure falls inside it. The closing Receive of 5 s
    // holds the channel open well past the client's limit of 200 ms; without it the last two could
    // end as a closed channel rather than garbage. The Done in the last case has four bytes left
    // over after its kind.
    const Case cases[] = {
        {"dies", [](Channel& end) { end.Receive(1s); }, GameProcessError::Kind::Ended},
        {"stays silent", [](Channel& end) { end.Receive(1s), end.Receive(5s); }, GameProcessError::Kind::TimedOut},
        {"sends a message of no known kind", [](Channel& end) { end.Receive(1s), end.Send("\xee"), end.Receive(5s); },
         GameProcessError::Kind::Garbage},
        {"sends a Done too long", [](Channel& end) { end.Receive(1s), end.Send(Up_(Up::Done).U32(1).bytes()), end.Receive(5s); },
         GameProcessError::Kind::Garbage},
    };
    for (const Case& c : cases) {
        FakeProcess process(c.peer);
        test::FakeShell shell;
        RecordingPresenter presenter;
        // Declared after the process, so it is destroyed first and releases a peer that is still
        // waiting.
        GameClient client(shell, presenter, process.take(), 200ms);
        try {
            client.FollowLink("go");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const GameProcessError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            EXPECT_EQ(e.call(), "FollowLink") << c.name;
            EXPECT_NE(std::string(e.what()).find("FollowLink"), std::string::npos) << e.what();
        }
        auto started = std::chrono::steady_clock::now();
        // A client that has failed once stays failed. The bound of 50 ms is below its own limit of
        // 200 ms, so the second call cannot have waited for the process again.
        EXPECT_THROW(client.Tick(), GameProcessError) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 50ms) << c.name;
    }
}

}  // namespace
}  // namespace korvel::process
