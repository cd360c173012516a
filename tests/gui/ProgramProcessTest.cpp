// The real program, started as a process in a program folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/CaseName.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/Screenshots.h"

namespace korvel::test {
namespace {

struct StartCase {
    const char* name;
    QStringList args;      // "QUEST" stands for the fixture quest's path
    QString caption;
    bool introOnWhite;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ProgramProcess : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        EnsureApplication();
        QString dir = folder_.path();
        QDir().mkpath(dir + "/intro");
        ASSERT_TRUE(QFile::copy(KORVEL_BINARY_DIR "/app/KorvelGUI", dir + "/KorvelGUI"));
        QFile(dir + "/KorvelGUI").setPermissions(QFile::permissions(KORVEL_BINARY_DIR "/app/KorvelGUI"));
        for (const char* name : {"intro.htm", "emblem.png"})
            ASSERT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/intro/") + name, dir + "/intro/" + name));
        for (const char* name : {"walk.pua", "door.png"})
            ASSERT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/tests/gui/quests/") + name, dir + "/" + name));
    }
    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The program's top-level window, once it is shown.
    QString WaitForWindow() {
        QString id;
        WaitUntil([&] {
            QProcess search;
            search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(process_.processId()),
                                     "--name", "Korvel GUI"});
            search.waitForFinished(3000);
            id = QString::fromUtf8(search.readAllStandardOutput()).split('\n').value(0).trimmed();
            return !id.isEmpty();
        }, 20000);
        return id;
    }
    QString Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir folder_;
    QProcess process_;
};

TEST_P(ProgramProcess, start_showsTheWindowWithItsCaptionAndClosesOnCtrlX) {
    const StartCase& c = GetParam();
    QStringList args;
    for (const QString& a : c.args) args << (a == "QUEST" ? folder_.path() + "/walk.pua" : a);
    process_.setWorkingDirectory(folder_.path());
    process_.start(folder_.path() + "/KorvelGUI", args);
    ASSERT_TRUE(process_.waitForStarted(5000));
    QString window = WaitForWindow();
    ASSERT_FALSE(window.isEmpty()) << process_.readAllStandardError().toStdString();
    EXPECT_EQ(Run("xdotool", {"getwindowname", window}), c.caption);
    Pump(1500);  // the page's first frame
    const QString shot = ScreenshotPath(QString("program-%1").arg(c.name));
    Run("import", {"-window", window, shot});
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 400));
    if (c.introOnWhite) {
        EXPECT_EQ(image.pixelColor(10, image.height() - 10), QColor(Qt::white));
    }

    Run("xdotool", {"windowfocus", "--sync", window});
    Run("xdotool", {"mousemove", "--window", window, "400", "200"});
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+x"});
    ASSERT_TRUE(WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_EQ(QFile(folder_.path() + "/state.stat").size(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramProcess,
    ::testing::Values(
        StartCase{"no-arguments", {}, "Korvel GUI", true},
        StartCase{"script-switch", {"-6days"}, "Korvel GUI", true},
        StartCase{"missing-file", {"missing.pua"}, "Korvel GUI", true},
        StartCase{"quest", {"QUEST"}, u8"Korvel GUI; Квест: walk.pua; Нажмите Esc для выхода в меню.", false}),
    ByName());

}  // namespace
}  // namespace korvel::test
