// Right-button strokes read as direction letters, and what the quest gets at the
// release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/Gestures.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// Feeds presses and cursor positions to a GestureTracker and compares the letters it gives, then
// lets GestureEnd hand such letters to a loaded quest. A press sets an anchor, moves are measured
// against that anchor, and taking the trail leaves the tracker idle. The release tests read their
// result from a log the quest itself writes, so the published value and the run of the hook are
// checked together.
struct StrokeCase {
    const char* name;
    bool pressed;                     // the stroke starts with a press at (100, 100)
    std::vector<ScreenPoint> moves;   // cursor positions after the press
    std::string letters;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class Strokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(Strokes, moves_giveTheirDirectionLetters) {
    const StrokeCase& c = GetParam();
    GestureTracker tracker;
    if (c.pressed) tracker.GestureStart({100, 100});
    for (ScreenPoint p : c.moves) tracker.GestureMove(p);
    EXPECT_EQ(tracker.TakeTrail(), c.letters);
    EXPECT_FALSE(tracker.active());
    EXPECT_EQ(tracker.trail(), "");
}

// Each step is 31 to the right, enough to count alone. The row runs 100, 101, 99, 100 and so on,
// so no step ends on the row of the step before, and the repeated R must still appear once.
std::vector<ScreenPoint> LongStrokeRight() {
    std::vector<ScreenPoint> moves;
    for (int i = 1; i <= 50; ++i) moves.push_back({100 + 31 * i, 100 + (i % 3) - 1});
    return moves;
}

// A letter needs 30 in one direction: (129, 129) is 29 both ways and gives nothing, and since the
// anchor stays, (130, 129) then gives R. Equal distances count as across, so 40 by 40 is R and 40
// by 41 is D. A move on the anchor's own row gives nothing, however long.
INSTANTIATE_TEST_SUITE_P(
    Gestures, Strokes,
    ::testing::Values(
        StrokeCase{"clickWithoutMovement", true, {}, ""},
        StrokeCase{"under30BothWays", true, {{129, 129}}, ""},
        StrokeCase{"30AcrossFromTheSameAnchor", true, {{129, 129}, {130, 129}}, "R"},
        StrokeCase{"30Up", true, {{110, 70}}, "U"},
        StrokeCase{"30Left", true, {{70, 90}}, "L"},
        StrokeCase{"smallMovesAddUp", true, {{110, 105}, {120, 110}, {129, 115}, {131, 118}}, "R"},
        StrokeCase{"asFarAcrossAsDownIsAcross", true, {{140, 140}}, "R"},
        StrokeCase{"asFarLeftAsUpIsLeft", true, {{60, 60}}, "L"},
        StrokeCase{"oneMoreDownIsDown", true, {{140, 141}}, "D"},
        StrokeCase{"sameRowRecordsNothing", true, {{200, 100}, {300, 100}}, ""},
        StrokeCase{"leavingTheRowCountsAcross", true, {{200, 100}, {300, 101}}, "R"},
        StrokeCase{"rightDownRight", true, {{140, 100 + 1}, {140, 140}, {180, 141}}, "RDR"},
        StrokeCase{"longStrokeRight", true, LongStrokeRight(), "R"},
        StrokeCase{"downUpDown", true, {{100, 140}, {100, 100}, {101, 60}, {101, 100}}, "DUD"},
        StrokeCase{"movesWithoutTheButton", false, {{200, 200}, {300, 100}, {0, 0}}, ""}),
    test::ByName());

TEST(GestureTracker, pressAfterAStroke_startsFromTheNewPointWithTheTrailKept) {
    GestureTracker tracker;
    tracker.GestureStart({0, 0});
    tracker.GestureMove({40, 1});
    tracker.GestureStart({500, 500});
    tracker.GestureMove({530, 501});  // from the old anchor this would be far down
    tracker.GestureMove({531, 540});
    // The first stroke gives R. After the second press, 30 across is R again and adds nothing to
    // the trail, and the 39 down from there adds D.
    EXPECT_EQ(tracker.TakeTrail(), "RD");
}

class GestureRelease : public test::RuntimeTest {
protected:
    GestureRelease() {
        // The first location sets log to an empty string because the hook appends to it, and Lua
        // cannot concatenate nil.
        LoadQuest("mouse.pua",
                  "log = ''\nendl\n:mouseloc\nlog = log .. '{' .. mouse_event .. '}'\nendl\n");
    }
    std::string Log() { return player_.host().GetGlobalText("log"); }
    GestureTracker tracker_;
};

TEST_F(GestureRelease, release_publishesTheLettersAndRunsTheMouseHook) {
    tracker_.GestureStart({10, 10});
    tracker_.GestureMove({50, 12});
    tracker_.GestureMove({52, 60});
    GestureEnd(player_, tracker_);
    EXPECT_EQ(player_.host().GetGlobalText("mouse_event"), "RD");
    // A release without a press, and a click: the empty string, the hook all the same.
    GestureEnd(player_, tracker_);
    tracker_.GestureStart({10, 10});
    GestureEnd(player_, tracker_);
    EXPECT_EQ(Log(), "{RD}{}{}");
    tracker_.GestureMove({500, 500});
    EXPECT_EQ(tracker_.trail(), "") << "idle after the release";
}

}  // namespace
}  // namespace korvel
