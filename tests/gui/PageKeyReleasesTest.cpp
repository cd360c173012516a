// Releases in the page paired with the view's reports: each runs the key hook once,
// with the focused element of its own report when there is one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/gui/PageKeyReleases.h"
#include "tests/support/window/Application.h"

namespace korvel::test {
namespace {

// "r65" a release that runs the hook, "s121" one that does not, "w9" one the window
// posted itself, "p65:x" the view's report of code 65 with the focused element's class x.
struct PairingCase {
    const char* what;
    std::vector<std::string> steps;
    std::string runs;  // "65:x" per run; "65:-" without a focused element; "*" posted
};

std::string Record(int code, const std::optional<FocusedElement>& focused, bool programMade) {
    return std::to_string(code) + ":" + (focused ? focused->className : "-") + (programMade ? "*" : "") + " ";
}

TEST(PageKeyReleases, reports_pairWithTheirReleases) {
    EnsureApplication();
    const PairingCase cases[] = {
        {"in order", {"r65", "r66", "p65:a", "p66:b"}, "65:a 66:b "},
        {"a release that runs no hook takes its report", {"s121", "r65", "p121:a", "p65:b"}, "65:b "},
        {"a report of no release", {"p65:a"}, ""},
        {"a report that never came", {"r65", "r66", "p66:b"}, "65:- 66:b "},
        {"the page names the key otherwise", {"r191", "p190:f"}, "191:f "},
        {"a report after its release ran", {"r65", "p65:a", "p65:b"}, "65:a "},
        {"a release the window posted", {"r65", "w9", "p65:a", "p9:input1"}, "65:a 9:input1* "},
    };
    for (const PairingCase& c : cases) {
        std::string runs;
        PageKeyReleases keys([&](int code, const std::optional<FocusedElement>& f, bool posted) {
            runs += Record(code, f, posted);
        });
        for (const std::string& step : c.steps) {
            const int code = std::stoi(step.substr(1));
            if (step[0] == 'p')
                keys.Reported(code, {step.substr(step.find(':') + 1), ""});
            else
                keys.Released(code, step[0] != 's', step[0] == 'w');
        }
        EXPECT_EQ(runs, c.runs) << c.what;
        EXPECT_EQ(keys.waiting(), 0u) << c.what;
    }
}

TEST(PageKeyReleases, releaseWithoutReport_runsOutsideAnyFieldAfterAWhile) {
    EnsureApplication();
    std::string runs;
    PageKeyReleases keys([&](int code, const std::optional<FocusedElement>& f, bool posted) {
            runs += Record(code, f, posted);
        });
    keys.Released(38, true);
    Pump(PageKeyReleases::kReportWaitMs / 2);
    EXPECT_EQ(runs, "");
    EXPECT_TRUE(WaitUntil([&] { return !runs.empty(); }, PageKeyReleases::kReportWaitMs * 2));
    EXPECT_EQ(runs, "38:- ");
    keys.Reported(38, {"input1", "late"});
    EXPECT_EQ(runs, "38:- ");
}

}  // namespace
}  // namespace korvel::test
