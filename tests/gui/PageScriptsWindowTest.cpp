// What a quest's page scripts cannot do to the player, in the real window: lead a
// real click on a link somewhere the host did not write, wake a link the host switched
// off, keep the view hung or gone, or keep the player behind their dialogs.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

// A link is written as the host writes it; the quest's Lua writes the marker file only
// when a click ran code that the page's scripts chose.
const char kQuestHead[] =
    "function writeMarker() local f = io.open(MARKER, 'w') f:write('ran') f:close() end\r\n"
    ":start\r\n"
    "cls()\r\n"
    "pln('<p><a id=\"go\" href=\"next\" style=\"font-size:30px\">go</a></p>')\r\n"
    "pln('<p><a id=\"trap\" href=\"start\" style=\"font-size:30px\">trap</a></p>')\r\n"
    "pln('<p><a id=\"hang\" href=\"hang\" style=\"font-size:30px\">hang</a></p>')\r\n"
    "pln('<p><a id=\"dialogs\" href=\"dialogs\" style=\"font-size:30px\">dialogs</a></p>')\r\n"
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

// Answers every dialog of the page at once, recording its title.
class DialogAnswerer {
public:
    DialogAnswerer()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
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

}  // namespace
}  // namespace korvel::test
