// What a quest's page scripts cannot do to the player, in the real window: lead a
// real click on a link somewhere the host did not write, wake a link the host switched
// off, keep the view hung or gone, lose the player's click while busy,
// or keep the player behind their dialogs.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "runtime/ScriptHost.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

// A link is written as the host writes it; the quest's Lua writes the marker file only
// when a click ran code that the page's scripts chose.
const char kQuestHead[] =
    "function writeMarker() local f = io.open(MARKER, 'w') f:write('ran') f:close() end\r\n"
    ":start\r\n"
    "cls()\r\n"
    "pln('<p style=\"font-size:30px\"><a id=\"busy\" href=\"busy\">busy</a> <a id=\"flood\" href=\"flood\">flood</a>"
    " <a id=\"stay\" href=\"stay\">stay</a> <a id=\"dialogs\" href=\"dialogs\">dialogs</a></p>')\r\n"
    "pln('<p><a id=\"go\" href=\"next\" style=\"font-size:30px\">go</a></p>')\r\n"
    "pln('<p><a id=\"trap\" href=\"start\" style=\"font-size:30px\">trap</a></p>')\r\n"
    "pln('<p><a id=\"hang\" href=\"hang\" style=\"font-size:30px\">hang</a></p>')\r\n"
    // On the press of a real click, the link's href becomes code of the page's choosing;
    // a switched-off link gets an href back.
    "pln('<script>document.getElementById(\"go\").addEventListener(\"mousedown\", function () {"
    " this.setAttribute(\"href\", \":writeMarker()\"); }, true);"
    " setInterval(function () { var t = document.getElementById(\"trap\");"
    " if (t && !t.hasAttribute(\"href\")) t.setAttribute(\"href\", \":writeMarker()\"); }, 50);</script>')\r\n"
    "endl\r\n"
    ":next\r\n"
    "pln('<p id=\"arrived\">arrived next</p>')\r\n"
    "endl\r\n"
    ":hang\r\n"
    "cls()\r\n"
    "pln('<p>stuck here</p><script>document.title = \"ran\"; while (true) {}</script>')\r\n"
    "endl\r\n"
    // Each kind of dialog in turn, twenty of them, then one more page of them.
    ":dialogs\r\n"
    "cls()\r\n"
    "pln('<p><a id=\"again\" href=\"dialogs\" style=\"font-size:30px\">again</a></p>"
    "<script>var kinds = [alert, confirm, prompt]; var answers = [];"
    " for (var i = 0; i < 20; i++) answers.push(String(kinds[i % 3].call(window, \"number \" + i)));"
    " document.body.setAttribute(\"data-answers\", answers.join(\",\"));</script>')\r\n"
    "endl\r\n"
    // From the pointer's first move over it, every task of the page's takes BUSY_MS, while
    // the quest goes on writing into the page.
    ":busy\r\n"
    "cls()\r\n"
    "pln('<p><a id=\"out\" href=\"next\" style=\"font-size:30px\">out</a></p>"
    "<script>document.addEventListener(\"mousemove\", function () { setInterval(function () {"
    " var t = Date.now(); while (Date.now() - t < ' .. BUSY_MS .. ') {} }, 10); }, {once: true});</script>')\r\n"
    "ontimer = 'tick'\r\n"
    "endl\r\n"
    ":tick\r\n"
    "p('.')\r\n"
    "endl\r\n"
    ":flood\r\n"
    "cls()\r\n"
    "pln('<script>var n = 0; while (true) alert(\"box \" + (++n));</script>')\r\n"
    "endl\r\n"
    // A page that asks to stay, in its frame, in the shell and in a frame of its own; then
    // it opens its document again and asks first, before the view's own listeners.
    ":stay\r\n"
    "cls()\r\n"
    "pln('<p>stay</p><iframe id=\"inner\"></iframe>"
    "<script>function stay(e) { e.preventDefault(); e.returnValue = \"stay\"; return \"stay\"; }"
    " window.onbeforeunload = stay; window.addEventListener(\"beforeunload\", stay);"
    " parent.addEventListener(\"beforeunload\", stay);"
    " document.getElementById(\"inner\").contentWindow.onbeforeunload = stay;"
    " setTimeout(function () { document.open(); window.addEventListener(\"beforeunload\", stay, true);"
    " document.write(\"<p style=font-size:30px>stay reopened</p>\"); }, 300);</script>')\r\n"
    "endl\r\n";

class PageScriptsWindow : public WindowTest {
protected:
    void StartQuest()
    {
        marker_ = questDir_.path() + "/marker";
        const std::string path = questDir_.path().toStdString() + "/scripts.pua";
        QFile quest(QString::fromStdString(path));
        ASSERT_TRUE(quest.open(QIODevice::WriteOnly));
        quest.write("MARKER = '" + marker_.toUtf8() + "'\r\n" + kQuestHead);
        quest.close();
        Start({path});
        ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("trap"); }, 5000));
    }
    void ClickElement(const QString& id)
    {
        const std::optional<QPoint> at = CentreOf(View(), "doc.getElementById('" + id + "')");
        ASSERT_TRUE(at) << id.toStdString();
        ClickAt(&View(), *at);
    }
    bool Shows(const QString& text, int timeoutMs)
    {
        return WaitUntil([&] { return View().isReady() && ViewText(View()).contains(text); }, timeoutMs);
    }

    QString marker_;
};

TEST_F(PageScriptsWindow, hrefRewrittenOnPressOrGivenBack_clickRunsOnlyWhatTheHostWrote)
{
    StartQuest();
    ClickElement("go");
    ASSERT_TRUE(Shows("arrived next", 5000)) << "the click went where the host wrote";
    Settle();
    EXPECT_EQ(Global("current_loc"), "next");
    EXPECT_FALSE(QFile::exists(marker_));

    // The move switched the first page's links off; the page's script gives one back.
    ASSERT_TRUE(WaitUntil([&] { return InFrame(View(), "return doc.getElementById('trap').hasAttribute('href');")
                                           .toBool(); }, 3000));
    ClickElement("trap");
    Pump(800);
    Screenshot(*form, "page-scripts-links");
    EXPECT_FALSE(QFile::exists(marker_));
    EXPECT_EQ(Global("current_loc"), "next");
}

TEST_F(PageScriptsWindow, pageThatHangs_isEndedAndTheNextPageShows)
{
    StartQuest();
    ClickElement("hang");
    Pump(1000);
    PressKey(*form, "Escape");
    // The menu shows once the view has ended the hung renderer.
    EXPECT_TRUE(Shows(u8"Добро пожаловать", 12000));
    Settle();
    Screenshot(*form, "page-scripts-after-hang");
}

TEST_F(PageScriptsWindow, pageThatHangsEachTime_isShownWithItsScriptsOffAndSaysSoOnce)
{
    StartQuest();
    testing::internal::CaptureStderr();
    ClickElement("hang");
    // Ended twice, five seconds each, then shown without its scripts.
    const bool shown = WaitUntil([&] { return View().isReady() && ViewText(View()).contains("stuck here")
                                           && InFrame(View(), "return doc.title;").toString() != "ran"; },
                                 20000);
    Pump(500);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    Settle();
    Screenshot(*form, "page-scripts-off");
    std::size_t lines = 0;
    for (std::size_t at = err.find("scripts off"); at != std::string::npos; at = err.find("scripts off", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << err;
    // The next page has its scripts again.
    PressKey(*form, "Escape");
    EXPECT_TRUE(Shows(u8"Добро пожаловать", 8000));
    EXPECT_EQ(InFrame(View(), "const s = doc.createElement('script');"
                              "s.textContent = 'document.body.setAttribute(\\'data-on\\', \\'1\\')';"
                              "doc.body.appendChild(s); return doc.body.getAttribute('data-on');")
                  .toString(), "1");
}

TEST_F(PageScriptsWindow, rendererKilled_comesBackWithThePageAndTakesClicks)
{
    StartQuest();
    const qint64 pid = View().rendererPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(WaitUntil([&] { return View().rendererPid() != pid && View().isReady()
                                    && ViewText(View()).contains("trap"); }, 10000));
    Settle();
    Screenshot(*form, "page-scripts-renderer-back");
    ClickElement("go");
    EXPECT_TRUE(Shows("arrived next", 5000));
}

struct BusyCase {
    const char* name;
    const char* taskMs;
};

class BusyPage : public PageScriptsWindow, public testing::WithParamInterface<BusyCase> {};

// A renderer that answers within its patience takes the click itself; one that keeps
// the host waiting longer is ended, and the fresh one is given the click.
TEST_P(BusyPage, clickMadeWhileEveryTaskIsLong_runsItsLocation)
{
    StartQuest();
    P().host().SetGlobalText("BUSY_MS", GetParam().taskMs);
    ClickElement("busy");
    ASSERT_TRUE(Shows("out", 5000));
    const std::optional<QPoint> at = CentreOf(View(), "doc.getElementById('out')");
    ASSERT_TRUE(at);
    QElapsedTimer clock;
    clock.start();
    ClickAt(&View(), *at);  // the move there begins the page's long tasks
    ASSERT_TRUE(WaitUntil([&] { return Global("current_loc") == "next"; }, 15000)) << "the click was lost";
    std::printf("%s ms a task: the click ran after %lld ms\n", GetParam().taskMs,
                static_cast<long long>(clock.elapsed()));
    EXPECT_TRUE(Shows("arrived next", 20000));
    Screenshot(*form, QStringLiteral("page-scripts-busy-") + GetParam().name);
}

const BusyCase kBusyCases[] = {{"withinPatience", "4500"}, {"beyondPatience", "7000"}};
INSTANTIATE_TEST_SUITE_P(Tasks, BusyPage, testing::ValuesIn(kBusyCases), ByName());

// Answers every dialog of the page at once, recording its title.
class DialogAnswerer {
public:
    DialogAnswerer()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool()
                || qobject_cast<QFileDialog*>(dialog))
                return;
            dialog->setProperty("answered", true);
            titles.append(dialog->windowTitle());
            dialog->reject();
        });
        poll_.start(20);
    }

    QStringList titles;

private:
    QTimer poll_;
};

TEST_F(PageScriptsWindow, pageAskingForDialogsWithoutEnd_getsThreeTitledWithTheCaptionUntilTheNextPage)
{
    StartQuest();
    DialogAnswerer answerer;
    ClickElement("dialogs");
    ASSERT_TRUE(WaitUntil([&] { return InFrame(View(), "return doc.body.getAttribute('data-answers');").isValid()
                                    && !InFrame(View(), "return doc.body.getAttribute('data-answers');").isNull(); },
                          10000));
    Settle();
    ASSERT_EQ(answerer.titles.size(), 3);
    for (const QString& title : answerer.titles)
        EXPECT_EQ(title, form->windowTitle());
    // The third within a second: the other seventeen were refused (confirm false, prompt null).
    EXPECT_EQ(InFrame(View(), "return doc.body.getAttribute('data-answers');").toString().toStdString(),
              "undefined,false,null,undefined,false,null,undefined,false,null,undefined,false,null,"
              "undefined,false,null,undefined,false,null,undefined,false");
    // A new page may ask again.
    ClickElement("again");
    EXPECT_TRUE(WaitUntil([&] { return answerer.titles.size() == 6; }, 10000));
    Pump(500);
    EXPECT_EQ(answerer.titles.size(), 6);
    EXPECT_TRUE(form->isVisible());
}

// Plays the player at the page's boxes: each box, once it has been open for a while, is
// given its number (from 1) and answered by `answer` with real input. The test's own code
// does not run while a box is open (the box runs its own event loop), so this runs from
// a timer there.
class BoxPlayer {
public:
    explicit BoxPlayer(std::function<void(QDialog&, int)> answer) : answer_(std::move(answer))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
        poll_.start(50);
    }

    int boxes = 0;
    QList<bool> offeredStop;  // of each box

private:
    void Look()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (busy_ || !box || !box->isVisible())
            return;
        if (box != current_) {
            current_ = box;
            ++boxes;
            offeredStop.append(box->findChild<QWidget*>("stopPageDialogs") != nullptr);
            clock_.start();
            return;
        }
        if (box->property("answered").toBool() && clock_.elapsed() > 6000)
            box->reject();  // the answer did not close it: let the test go on to fail
        if (clock_.elapsed() < 700 || box->property("answered").toBool())
            return;
        busy_ = true;
        box->setProperty("answered", true);
        box->activateWindow();
        WaitUntil([&] { return box->isActiveWindow(); }, 2000);
        answer_(*box, boxes);
        busy_ = false;
    }

    std::function<void(QDialog&, int)> answer_;
    QTimer poll_;
    QPointer<QDialog> current_;
    QElapsedTimer clock_;
    bool busy_ = false;
};

// The player answers each box of a page that never stops asking, slower than three a
// second; the third offers to stop them, and once chosen no more come.
TEST_F(PageScriptsWindow, pageAlertingWithoutEnd_thirdBoxOffersToStopThemAndStopsThem)
{
    StartQuest();
    BoxPlayer player([](QDialog& box, int) {
        if (QWidget* stop = box.findChild<QWidget*>("stopPageDialogs")) {
            Screenshot(box, "page-dialogs-offer-stop");
            ClickAt(stop, QPoint(8, stop->height() / 2));
            WaitUntil([&] { return stop->property("checked").toBool(); }, 2000);
        }
        Xdotool({"key", "Return"});
    });
    ClickElement("flood");
    ASSERT_TRUE(WaitUntil([&] { return player.boxes == 3; }, 10000));
    // The page spins on dialogs it no longer gets; no box comes, and the window's keys act.
    Pump(2000);
    EXPECT_EQ(player.offeredStop, (QList<bool>{false, false, true}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    PressKey(*form, "Escape");
    EXPECT_TRUE(Shows(u8"Добро пожаловать", 15000));
    EXPECT_EQ(player.boxes, 3);
}

struct WindowKey {
    const char* name;
    const char* key;
};

class KeyOverBox : public PageScriptsWindow, public testing::WithParamInterface<WindowKey> {};

// The key goes to the box the page keeps open, as the player presses it.
TEST_P(KeyOverBox, windowShortcutWhileAPageBoxIsOpen_closesTheBoxAndRunsTheCommand)
{
    StartQuest();
    BoxPlayer player([](QDialog&, int) { Xdotool({"key", "--clearmodifiers", GetParam().key}); });
    ClickElement("flood");
    ASSERT_TRUE(WaitUntil([&] { return player.boxes == 1; }, 10000));
    if (std::string(GetParam().name) == "exit") {
        EXPECT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 5000)) << "the window stayed";
    } else {
        EXPECT_TRUE(Shows(u8"Добро пожаловать", 15000));
        Screenshot(*form, "page-dialogs-menu-over-flood");
    }
    Pump(500);
    EXPECT_EQ(player.boxes, 1);
}

const WindowKey kWindowKeys[] = {{"exit", "ctrl+x"}, {"menu", "Escape"}};
INSTANTIATE_TEST_SUITE_P(Keys, KeyOverBox, testing::ValuesIn(kWindowKeys), ByName());

// The host clears a page that asks to stay, where the page's own handler came before the
// view's, by loading the view's shell again for a quest in another folder: no box asks.
TEST_F(PageScriptsWindow, pageAskingToStay_hostClearsItWithoutABox)
{
    StartQuest();
    DialogAnswerer answerer;
    ClickElement("stay");
    ASSERT_TRUE(Shows("stay reopened", 5000));
    ClickAt(&View(), QPoint(40, 20));  // the page has had the player's click since it asked
    Pump(300);

    ASSERT_TRUE(QDir(questDir_.path()).mkdir("other"));
    const QString other = questDir_.path() + "/other/walk.pua";
    ASSERT_TRUE(QFile::copy(KORVEL_SOURCE_DIR "/tests/gui/quests/walk.pua", other));
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(other);
        QMetaObject::invokeMethod(files, "accept");
    });
    PressKey(*form, "ctrl+o");
    EXPECT_TRUE(Shows(u8"Прихожая", 10000));
    Settle();
    Screenshot(*form, "page-dialogs-stay-cleared");
    EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.titles.join(", ").toStdString();
}

}  // namespace
}  // namespace korvel::test
