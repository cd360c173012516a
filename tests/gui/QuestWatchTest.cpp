// The quest's watch without a display: which changes under the quest's folder count,
// and which of them the watcher takes for the author's rather than the game's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <functional>

#include "app/gui/FolderEvents.h"
#include "app/gui/QuestWatcher.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

// A quest with a subfolder of its own and a version-control folder.
struct QuestFolder {
    // These files exist before a test starts to watch, so making them is not itself a change under
    // test.
    QuestFolder() {
        files.write("quest/quest.pua", "pln('one')\r\nendl\r\n");
        files.write("quest/rooms/hall.pua", "pln('hall')\r\nendl\r\n");
        files.write("quest/.git/HEAD", "ref: refs/heads/main\n");
    }
    std::string Path(const std::string& name) const { return files.file("quest/" + name); }
    void Write(const std::string& name, const std::string& bytes = "x") const { files.write("quest/" + name, bytes); }
    // As editors save: a new file renamed over the old one.
    void Replace(const std::string& name) const {
        // The new file is written inside the watched folder too, so one Replace makes several
        // changes there: the write of quest.pua.new and then the rename.
        Write(name + ".new", "pln('two')\r\nendl\r\n");
        fs::rename(Path(name + ".new"), Path(name));
    }
    SystemPath Root() const { return SystemPath::FromHost(files.folder() + "quest/"); }

    // The quest lies one level down, in quest/, which leaves room in the same temporary folder for
    // files beside it and for folders moved out of it.
    TempFolder files;
};

// One change to the folder and whether it should count. The change also gets the FolderEvents, so
// that a case of several steps can take the earlier ones off first; counts then speaks of the last
// step alone.
struct ChangeCase {
    const char* name;
    std::function<void(QuestFolder&, FolderEvents&)> change;
    bool counts;
    // GoogleTest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class Changes : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, underTheQuestsFolder_countUnlessTheGamesOrTheEditorsOwn) {
    QuestFolder quest;
    FolderEvents events(PassedOverByQuestWatch);
    events.Watch(quest.Root());
    // Without this check, the cases that expect no change would also pass if nothing were being
    // watched.
    ASSERT_EQ(events.problem(), "");
    GetParam().change(quest, events);
    // No event loop runs between the change and this call, so Take has to find the change by
    // itself.
    EXPECT_EQ(events.Take(), GetParam().counts);
    EXPECT_FALSE(events.Take()) << "taken once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Changes,
    ::testing::Values(
        ChangeCase{"writtenInPlace", [](QuestFolder& q, FolderEvents&) { q.Write("quest.pua"); }, true},
        ChangeCase{"replacedByRename", [](QuestFolder& q, FolderEvents&) { q.Replace("quest.pua"); }, true},
        ChangeCase{"replacedTwice_eachTimeSeen",
                   [](QuestFolder& q, FolderEvents& e) {
                       // The first rename puts a different file under the name. A watch bound to
                       // the old file would miss the second rename, and the Take between them
                       // keeps the first from standing in for it.
                       q.Replace("quest.pua");
                       ASSERT_TRUE(e.Take());
                       q.Replace("quest.pua");
                   },
                   true},
        ChangeCase{"inASubfolder", [](QuestFolder& q, FolderEvents&) { q.Write("rooms/hall.pua"); }, true},
        ChangeCase{"inAFolderMadeSince",
                   [](QuestFolder& q, FolderEvents& e) {
                       fs::create_directory(q.Path("cellar"));
                       // Takes off the making of the folder, so that the result rests on the write
                       // inside a folder that was not there when watching began.
                       ASSERT_TRUE(e.Take());
                       q.Write("cellar/cellar.pua");
                   },
                   true},
        ChangeCase{"removed", [](QuestFolder& q, FolderEvents&) { fs::remove(q.Path("rooms/hall.pua")); }, true},
        ChangeCase{"touched", [](QuestFolder& q, FolderEvents&) {
                       // The bytes stay the same; a new modification time is enough to count.
                       fs::last_write_time(q.Path("quest.pua"), fs::file_time_type::clock::now());
                   }, true},
        ChangeCase{"aSave", [](QuestFolder& q, FolderEvents&) { q.Write("game.sav"); }, false},
        ChangeCase{"aSaveInCapitals", [](QuestFolder& q, FolderEvents&) { q.Write("rooms/GAME.SAV"); }, false},
        ChangeCase{"aJournal", [](QuestFolder& q, FolderEvents&) { q.Write("quest.journal"); }, false},
        ChangeCase{"anEditorsSwapFile", [](QuestFolder& q, FolderEvents&) { q.Write(".quest.pua.swp"); }, false},
        ChangeCase{"aBackup", [](QuestFolder& q, FolderEvents&) { q.Write("quest.pua~"); }, false},
        ChangeCase{"anAutosave", [](QuestFolder& q, FolderEvents&) { q.Write("#quest.pua#"); }, false},
        ChangeCase{"inAHiddenFolder", [](QuestFolder& q, FolderEvents&) { q.Write(".git/HEAD", "other"); }, false},
        ChangeCase{"besideTheFolder", [](QuestFolder& q, FolderEvents&) { q.files.write("other.pua", "x"); }, false},
        ChangeCase{"inAFolderMovedAway",
                   [](QuestFolder& q, FolderEvents& e) {
                       // Leaving the quest's folder is itself a change, taken off next. The later
                       // write reaches the same folder at its new place, where a watch that moved
                       // along with it would still report it.
                       fs::rename(q.Path("rooms"), q.files.file("rooms"));
                       ASSERT_TRUE(e.Take());
                       q.files.write("rooms/hall.pua", "x");
                   },
                   false}),
    ByName());

TEST(FolderEvents, aFolderThatIsNotThere_isNamedInTheProblem) {
    TempFolder files;
    FolderEvents events(PassedOverByQuestWatch);
    events.Watch(SystemPath::FromHost(files.folder() + "gone/"));
    EXPECT_NE(events.problem().find("gone"), std::string::npos) << events.problem();
    // Take can still be called after a failed Watch and reports no change.
    EXPECT_FALSE(events.Take());
}

// The watcher over a quest folder, with a game event that the test runs by hand.
class Watcher : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps references to argc and argv, so they are static and outlive this
        // function.
        static int argc = 1;
        static char name[] = "korvel_quest_watch_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    void SetUp() override { watcher.Follow(quest.files.folder() + "quest/"); }
    // Handles events for ms milliseconds.
    static void Pump(int ms) {
        // The time may run over by as much as the last round of events takes.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // A game event: what it does, with the event loop running inside it for loopMs
    // (a main.process, a dialog).
    void GameEvent(const std::function<void()>& does, int loopMs = 0) {
        // The order matters: the watcher hears of the event before it writes anything, which lets
        // it tell earlier changes from the event's own. The flag is cleared before GameEventEnds,
        // so a watcher that asks during that call finds no event running.
        watcher.GameEventBegins();
        running = true;
        does();
        Pump(loopMs);
        running = false;
        watcher.GameEventEnds();
    }

    QuestFolder quest;
    bool running = false;
    int reloads = 0;
    // Declared last, so it is destroyed first, while the flag and the counter its callbacks use
    // and the folder it follows still exist.
    QuestWatcher watcher{[this] { return running; }, [this] { ++reloads; }};
};

TEST_F(Watcher, aBurstOfChanges_isOneReloadAfterItSettles) {
    quest.Replace("quest.pua");
    quest.Write("rooms/hall.pua");
    // Half the settling time is too short for a reload; the longer wait after it must bring
    // exactly one for both files.
    Pump(QuestWatcher::kSettleMs / 2);
    EXPECT_EQ(reloads, 0);
    Pump(QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 1);
}

// The system reports a write later than it is made; when it is read does not decide.
TEST_F(Watcher, whatAGameEventWrites_isTheGamesWhenEverItIsRead) {
    // The first write is still unread when its event ends, as no loop runs inside; the second has
    // two settling times inside its event to be read. Neither may lead to a reload.
    GameEvent([&] { quest.Write("notes.txt"); });
    GameEvent([&] { quest.Write("log.txt"); }, QuestWatcher::kSettleMs * 2);
    Pump(QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 0);
}

TEST_F(Watcher, aChangeMadeBeforeAGameEvent_isTheAuthorsThoughReadAtItsEnd) {
    quest.Replace("quest.pua");
    // This event does nothing and runs no loop, so the change made before it is still unread when
    // the event begins and ends. It must not be put down to the game.
    GameEvent([] {});
    Pump(QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 1);
}

TEST_F(Watcher, aReloadDueWhileAGameEventRuns_waitsForItsEnd) {
    quest.Replace("quest.pua");
    // Three settling times pass inside the event, so the reload falls due while running is set.
    GameEvent([&] { EXPECT_EQ(reloads, 0); }, QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 0);
    // The settling time has already passed during the event, so the waiting reload gets just 50 ms
    // to come.
    Pump(50);
    EXPECT_EQ(reloads, 1);
}

TEST_F(Watcher, anotherFolderFollowed_isTheOneThatCounts) {
    // Written before the folder is followed and outside the one followed until now, so it causes
    // no reload.
    quest.files.write("second/second.pua", "pln('two')\r\nendl\r\n");
    watcher.Follow(quest.files.folder() + "second/");
    quest.Write("quest.pua");
    Pump(QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 0);
    quest.files.write("second/second.pua", "pln('three')\r\nendl\r\n");
    Pump(QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 1);
}

// The game names its folder in the quests' code page; the system in UTF-8.
TEST_F(Watcher, aFolderNamedInTheCodePage_isTheOneWatched) {
    quest.files.write("Квест/quest.pua", "pln('one')\r\nendl\r\n");
    // Five bytes, one for each letter, where the folder on disk has its name in UTF-8. Used
    // unconverted they would name a different folder, and the write below would bring no reload.
    watcher.Follow(quest.files.folder() + "\xCA\xE2\xE5\xF1\xF2/");  // "Квест"
    quest.files.write("Квест/quest.pua", "pln('two')\r\nendl\r\n");
    Pump(QuestWatcher::kSettleMs * 3);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace korvel::test
