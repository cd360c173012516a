// A long game in the real window: a page never cleared, the menu over it and back.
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

class LongPageWindow : public WindowTest {
protected:
    void StartQuest() {
        const QString quest = questDir_.path() + "/long.pua";
        QFile file(quest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kQuest);
        file.close();
        Start({quest.toStdString()});
        ASSERT_TRUE(ViewText(View()).contains("[next 1]"));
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

    // The keys act while the page has the focus.
    ClickAt(View().mapToGlobal(QPoint(View().width() - 20, View().height() - 20)));
    PressKey(*form, "Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Добро пожаловать"); }, 10000));
    Settle();
    const QPoint resume = LinkCentre(View(), u8"Продолжить игру");
    ASSERT_FALSE(resume.isNull());
    ClickAt(resume);
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("move 300 of"); }, 20000));
    Settle();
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

}  // namespace
}  // namespace korvel::test
