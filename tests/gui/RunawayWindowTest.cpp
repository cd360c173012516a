// Quests that run without end in the real window: stopped within their time, or once the
// player leaves; the window answers again, and closing still keeps the state file.
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "runtime/ScriptHost.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

class RunawayWindow : public WindowTest {
protected:
    // The quest file, started with the time limit.
    void StartQuest(const char* name, const char* text, std::chrono::milliseconds limit) {
        const QString quest = questDir_.path() + "/" + name;
        QFile file(quest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        form->player().host().SetLimits({limit, ScriptLimits().memory});
        Start({quest.toStdString()});
    }
    const QString stopped_ = QString::fromUtf8(u8"Скрипт выполнялся слишком долго и был остановлен");
};

TEST_F(RunawayWindow, endlessLoop_isStoppedWithinItsTimeAndTheWindowAnswersAgain) {
    // The link written before the loop is the one the click after the stop takes.
    StartQuest("spin.pua",
               ":start\npln('ready')\nbtnl('spin', 'spin')\nendl\n"
               ":spin\nbtnl('calm', 'calm down')\nwhile true do end\nendl\n:calm\npln('calm here')\nendl\n",
               std::chrono::milliseconds(1000));

    QElapsedTimer clock;
    clock.start();
    ClickAt(LinkCentre(View(), "spin"));
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(stopped_); }, 5000)) << ViewText(View()).toStdString();
    EXPECT_LT(clock.elapsed(), 2000);  // the limit and one second
    Settle();
    Screenshot(*form, "runaway-stopped");

    ClickAt(LinkCentre(View(), "calm down"));
    EXPECT_TRUE(WaitUntil([&] { return ViewText(View()).contains("calm here"); }, 5000));
    PressKey(*form, "ctrl+x");
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 3000));
    EXPECT_EQ(QFile(QString::fromStdString(ProgramDir() + "state.stat")).size(), 16);
}

// A quest whose first lines wait in main.process for ever: their own time adds up (the
// window's handling of events does not count), they are stopped, and the window shows.
TEST_F(RunawayWindow, mainProcessWithoutEndAtTheLoad_isStoppedAndTheWindowShows) {
    StartQuest("busy.pua", "pln('loading') while true do main.process() end\nendl\n", std::chrono::milliseconds(200));
    ASSERT_TRUE(WaitUntil([&] { return form->isVisible() && ViewText(View()).contains(stopped_); }, 20000))
        << ViewText(View()).toStdString();
    Screenshot(*form, "runaway-stopped-at-the-load");
}

// A chunk that hands the window control for ever, far within its time, ends once the
// player leaves with Ctrl+X: the window goes, the state file is written, nothing runs on.
TEST_F(RunawayWindow, mainProcessWithoutEnd_endsOnceThePlayerLeaves) {
    StartQuest("wait.pua", ":start\npln('ready')\nbtnl('wait', 'wait')\nendl\n:wait\nwhile true do main.process() end\nendl\n",
               std::chrono::milliseconds(60000));

    QElapsedTimer inChunk;
    bool pressed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pressed || form->player().host().runningChunks() == 0) return;
        if (!inChunk.isValid()) inChunk.start();
        if (inChunk.elapsed() < 300) return;
        Screenshot(*form, "runaway-waiting-in-main-process");
        pressed = true;
        PressKey(*form, "ctrl+x");
    });
    poll.start(20);
    ClickAt(LinkCentre(View(), "wait"));
    ASSERT_TRUE(WaitUntil([&] { return pressed && !form->isVisible() && form->player().host().runningChunks() == 0; },
                          5000));
    poll.stop();
    EXPECT_EQ(QFile(QString::fromStdString(ProgramDir() + "state.stat")).size(), 16);
}

}  // namespace
}  // namespace korvel::test
