// Start-up of the real window: the intro page, the switch, a missing file, a quest.
#include <QComboBox>
#include <QFile>
#include <QtEndian>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "runtime/GameTimer.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

using StartupWindow = WindowTest;

// Finds the line by its object name on each call, so it follows whichever form the fixture holds.
// findChild gives null when no child has that name, and the callers use the result unchecked, so a
// rename in the form has to be repeated here.
QComboBox* CommandLine(TForm1& form) {
    return form.findChild<QComboBox*>("RzComboBox1");
}

// The checks are all EXPECT, so a wrong greeting still lets the link targets be compared, and the
// caller's own checks go on as well.
void ExpectIntroShown(WindowTest& test, PageView& view) {
    QString text = ViewText(view);
    EXPECT_TRUE(text.contains(u8"Добро пожаловать")) << text.toStdString();
    // getAttribute gives each href as the page wrote it; a.href would give the address resolved
    // against the document, and the comparisons below would fail.
    QVariantList hrefs = InFrame(view,
        "return Array.prototype.map.call(doc.links, function (a) { return a.getAttribute('href'); });")
                             .toList();
    QStringList targets;
    for (const QVariant& h : hrefs) targets << h.toString();
    EXPECT_TRUE(targets.contains(u8"$SYSTEM_Открыть_квест")) << targets.join(",").toStdString();
    EXPECT_TRUE(targets.contains(u8"$SYSTEM_Выйти"));
    EXPECT_TRUE(targets.contains(u8"$SYSTEM_Продолжить_игру"));
}

TEST_F(StartupWindow, startWithoutArguments_showsIntroOnWhiteCentredWithHiddenCommandLine) {
    Start();
    ExpectIntroShown(*this, View());
    EXPECT_EQ(form->windowTitle(), "Korvel GUI");
    EXPECT_FALSE(CommandLine(*form)->isVisible());
    EXPECT_EQ(InFrame(View(), "return win.getComputedStyle(doc.body).backgroundColor;").toString(),
              "rgb(255, 255, 255)");
    EXPECT_EQ(InFrame(View(), "return win.getComputedStyle(doc.documentElement).overflowX;").toString(),
              "hidden");
    // innerHeight counts a horizontal scroll bar and clientHeight doesn't, so a difference of 0
    // means that no bar takes room at the bottom.
    EXPECT_EQ(InFrame(View(), "return win.innerHeight - (doc.scrollingElement || doc.documentElement).clientHeight;").toInt(), 0);
    // The emblem was repaired against the intro folder and really loaded from it.
    EXPECT_EQ(InFrame(View(), "var i = doc.images[0]; return i.complete ? i.naturalWidth : -1;").toInt(), 160);
    Pump(300);
    Settle();
    EXPECT_TRUE(P().host().exists());
    EXPECT_FALSE(P().quest().scriptMode());
    EXPECT_FALSE(P().timer().running());
    QRect screen = form->screen()->geometry();
    EXPECT_EQ(form->frameGeometry().size(), QSize(800, 400));
    // QRect::center() rounds to whole pixels, hence the tolerance of 1. The centre is that of the
    // whole screen, not of the area that panels leave free.
    EXPECT_NEAR(form->frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(form->frameGeometry().center().y(), screen.center().y(), 1);

    QImage shot = Screenshot(*form, "intro-page");
    EXPECT_EQ(shot.pixelColor(10, shot.height() - 10), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(shot.width() - 30, shot.height() / 2), QColor(Qt::white));
    // The emblem is painted where the page placed it.
    QVariantList r = InFrame(View(), "var b = doc.images[0].getBoundingClientRect(); return [b.left, b.top, b.width, b.height];").toList();
    ASSERT_EQ(r.size(), 4);
    // A point halfway across the image and 10 pixels below its top, taken from page to global to
    // form coordinates because the screenshot is of the form.
    QPoint emblem = form->mapFromGlobal(View().mapToGlobal(QPoint(r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + 10)));
    EXPECT_NE(shot.pixelColor(emblem), QColor(Qt::white));
    // Back to the image's corner: with a width of 160 the x is left + 80 - 80 + 2 and the y is top
    // + 10 - 8, so 2 pixels inside each edge. The emblem has to leave that corner white.
    EXPECT_EQ(shot.pixelColor(emblem.x() - r[2].toInt() / 2 + 2, emblem.y() - 8), QColor(Qt::white));
}

TEST_F(StartupWindow, startWithScriptSwitch_setsScriptModeAndShowsIntro) {
    Start({"-6days"});
    EXPECT_TRUE(P().quest().scriptMode());
    ExpectIntroShown(*this, View());
    EXPECT_FALSE(CommandLine(*form)->isVisible());
    EXPECT_EQ(form->windowTitle(), "Korvel GUI");
}

TEST_F(StartupWindow, startWithMissingFile_keepsIntroAndCaptionWithoutErrorBox) {
    bool errorShown = false;
    // Set before Start so that a box opened during it is closed and recorded, and the test fails
    // on the flag instead of waiting for an answer.
    AnswerNextDialog([&](QWidget* dialog) {
        errorShown = true;
        dialog->close();
    });
    Start({questDir_.path().toStdString() + "/missing.pua"});
    Pump(300);
    EXPECT_FALSE(errorShown);
    ExpectIntroShown(*this, View());
    EXPECT_EQ(form->windowTitle(), "Korvel GUI");
    EXPECT_TRUE(P().quest().path().empty());
    EXPECT_FALSE(P().timer().running());
    // The extension alone decides the mode and the command line.
    EXPECT_FALSE(P().quest().scriptMode());
    // Unlike a start without arguments, which shows the same intro but hides the line.
    EXPECT_TRUE(CommandLine(*form)->isVisible());
}

TEST_F(StartupWindow, questOnCommandLine_showsFirstLocationAndCaptionNamesIt) {
    CopyWalkQuest();
    // A relative name: the current directory becomes the quest's folder.
    QDir::setCurrent(QFileInfo(questDir_.path()).path());
    // With the quest in /tmp/abc the current directory is now /tmp and the name is abc/walk.pua.
    // The caption below must still hold the bare file name.
    std::string relative = QFileInfo(questDir_.path()).fileName().toStdString() + "/walk.pua";
    Start({relative});
    EXPECT_EQ(form->windowTitle(), u8"Korvel GUI; Квест: walk.pua; Нажмите Esc для выхода в меню.");
    EXPECT_TRUE(ViewText(View()).contains(u8"Прихожая. Ходов: 0"));
    EXPECT_TRUE(CommandLine(*form)->isVisible());
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link, which the current directory can show resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(questDir_.path()).canonicalPath());
    // The picture can arrive after the text, so it is polled; -1 stands for a page, element or
    // image that isn't ready yet.
    EXPECT_TRUE(WaitUntil([&] {
        return InFrame(View(), "var i = doc && doc.getElementById('door'); return i && i.complete ? i.naturalWidth : -1;")
                   .toInt() == 64;
    }, 5000));
    Screenshot(*form, "quest-first-location");
}

// Call it before Start, which reads the file. The directory must end with a separator, as the name
// is appended directly. The bytes reach the disk when the QFile closes at the end of the function.
// A failed ASSERT here leaves only this helper, and the test goes on.
void PutStateFile(const std::string& programDir, const QByteArray& bytes) {
    QFile state(QString::fromStdString(programDir + "state.stat"));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(bytes);
}

TEST_F(StartupWindow, shortStateFile_showsErrorAndStartsWithTheDesignedBoundsAndTheQuest) {
    // Half a state file: two of its four 32-bit numbers, 10 and 20. The length is given because
    // the bytes hold zeros, at which a plain C string would end.
    PutStateFile(ProgramDir(), QByteArray("\x0A\0\0\0\x14\0\0\0", 8));
    QString message;
    AnswerNextDialog([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // Another kind of dialog leaves its class name in the message, so the check after Start
        // fails with a useful text; with no dialog the message stays empty and fails too.
        message = box ? box->text() : QString("not a message box: ") + dialog->metaObject()->className();
        dialog->close();
    });
    Start({CopyWalkQuest()});
    EXPECT_TRUE(message.contains("state.stat")) << message.toStdString();
    EXPECT_EQ(form->frameGeometry().size(), QSize(800, 400));
    EXPECT_TRUE(P().host().exists());
    EXPECT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Прихожая"); }, 5000));
    Screenshot(*form, "after-state-error");
}

// A folder where the file should be can be neither read nor replaced: one box at the
// start, one at the close, and both go on.
TEST_F(StartupWindow, stateFileThatIsAFolder_oneBoxAtStartAndOneAtClose) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ProgramDir() + "state.stat")));
    QStringList messages;
    auto answer = [&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        messages << (box ? box->text() : QString("not a message box"));
        dialog->close();
    };
    // One registration answers one dialog, so the same handler is registered again before the
    // close. Both copies add to the same list.
    AnswerNextDialog(answer);
    Start();
    ExpectIntroShown(*this, View());
    ASSERT_EQ(messages.size(), 1);
    AnswerNextDialog(answer);
    form->close();
    Pump(300);
    // ASSERT, because messages[1] is read next and would be out of range if the close showed no
    // box.
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[1].contains("state.stat")) << messages[1].toStdString();
    EXPECT_FALSE(form->isVisible());
}

// The file as a corrupted write leaves it: 100,000 pixels each way, far off the screen.
TEST_F(StartupWindow, stateFileLargerThanTheScreen_windowFitsTheScreen) {
    // Four little-endian 32-bit numbers: 40 0D 03 00 is 0x00030D40, or 200,000, for left and top,
    // and A0 86 01 00 is 0x000186A0, or 100,000, for width and height.
    const QByteArray huge("\x40\x0D\x03\0\x40\x0D\x03\0\xA0\x86\x01\0\xA0\x86\x01\0", 16);
    PutStateFile(ProgramDir(), huge);
    Start();
    const QRect area = form->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(form->frameGeometry())) << form->frameGeometry().width() << "x"
                                                       << form->frameGeometry().height();
    // Together with the containment above, an equal size means that the frame covers the available
    // area exactly, so its position is checked as well.
    EXPECT_EQ(form->frameGeometry().size(), area.size());
    ExpectIntroShown(*this, View());
    Screenshot(*form, "state-file-larger-than-the-screen");
    // The close writes the fitted bounds back, so the next start is a normal one.
    form->close();
    QFile state(QString::fromStdString(ProgramDir() + "state.stat"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray written = state.readAll();
    // Guards the raw reads below, which take bytes 8 to 11 for the width and 12 to 15 for the
    // height.
    ASSERT_EQ(written.size(), 16);
    EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 8), area.width());
    EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 12), area.height());
}

}  // namespace
}  // namespace korvel::test
