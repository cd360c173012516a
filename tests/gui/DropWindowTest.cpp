// Quest and save files dropped onto the real window open as Ctrl+O opens them
// (tests/gui/DropEvents.h makes the drags).
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "app/gui/FileDrop.h"
#include "base/FileName.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/DropEvents.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

class DropWindow : public WindowTest {
protected:
    // Drops from a folder not played from ask first: TrustWindowTest's part.
    void SetUp() override {
        WindowTest::SetUp();
        form->SetTrustOption(TrustOption::Trust);
    }
    // The widget the view shows the page in, which takes drops of its own.
    QWidget* PageWidget() {
        return QApplication::widgetAt(View().mapToGlobal(View().rect().center()));
    }
    QString Intro() { return u8"Добро пожаловать"; }
};

struct ReceiverCase {
    const char* name;
    bool atWindow;  // the window's QWindow, else the widget under the view's centre
};

class DropReceiver : public DropWindow, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(DropReceiver, questFileDropped_opensAsCtrlODoes) {
    Start();
    const std::string quest = CopyWalkQuest();
    QObject* receiver = GetParam().atWindow ? static_cast<QObject*>(form->windowHandle()) : PageWidget();
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(DropOn(receiver, View(), {QUrl("https://example.org/x.pua"), Local(quest)}));
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Прихожая"); }, 5000));
    Settle();
    Screenshot(*form, QString("drop-quest-") + GetParam().name);
    EXPECT_EQ(P().quest().path(), quest);
    EXPECT_TRUE(form->windowTitle().contains("walk.pua"));
    // The quest's image is found in its folder, as after Ctrl+O.
    EXPECT_TRUE(WaitUntil([&] {
        return InFrame(View(), "var i = doc && doc.getElementById('door'); return i && i.complete ? i.naturalWidth : -1;")
                   .toInt() == 64;
    }, 5000));
}

const ReceiverCase kReceivers[] = {{"atTheWindow", true}, {"onThePage", false}};
INSTANTIATE_TEST_SUITE_P(Receivers, DropReceiver, ::testing::ValuesIn(kReceivers), ByName());

// korvel-cli plays a recorded session again: a drop is its open line, as Ctrl+O's choice is.
TEST_F(DropWindow, dropWhileRecording_isRecordedAsAnOpen) {
    const std::string quest = CopyWalkQuest();
    const QString recording = questDir_.path() + "/session.cmd";
    form->StartRecording(SystemPath::FromHost(recording.toStdString()));
    Start();
    EXPECT_TRUE(DropOn(form->windowHandle(), View(), {Local(quest)}));
    ASSERT_TRUE(WaitUntil([&] { return P().quest().path() == quest; }, 5000));
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // After the journal's header and the seed of the game the drop begins.
    const std::string lines = file.readAll().toStdString();
    ASSERT_EQ(lines.rfind("# korvel journal\n", 0), 0u) << lines;
    EXPECT_NE(lines.find("\nopen " + quest + "\n"), std::string::npos) << lines;
}

TEST_F(DropWindow, saveFileDropped_restoresTheGame) {
    const std::string quest = CopyWalkQuest();
    QDir().mkpath(programDir_.path() + "/modules");
    ASSERT_TRUE(QFile::copy(KORVEL_BINARY_DIR "/app/modules/save.mmod", programDir_.path() + "/modules/save.mmod"));
    Start({quest});
    const std::string save = questDir_.path().toStdString() + "/slot.sav";
    ASSERT_EQ(P().host().RunChunk(("moves = 41 save.save('" + save + "') moves = 0").c_str()), 0);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(save)));
    EXPECT_TRUE(DropOn(form->windowHandle(), View(), {Local(save)}));
    ASSERT_TRUE(WaitUntil([&] { return Global("moves") == "41"; }, 5000));
    EXPECT_EQ(P().quest().path(), quest);
}

TEST_F(DropWindow, otherFilesDropped_openNothing) {
    Start();
    const std::string quest = CopyWalkQuest();
    const std::string image = questDir_.path().toStdString() + "/door.png";
    const std::string text = questDir_.path().toStdString() + "/notes.txt";
    QFile(QString::fromStdString(text)).open(QIODevice::WriteOnly);
    DropOn(form->windowHandle(), View(), {Local(image), Local(text)});
    Pump(500);
    EXPECT_TRUE(P().quest().path().empty());
    EXPECT_TRUE(ViewText(View()).contains(Intro()));
}

// A drop while a chunk runs main.process is carried out once the chunk is over, as the
// open dialog's choice is.
TEST_F(DropWindow, dropWhileAChunkRuns_opensWhenTheChunkEnds) {
    const std::string walk = CopyWalkQuest();
    const std::string busy = questDir_.path().toStdString() + "/busy.pua";
    QFile file(QString::fromStdString(busy));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(":start\r\npln('Busy')\r\n"
               "actl(\"local t = os.clock() while os.clock() - t < 1.5 do main.process() end\", 'Wait')\r\n"
               "endl\r\n");
    file.close();
    Start({busy});
    std::string duringChunk;
    bool dropped = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (P().host().runningChunks() == 0) return;
        if (!dropped) {
            dropped = DropOn(form->windowHandle(), View(), {Local(walk)});
            return;
        }
        duringChunk = P().quest().path();
    });
    poll.start(20);
    const QPoint link = LinkCentre(View(), "Wait");
    ASSERT_FALSE(link.isNull());
    ClickAt(link);
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Прихожая"); }, 8000));
    poll.stop();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(duringChunk, busy);
    EXPECT_EQ(P().quest().path(), walk);
}

struct NameCase {
    const char* name;
    QList<QUrl> urls;
    std::optional<std::string> expected;
};

class DroppedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DroppedNames, takeTheFirstLocalQuestOrSaveFile) {
    QMimeData data;
    data.setUrls(GetParam().urls);
    EXPECT_EQ(DroppedQuestFile(&data), GetParam().expected);
}

const NameCase kNames[] = {
    {"quest", {QUrl::fromLocalFile("/q/a.pua")}, "/q/a.pua"},
    {"saveInCapitals", {QUrl::fromLocalFile("/q/SLOT.SAV")}, "/q/SLOT.SAV"},
    {"firstQuestAfterOtherFiles", {QUrl::fromLocalFile("/q/a.txt"), QUrl::fromLocalFile("/q/b.pua"),
                                   QUrl::fromLocalFile("/q/c.pua")}, "/q/b.pua"},
    {"remoteQuest", {QUrl("https://example.org/a.pua")}, std::nullopt},
    {"suffixOnlyInTheFolder", {QUrl::fromLocalFile("/q.pua/readme")}, std::nullopt},
    // "квест.pua": the name comes in the quests' code page.
    {"cyrillicName", {QUrl::fromLocalFile(QString::fromUtf8(u8"/q/квест.pua"))}, "/q/\xEA\xE2\xE5\xF1\xF2.pua"},
    {"none", {}, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Urls, DroppedNames, ::testing::ValuesIn(kNames), ByName());

}  // namespace
}  // namespace korvel::test
