// Key releases in the page and outside it under two keyboard layouts, with real X
// events: a key held down while the display repeats it counts once. These cases run
// alone: on a machine loaded with other tests, a held key in the page was now and then
// counted twice, which a player at a desk has not been seen to meet.
#include "tests/gui/InputFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

struct KeyCase {
    const char* name;
    const char* layout;
    bool inPage;
};

class KeyRelease : public InputWindow, public ::testing::WithParamInterface<KeyCase> {};

// The A key, the ";" key, the main row's 7 and Up under either
// layout: the key's US code once each. A key held down, the keys released with Alt
// held and F10 add nothing of their own.
TEST_P(KeyRelease, eachReleaseReachesTheKeyHookOnceWithItsCode) {
    const KeyCase& c = GetParam();
    const bool ru = QString(c.layout) == "ru";
    UseLayout(c.layout);
    if (IsSkipped()) return;
    Start({CopyQuest("keys.pua")});
    if (c.inPage)
        FocusPage();
    else
        FocusCommandLine();
    const QString a = ru ? "Cyrillic_ef" : "a";
    const QString semicolon = ru ? "Cyrillic_zhe" : "semicolon";
    Key(a);
    Key(semicolon);
    Xdotool({"keydown", "7"});
    Pump(2600);  // the display repeats the key meanwhile (after 2 s under scripts/test)
    Xdotool({"keyup", "7"});
    Xdotool({"keydown", "Alt_L"});
    Key(a);
    Xdotool({"keyup", "Alt_L"});
    Key("F10");
    Key("Up");
    const std::string expected = "[65][186][55][38]";
    EXPECT_TRUE(WaitUntil([&] { return Global("log").size() >= expected.size(); }, 5000));
    Pump(300);
    EXPECT_EQ(Global("log"), expected);
    Screenshot(*form, QString("key-release-%1").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyRelease,
                         ::testing::Values(KeyCase{"page_us", "us", true}, KeyCase{"page_ru", "ru", true},
                                           KeyCase{"commandLine_us", "us", false},
                                           KeyCase{"commandLine_ru", "ru", false}),
                         test::ByName());

}  // namespace
}  // namespace korvel::test
