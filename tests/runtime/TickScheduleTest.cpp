#include "runtime/TickSchedule.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

constexpr int kInterval = 500;

// Runs ticks of workMs each from a start at 0, as the window does: a tick whenever
// the schedule lets one run, until untilMs. Returns the times they began.
std::vector<TickSchedule::Ms> Play(TickSchedule& s, int workMs, TickSchedule::Ms untilMs) {
    std::vector<TickSchedule::Ms> starts;
    for (TickSchedule::Ms now = 0; now < untilMs;) {
        const TickSchedule::Ms delay = s.Delay(now, false);
        if (delay < 0 || now + delay >= untilMs) break;
        now += delay;
        if (!s.Take(now, false)) continue;
        starts.push_back(now);
        now += workMs;
        s.Ran(now);
    }
    return starts;
}

TEST(TickSchedule, shortTicks_keepTheInterval) {
    TickSchedule s;
    s.Start(0, kInterval);
    EXPECT_EQ(Play(s, 10, 2100), (std::vector<TickSchedule::Ms>{500, 1000, 1500, 2000}));
}

// A tick of 550 ms leaves the next due once the input that came meanwhile is in, one
// at a time; one of 2 s leaves one waiting, not the three more it overran.
TEST(TickSchedule, longTicks_leaveOneWaitingNeverAQueue) {
    TickSchedule s;
    s.Start(0, kInterval);
    constexpr TickSchedule::Ms gap = TickSchedule::kAfterTickMs;
    EXPECT_EQ(Play(s, 550, 2200), (std::vector<TickSchedule::Ms>{500, 1050 + gap, 1600 + 2 * gap}));
    TickSchedule t;
    t.Start(0, kInterval);
    ASSERT_TRUE(t.Take(500, false));
    t.Ran(2500);
    EXPECT_EQ(t.Delay(2500, false), gap);
    ASSERT_TRUE(t.Take(2500 + gap, false));
    EXPECT_FALSE(t.Take(2500 + gap, false));  // no second one behind it
    t.Ran(2530);
    EXPECT_EQ(t.Delay(2530, false), 2500 + gap + kInterval - 2530);
}

TEST(TickSchedule, inputBeforeATick_isHandledFirst) {
    TickSchedule s;
    s.Start(0, kInterval);
    s.InputArrived(480);
    EXPECT_FALSE(s.Take(500, false));
    EXPECT_EQ(s.Delay(500, false), 480 + TickSchedule::kInputGraceMs - 500);
    EXPECT_TRUE(s.Take(480 + TickSchedule::kInputGraceMs, false));
}

// Input the window knows is on its way, or keys that never stop, hold a tick back by
// one interval at most.
TEST(TickSchedule, input_holdsATickBackByOneIntervalAtMost) {
    TickSchedule s;
    s.Start(0, kInterval);
    EXPECT_FALSE(s.Take(600, true));
    EXPECT_EQ(s.Delay(600, true), 400);
    EXPECT_EQ(s.Delay(600, false), 0);
    EXPECT_TRUE(s.Take(1000, true));
    s.Ran(1010);
    for (TickSchedule::Ms at = 1400; at < 2000; at += 50) s.InputArrived(at);
    EXPECT_FALSE(s.Take(1900, false));
    EXPECT_TRUE(s.Take(2000, false));
}

TEST(TickSchedule, stoppedOrStartedAgainDuringATick_keepsTheNewState) {
    TickSchedule s;
    s.Start(0, kInterval);
    EXPECT_EQ(s.Delay(0, false), kInterval);
    ASSERT_TRUE(s.Take(500, false));
    EXPECT_EQ(s.Delay(600, false), -1);  // no tick inside a tick
    s.Start(700, kInterval);              // the tick loaded a quest
    s.Ran(710);
    EXPECT_EQ(s.Delay(710, false), 700 + kInterval - 710);
    ASSERT_TRUE(s.Take(1200, false));
    s.Stop();
    s.Ran(1210);
    EXPECT_EQ(s.Delay(1300, false), -1);
    EXPECT_FALSE(s.Take(5000, false));
}

}  // namespace
}  // namespace korvel
