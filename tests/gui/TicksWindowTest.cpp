// Input behind ticks that work longer than the interval between them (550 ms each):
// real input that comes early in a tick is handled once that tick is over, before the
// next one, whatever way it takes (the page's report of a key, a shortcut the page
// hands back, a click the page reports).
#include <spawn.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include "runtime/MenuPage.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/CaseName.h"

extern char** environ;

namespace korvel::test {
namespace {

// From the end of the tick that the input came in to the input handled: the page's
// answer, on a loaded machine. One more tick would take at least another 550 ms.
constexpr int kSlackMs = 300;

class SlowTicks : public InputWindow {
public:
    Player& Game() { return P(); }

protected:
    // Starts xdotool with args from a thread of its own once the next tick has run
    // for a tenth of a second, so that the input comes while the GUI thread works.
    // Returns the time from the end of the tick it came in until done() holds (a
    // negative time when it came between ticks), nothing when it never does.
    std::optional<qint64> EarlyInATick(const QStringList& args, const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> tickEnds;
        std::string ticks = Global("ticks");
        QMetaObject::Connection c = QObject::connect(form.get(), &TForm1::eventHandled, [&] {
            if (Global("ticks") == ticks) return;
            ticks = Global("ticks");
            tickEnds.push_back(clock.elapsed());
        });
        if (!WaitUntil([&] { return !tickEnds.empty(); }, 5000)) return std::nullopt;
        std::atomic<qint64> sentAt{-1};
        std::vector<std::string> argv{"xdotool"};
        for (const QString& a : args) argv.push_back(a.toStdString());
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            std::vector<char*> cargs;
            for (std::string& a : argv) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, cargs.data(), environ) == 0)
                waitpid(pid, nullptr, 0);
            sentAt = clock.elapsed();
        });
        const bool ok = WaitUntil([&] { return sentAt >= 0 && done(); }, 10000);
        const qint64 handledAt = clock.elapsed();
        sender.join();
        QObject::disconnect(c);
        if (!ok) return std::nullopt;
        auto end = std::find_if(tickEnds.begin(), tickEnds.end(), [&](qint64 at) { return at >= sentAt; });
        return handledAt - (end == tickEnds.end() ? handledAt : *end);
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
    const std::optional<qint64> afterTick =
        EarlyInATick(GetParam().xdotool, [&] { return GetParam().done(*this); });
    ASSERT_TRUE(afterTick) << "never handled";
    EXPECT_LT(*afterTick, kSlackMs);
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
