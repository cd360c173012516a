// The transcript in the real window: written to its file as links are clicked, saved
// whole through the hidden menu's entry, and named by the program's --transcript.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "base/FileName.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/window/ProgramProcess.h"

namespace korvel::test {
namespace {

// The source is UTF-8, as the transcript is.
const char kFirstPage[] = "Прихожая. Ходов: 0\nПройти в зал\nПостоять\n";
const char kIntoTheHall[] = "\n> Пройти в зал\nБольшой зал\nВернуться\n";
const char kBack[] = "\n> Вернуться\nПрихожая. Ходов: 2\nПройти в зал\nПостоять\n";

std::string ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class TranscriptWindow : public InputWindow {
protected:
    QString Path(const char* name) { return questDir_.path() + "/" + name; }
    // Clicks the link whose text holds text with the real mouse; waits until the page
    // shows expected.
    bool ClickLink(const QString& text, const QString& expected) {
        const QPoint at = LinkCentre(View(), text);
        if (at.isNull()) return false;
        ClickAt(at);
        const bool shown = WaitUntil([&] { return ViewText(View()).contains(expected); }, 5000);
        Settle();
        return shown;
    }
};

TEST_F(TranscriptWindow, transcriptFile_holdsAnEntryForEachLinkClicked) {
    form->WriteTranscriptTo(SystemPath::FromSystem(Path("story.txt").toStdString()));
    Start({CopyWalkQuest()});
    ActivateWindow();
    // The hall adds to the page; the way back clears it.
    ASSERT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
    ASSERT_TRUE(ClickLink(u8"Вернуться", u8"Ходов: 2"));
    Screenshot(*form, "transcript-after-two-links");
    EXPECT_EQ(ReadFile(Path("story.txt")), std::string(kFirstPage) + kIntoTheHall + kBack);
}

TEST_F(TranscriptWindow, saveTranscriptEntry_writesTheTranscriptSoFarWhereTheDialogSays) {
    Start({CopyWalkQuest()});
    ActivateWindow();
    ASSERT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
    bool asked = false;
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        asked = true;
        Screenshot(*dialog, "transcript-save-dialog");
        // Named without its suffix: the dialog gives it.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(Path("story"));
        QMetaObject::invokeMethod(files, "accept");
    });
    FocusPage();
    Key("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(Path("story.txt")); }, 5000));
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadFile(Path("story.txt")), std::string(kFirstPage) + kIntoTheHall);
}

// The program itself: its first page is in the file the option names.
TEST(TranscriptProgram, transcriptOption_writesTheFirstPageOfTheProgram) {
    EnsureApplication();
    QTemporaryDir folder;
    const QString dir = folder.path();
    CopyProgram(dir);
    for (const char* name : {"walk.pua", "door.png"})
        ASSERT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/tests/gui/quests/") + name, dir + "/" + name));
    QProcess program;
    program.setWorkingDirectory(dir);
    program.start(dir + "/KorvelGUI", {"--transcript", "story.txt", dir + "/walk.pua"});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString window = ProgramWindow(program.processId(), "walk.pua");
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(dir + "/story.txt") == kFirstPage; }, 5000))
        << ReadFile(dir + "/story.txt");
    Xdotool({"windowfocus", "--sync", window});
    Xdotool({"key", "--clearmodifiers", "ctrl+x"});
    EXPECT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
}

}  // namespace
}  // namespace korvel::test
