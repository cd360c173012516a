// Playing the fixture quest in the real window with the real mouse and keyboard.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QtEndian>
#include <QTimer>

#include "page/PageDocument.h"
#include "runtime/GameTimer.h"
#include "runtime/MenuPage.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

// Plays quests in the real window and compares what the view shows with the page HTML and the
// script variables behind it. A test opens the window with Start, on the intro page or on a quest,
// and then sends clicks and key presses. Where a change is due it waits for that change with a
// time limit; where nothing should happen it lets events run for a fixed time and compares the
// page with a copy taken before. ClickLink joins finding, clicking and waiting for links, and
// Settle comes before the next click or picture.
class PlayWindow : public WindowTest {
protected:
    void StartWalk() {
        Start({CopyWalkQuest()});
        ASSERT_TRUE(ViewText(View()).contains(u8"Прихожая"));
    }
    // Clicks the link whose text holds text with the real mouse; waits until the
    // page text holds expected (or a moment passes when expected is empty).
    bool ClickLink(const QString& text, const QString& expected) {
        QPoint at = LinkCentre(View(), text);
        // A text that is not found fails at once instead of using up the five seconds of the wait
        // below.
        if (at.isNull()) return false;
        ClickAt(at);
        if (expected.isEmpty()) {
            // Nothing can be waited for here, so an unwanted reaction gets 400 ms to show itself.
            // True then means that the click was made, not that it did anything.
            Pump(400);
            Settle();
            return true;
        }
        // A text already on the page ends this wait at once, so expected has to be new to the page
        // if it is to prove that the click worked.
        bool ok = WaitUntil([&] { return ViewText(View()).contains(expected); }, 5000);
        Settle();
        return ok;
    }
    QString PageHtml() { return QString::fromStdString(P().page().innerHtml()); }
};

TEST_F(PlayWindow, clickingRenderedLinks_movesOnAndLeavesOldLinksDead) {
    StartWalk();
    Screenshot(*form, "walk-before-move");
    ASSERT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
    Screenshot(*form, "walk-after-move");
    EXPECT_EQ(Global("current_loc"), "hall");
    EXPECT_EQ(Global("moves"), "1");
    // The hall writes below the hall's entry page, whose links are now plain text.
    EXPECT_EQ(InFrame(View(), "return doc.links.length;").toInt(), 1);
    std::string before = P().page().innerHtml();
    // The old text must still be found for the click to be made, though it is no longer a link;
    // the unchanged page and move count then show that it is dead.
    ASSERT_TRUE(ClickLink(u8"Постоять", ""));
    EXPECT_EQ(P().page().innerHtml(), before);
    EXPECT_EQ(Global("moves"), "1");
    EXPECT_TRUE(form->isVisible());
    ASSERT_TRUE(ClickLink(u8"Вернуться", u8"Ходов: 2"));
    EXPECT_EQ(Global("current_loc"), "start");
    // The count shown goes from 2 to 12, so the same words that did nothing in the hall act again
    // on the page just written.
    ASSERT_TRUE(ClickLink(u8"Постоять", u8"Ходов: 12"));
}

TEST_F(PlayWindow, escape_showsIntroOverGameOnceAndContinueRestoresIt) {
    StartWalk();
    ASSERT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
    // The keys act while the page has the focus.
    ClickAt(View().mapToGlobal(QPoint(View().width() - 20, View().height() - 20)));
    PressKey(*form, "Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Добро пожаловать"); }, 5000));
    Settle();
    Screenshot(*form, "menu-over-game");
    // While the menu shows, the game's page is kept here with its links, among them the way back
    // to the start, and the quest's timer goes on running.
    std::string saved = P().menu().savedPage();
    EXPECT_NE(saved.find("href=\"start\""), std::string::npos);
    EXPECT_TRUE(P().timer().running());
    std::string menu = P().page().innerHtml();
    // Escape over the open menu must not save again: that would put the menu's own page in place
    // of the game's and leave nothing to continue.
    PressKey(*form, "Escape");
    Pump(300);
    EXPECT_EQ(P().menu().savedPage(), saved);
    EXPECT_EQ(P().page().innerHtml(), menu);
    ASSERT_TRUE(ClickLink(u8"Продолжить игру", u8"Большой зал"));
    EXPECT_TRUE(P().menu().savedPage().empty());
    EXPECT_TRUE(ViewText(View()).contains(u8"Прихожая"));
    // The restored link has to work, not just show: it makes the second move of this game.
    ASSERT_TRUE(ClickLink(u8"Вернуться", u8"Ходов: 2"));
}

TEST_F(PlayWindow, ctrlR_beforeQuestDoesNothingAndAfterOneRestartsIt) {
    Start();
    std::string intro = P().page().innerHtml();
    PressKey(*form, "ctrl+r");
    Pump(300);
    EXPECT_EQ(P().page().innerHtml(), intro);
    EXPECT_EQ(form->windowTitle(), "Korvel GUI");

    P().LoadQuestFile(CopyWalkQuest());
    Settle();
    ASSERT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
    PressKey(*form, "ctrl+r");
    // The hall's text going away is the sign of the restart. The first room's text stays on the
    // page after the move to the hall, so waiting for that would end at once.
    ASSERT_TRUE(WaitUntil([&] { return !ViewText(View()).contains(u8"Большой зал"); }, 5000));
    Settle();
    EXPECT_EQ(Global("moves"), "0");
    EXPECT_TRUE(ViewText(View()).contains(u8"Ходов: 0"));
}

// The quest's finalizer keeps the window's events going for a second while Ctrl+R
// closes its interpreter, so the second Ctrl+R arrives during the close: it restarts
// the quest once the close is over.
TEST_F(PlayWindow, ctrlRWhileTheInterpreterCloses_restartsAgainAfterTheClose) {
    const QString quest = questDir_.path() + "/gc.pua";
    QFile file(quest);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each run leaves a line in runs.txt, which outlives the interpreter. The global held keeps
    // its object alive until the interpreter closes, so the finalizer runs during the close.
    file.write("local runs = io.open('runs.txt', 'a') runs:write('run\\n') runs:close()\r\n"
               "held = newproxy(true)\r\n"
               "getmetatable(held).__gc = function()\r\n"
               "  local t = os.clock() while os.clock() - t < 1 do main.process() end\r\n"
               "end\r\n"
               "pln('Playing')\r\nendl\r\n");
    // Closing writes out what QFile still buffers, before the program reads the quest.
    file.close();
    Start({quest.toStdString()});
    ASSERT_TRUE(ViewText(View()).contains("Playing"));
    ClickAt(View().mapToGlobal(QPoint(View().width() - 20, View().height() - 20)));
    PressKey(*form, "ctrl+r");
    PressKey(*form, "ctrl+r");
    QFile runs(questDir_.path() + "/runs.txt");
    // Each run adds the four bytes of "run\n", so the first start and two restarts make 12.
    EXPECT_TRUE(WaitUntil([&] { return runs.size() == 12; }, 10000)) << runs.size();  // three runs
    Settle();
    EXPECT_TRUE(ViewText(View()).contains("Playing"));
    EXPECT_TRUE(P().host().exists());
}

TEST_F(PlayWindow, ctrlO_loadsTheFileChosenInTheDialogAndCancelChangesNothing) {
    Start();
    std::string quest = CopyWalkQuest();
    std::string intro = P().page().innerHtml();
    // The answer is set up before the key press that opens the dialog.
    AnswerNextDialog([](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->reject(); });
    PressKey(*form, "ctrl+o");
    Pump(500);
    EXPECT_EQ(P().page().innerHtml(), intro);

    QStringList filters;
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // A failed assertion leaves just this lambda, not the test; the wait for the quest's text
        // below then fails as well.
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        // Typed into the name field, as a player would.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(quest));
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(files, "accept");
    });
    PressKey(*form, "ctrl+o");
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Прихожая"); }, 5000));
    EXPECT_EQ(filters, (QStringList{u8"Korvel квест (*.pua)", u8"Сохранение (*.sav)"}));
    EXPECT_EQ(P().quest().path(), quest);
    EXPECT_TRUE(form->windowTitle().contains("walk.pua"));
    Settle();
    // The view now resolves the quest's own images against its folder.
    EXPECT_TRUE(WaitUntil([&] {
        // A broken image also counts as complete, but with a natural width of 0, so 64 shows that
        // the picture was really loaded. The -1 stands for a page or image not ready yet.
        return InFrame(View(), "var i = doc && doc.getElementById('door'); return i && i.complete ? i.naturalWidth : -1;")
                   .toInt() == 64;
    }, 5000));
    ASSERT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
}

TEST_F(PlayWindow, ctrlX_closesTheWindowAndWritesTheStateFile) {
    Start();
    // Taken while the window is still open, to compare with what closing it writes.
    QRect bounds = form->frameGeometry();
    PressKey(*form, "ctrl+x");
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 3000));
    QFile state(QString::fromStdString(ProgramDir() + "state.stat"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    QByteArray data = state.readAll();
    ASSERT_EQ(data.size(), 16);
    // Reads the i-th of four little-endian 32-bit numbers: at(2), the width, comes from bytes 8 to
    // 11. The size check above keeps all four reads inside the data.
    auto at = [&](int i) { return qFromLittleEndian<qint32>(data.constData() + 4 * i); };
    EXPECT_EQ(at(0), bounds.top());
    EXPECT_EQ(at(1), bounds.left());
    EXPECT_EQ(at(2), bounds.width());
    EXPECT_EQ(at(3), bounds.height());
}

}  // namespace
}  // namespace korvel::test
