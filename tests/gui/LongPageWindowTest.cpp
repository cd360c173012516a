// A long game in the real window: a page never cleared, the menu over it and back; and
// the way back for pages that cannot simply be shown again as they were left.
#include <QFile>
#include <cstdlib>

#include "input/LinkDispatch.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

// Every move writes its number and one link onward, below all the moves before it.
const char kQuest[] =
    ":loc\r\n"
    "moves = (moves or 0) + 1\r\n"
    "pln(\"move \" .. moves .. \" of a long game\")\r\n"
    "btn(\"loc\", \"[next \" .. moves .. \"]\")\r\n"
    "pln(\"\")\r\n"
    "endl\r\n";

// A page script that counts the times it ran, in the window around the frame.
const char kScriptedQuest[] =
    ":loc\r\n"
    "pln(\"<script>top.runs = (top.runs || 0) + 1; document.write('run ' + top.runs);</script>\")\r\n"
    "btn(\"loc\", \"[again]\")\r\n"
    "endl\r\n";

// A field with the text the page wrote into it.
const char kFieldQuest[] =
    ":loc\r\n"
    "pln(\"<input id=f value='as written'>\")\r\n"
    "btn(\"loc\", \"[next]\")\r\n"
    "endl\r\n";

class LongPageWindow : public WindowTest {
protected:
    void StartQuest(const char* text = kQuest, const char* shown = "[next 1]") {
        const QString quest = questDir_.path() + "/long.pua";
        QFile file(quest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        Start({quest.toStdString()});
        ASSERT_TRUE(ViewText(View()).contains(shown));
    }
    // Esc, then the menu's link back to the game, with the real keyboard and mouse.
    void MenuAndBack(const char* shownAgain) {
        ClickAt(View().mapToGlobal(QPoint(View().width() - 20, View().height() - 20)));
        PressKey(*form, "Escape");
        ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Добро пожаловать"); }, 10000));
        Settle();
        const QPoint resume = LinkCentre(View(), u8"Продолжить игру");
        ASSERT_FALSE(resume.isNull());
        ClickAt(resume);
        ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(shownAgain); }, 20000));
        Settle();
    }
    int Moves() { return std::atoi(Global("moves").c_str()); }
    // The frame's last pixel row is on screen.
    bool AtEnd() {
        return InFrame(View(), "return win.scrollY + win.innerHeight >= doc.documentElement.scrollHeight - 1;")
            .toBool();
    }
    int LiveLinks() { return InFrame(View(), "return doc.links.length;").toInt(); }
};

TEST_F(LongPageWindow, afterTheMenuOverALongPage_oldLinksStayDeadAndTheNewOneMovesOn) {
    StartQuest();
    for (int i = 0; i < 299; ++i) WebBrowser10BeforeNavigate2(P(), "loc");
    Settle();
    ASSERT_EQ(Moves(), 300);
    ASSERT_TRUE(AtEnd());

    MenuAndBack("move 300 of");
    EXPECT_EQ(LiveLinks(), 1);
    // The page is back where the player left it, and the keys act on it.
    EXPECT_TRUE(AtEnd());
    Screenshot(*form, "long-page-continued");
    PressKey(*form, "Home");
    ASSERT_TRUE(WaitUntil([&] { return InFrame(View(), "return win.scrollY;").toInt() == 0; }, 5000));
    PressKey(*form, "End");
    ASSERT_TRUE(WaitUntil([&] { return AtEnd(); }, 5000));
    Settle();

    // The last move but one is on screen, its link switched off.
    const QPoint old = LinkCentre(View(), "[next 299]");
    ASSERT_FALSE(old.isNull());
    ClickAt(old);
    Pump(400);
    Settle();
    EXPECT_EQ(Moves(), 300);
    EXPECT_FALSE(ViewText(View()).contains("move 301"));

    const QPoint next = LinkCentre(View(), "[next 300]");
    ASSERT_FALSE(next.isNull());
    ClickAt(next);
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("move 301 of"); }, 10000));
    Settle();
    Screenshot(*form, "long-page-moved-on");
    EXPECT_EQ(Moves(), 301);
    EXPECT_EQ(LiveLinks(), 1);
    EXPECT_TRUE(AtEnd());
    EXPECT_EQ(InFrame(View(), "return doc.links[0].textContent;").toString(), "[next 301]");
}


// Written anew, a page's scripts run again: such a page is not shown again as it was.
TEST_F(LongPageWindow, afterTheMenuOverAPageWithAScript_theScriptRunsAgain) {
    StartQuest(kScriptedQuest, "run 1");
    MenuAndBack("[again]");
    EXPECT_TRUE(ViewText(View()).contains("run 2")) << ViewText(View()).toStdString();
    const QPoint again = LinkCentre(View(), "[again]");
    ASSERT_FALSE(again.isNull());
    ClickAt(again);
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("run 3"); }, 10000));
}

// The player's typing is not part of the page the host writes back.
TEST_F(LongPageWindow, afterTheMenu_aFieldHoldsWhatThePageWroteIntoIt) {
    StartQuest(kFieldQuest, "[next]");
    InFrame(View(), "const f = doc.getElementById('f'); f.value = 'typed'; f.focus(); return true;");
    MenuAndBack("[next]");
    Screenshot(*form, "field-after-menu");
    EXPECT_EQ(InFrame(View(), "return doc.getElementById('f').value;").toString(), "as written");
    EXPECT_EQ(InFrame(View(), "return doc.activeElement === doc.body;").toBool(), true);
    const QPoint next = LinkCentre(View(), "[next]");
    ASSERT_FALSE(next.isNull());
    ClickAt(next);
    ASSERT_TRUE(WaitUntil([&] { return InFrame(View(), "return doc.querySelectorAll('input').length;").toInt() == 2; },
                          10000));
}

}  // namespace
}  // namespace korvel::test
