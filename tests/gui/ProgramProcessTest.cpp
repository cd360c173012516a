// The real program, started as a process from a copy of its folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/CaseName.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/ProgramProcess.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/Screenshots.h"

namespace korvel::test {
namespace {

struct StartCase {
    const char* name;
    QStringList args;      // "QUEST" stands for the fixture quest's path, "FOLDER" for a folder's
    QString caption;
    bool introOnWhite;
    QString folder = {};   // the program folder's name in the temporary folder, if any
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ProgramProcess : public ::testing::TestWithParam<StartCase> {
protected:
    // A copy of the built program's folder (the program, its intro page and modules),
    // with the fixture quest beside the program.
    void SetUp() override {
        EnsureApplication();
        dir_ = GetParam().folder.isEmpty() ? folder_.path() : folder_.path() + "/" + GetParam().folder;
        namespace fs = std::filesystem;
        const fs::path to = dir_.toStdString();
        CopyProgram(dir_);
        for (const char* name : {"walk.pua", "door.png"})
            ASSERT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/tests/gui/quests/") + name, dir_ + "/" + name));
        fs::create_directories(to / "saves");
    }
    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The program's top-level window, once it is shown.
    QString WaitForWindow() { return ProgramWindow(process_.processId(), "Korvel GUI"); }
    QString Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir folder_;
    QString dir_;
    QProcess process_;
};

// The share of the picture's pixels that are not white: the intro page's text and
// emblem cover a good part of it, a page that failed to load none.
double InkShare(const QImage& image) {
    long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
    return double(ink) / (double(image.width()) * image.height());
}

TEST_P(ProgramProcess, start_showsTheWindowWithItsCaptionAndClosesOnCtrlX) {
    const StartCase& c = GetParam();
    QStringList args;
    for (const QString& a : c.args)
        args << (a == "QUEST" ? dir_ + "/walk.pua" : a == "FOLDER" ? dir_ + "/saves" : a);
    process_.setWorkingDirectory(dir_);
    process_.start(dir_ + "/KorvelGUI", args);
    ASSERT_TRUE(process_.waitForStarted(5000));
    QString window = WaitForWindow();
    ASSERT_FALSE(window.isEmpty()) << process_.readAllStandardError().toStdString();
    EXPECT_EQ(Run("xdotool", {"getwindowname", window}), c.caption);
    ASSERT_TRUE(WaitPainted(window));
    const QString shot = ScreenshotPath(QString("program-%1").arg(c.name));
    Run("import", {"-window", window, shot});
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 400));
    if (c.introOnWhite) {
        EXPECT_EQ(image.pixelColor(10, image.height() - 10), QColor(Qt::white));
        EXPECT_GT(InkShare(image), 0.03) << "no intro page on " << shot.toStdString();
    }

    Run("xdotool", {"windowfocus", "--sync", window});
    Run("xdotool", {"mousemove", "--window", window, "400", "200"});
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+x"});
    ASSERT_TRUE(WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_EQ(QFile(dir_ + "/state.stat").size(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramProcess,
    ::testing::Values(
        StartCase{"no-arguments", {}, "Korvel GUI", true},
        StartCase{"script-switch", {"-6days"}, "Korvel GUI", true},
        StartCase{"missing-file", {"missing.pua"}, "Korvel GUI", true},
        // No file to load, as a missing one: no error box holds the window back.
        StartCase{"folder-for-the-file", {"FOLDER"}, "Korvel GUI", true},
        StartCase{"quest", {"QUEST"}, u8"Korvel GUI; Квест: walk.pua; Нажмите Esc для выхода в меню.", false},
        // Quests read the caption back, so it keeps its words in every language.
        StartCase{"quest-in-english", {"--lang", "en", "QUEST"},
                  u8"Korvel GUI; Квест: walk.pua; Нажмите Esc для выхода в меню.", false},
        StartCase{"cyrillic-folder", {}, "Korvel GUI", true, u8"Квесты"}),
    ByName());

// A desktop finds the window's entry (its name and icon) by the window's class; one that
// does not, and window lists, show the icon the window carries itself.
TEST(ProgramDesktop, window_carriesTheDesktopEntrysClassAndAnIconOfItsOwn) {
    EnsureApplication();
    QFile entry(KORVEL_SOURCE_DIR "/desktop/korvel.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString entryClass;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("StartupWMClass=")) entryClass = QString::fromUtf8(line.mid(15)).trimmed();
    ASSERT_FALSE(entryClass.isEmpty()) << "the desktop entry names no window class";

    QProcess program;
    program.start(KORVEL_BINARY_DIR "/app/KorvelGUI", {});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString window = ProgramWindow(program.processId(), "Korvel GUI");
    ASSERT_FALSE(window.isEmpty());
    const auto xprop = [&](const QString& name) {
        QProcess p;
        p.start("xprop", {"-id", window, name});
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // WM_CLASS(STRING) = "instance", "class"
    EXPECT_TRUE(xprop("WM_CLASS").trimmed().endsWith(", \"" + entryClass + "\"")) << xprop("WM_CLASS").toStdString();
    const QString icon = xprop("_NET_WM_ICON");
    for (int size : {16, 32, 48, 128})
        EXPECT_TRUE(icon.contains(QString("Icon (%1 x %1)").arg(size))) << size << ": " << icon.left(200).toStdString();
    program.kill();
    program.waitForFinished(5000);
}

}  // namespace
}  // namespace korvel::test
