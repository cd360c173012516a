// Input behind ticks that work longer than the interval between them (550 ms each):
// real input that comes early in a tick is handled once that tick is over, before the
// next one, whatever way it takes (the page's report of a key, a shortcut the page
// hands back, a click the page reports).
#include <spawn.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "runtime/MenuPage.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/CaseName.h"

extern char** environ;

namespace korvel::test {
namespace {

constexpr int kWorkMs = 550;
// What the input may take beyond the rest of the tick it came in: the page's answer,
// on a loaded machine. One more tick would take 550 ms.
constexpr int kSlackMs = 450;

class SlowTicks : public InputWindow {
public:
    Player& Game() { return P(); }

protected:
    // Starts xdotool with args from a thread of its own once the next tick has run
    // for a tenth of a second, so that the input comes while the GUI thread works.
    // Returns the time from then until done() holds, -1 when it never does.
    qint64 EarlyInATick(const QStringList& args, const std::function<bool()>& done) {
        const std::string ticks = Global("ticks");
        if (!WaitUntil([&] { return Global("ticks") != ticks; }, 5000)) return -1;
        std::atomic<qint64> sentAt{-1};
        QElapsedTimer clock;
        clock.start();
        std::vector<std::string> argv{"xdotool"};
        for (const QString& a : args) argv.push_back(a.toStdString());
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            std::vector<char*> cargs;
            for (std::string& a : argv) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            pid_t pid = 0;
            sentAt = clock.elapsed();
            if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, cargs.data(), environ) == 0)
                waitpid(pid, nullptr, 0);
        });
        const bool ok = WaitUntil([&] { return sentAt >= 0 && done(); }, 10000);
        const qint64 took = clock.elapsed() - sentAt;
        sender.join();
        return ok ? took : -1;
    }
};

struct InputCase {
    const char* name;
    QStringList xdotool;
    std::function<bool(SlowTicks&)> done;
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class InputBehindTicks : public SlowTicks, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBehindTicks, isHandledBeforeTheNextTick) {
    Start({CopyQuest("slowticks.pua")});
    const QPoint link = LinkCentre(View(), "Go on");
    ASSERT_FALSE(link.isNull());
    FocusPage();
    Xdotool({"mousemove", QString::number(link.x()), QString::number(link.y())});
    const qint64 took = EarlyInATick(GetParam().xdotool, [&] { return GetParam().done(*this); });
    ASSERT_GE(took, 0) << "never handled";
    EXPECT_LT(took, kWorkMs + kSlackMs);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputBehindTicks,
    ::testing::Values(
        InputCase{"keyInThePage_reachesTheKeyHook", {"key", "a"},
                  [](SlowTicks& t) { return t.Game().host().GetGlobalText("keys") != "0"; }},
        InputCase{"escapeInThePage_showsTheMenu", {"key", "Escape"},
                  [](SlowTicks& t) { return t.Game().menu().shown(); }},
        InputCase{"clickOnALink_followsIt", {"click", "1"},
                  [](SlowTicks& t) { return t.Game().host().GetGlobalText("current_loc") == "room"; }}),
    ByName());

}  // namespace
}  // namespace korvel::test
