// `main` acting on the real window: each change is there before the next statement.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>

#include "app/published/Form.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

using MainObjectWindow = WindowTest;

// The window's name as the X server holds it, which the desktop's title bar shows.
QString XWindowName(QWidget& window) {
    // The name is asked of a separate xdotool process by native window id, so it comes from the X
    // server and not from Qt's own copy. If the tool cannot start, the output is empty and so is
    // the returned name.
    QProcess xdotool;
    xdotool.start("xdotool", {"getwindowname", QString::number(window.winId())});
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

TEST_F(MainObjectWindow, sizeCaptionAndStateChangeTheWindowAtOnce) {
    Start();
    // Each value is read back by the next statement of the same chunk, so a change put off to the
    // event loop would leave the old number in the global.
    ASSERT_EQ(P().host().RunChunk("main.Width = 1024 width = main.Width "
                                  "main.Height = 500 height = main.ClientHeight"), 0);
    EXPECT_EQ(Global("width"), "1024");
    EXPECT_EQ(Global("height"), "500");
    EXPECT_EQ(form->frameGeometry().width(), 1024);
    // The size was right before any event was handled; the wait gives the window manager time to
    // answer, and a size it refused would show now.
    Pump(300);
    EXPECT_EQ(form->frameGeometry().size(), QSize(1024, 500));  // the desktop kept it

    // "Квест": the title goes to the desktop in its own letters.
    ASSERT_EQ(P().host().RunChunk("main.Caption = '\xCA\xE2\xE5\xF1\xF2'"), 0);
    // The script passes one byte a letter, so the title matches only if the bytes are converted
    // and not taken for UTF-8.
    EXPECT_EQ(form->windowTitle(), u8"Квест");
    // Qt's title changes at once, but the X server learns of it later, so this check polls.
    EXPECT_TRUE(WaitUntil([&] { return XWindowName(*form) == u8"Квест"; }, 3000)) << XWindowName(*form).toStdString();

    const QRect normal = form->geometry();
    // The state is given in capitals and read back as wsMaximized: case does not matter on the way
    // in, and the property answers in its own spelling.
    ASSERT_EQ(P().host().RunChunk("main.WindowState = 'WSMAXIMIZED' state = main.WindowState"), 0);
    EXPECT_EQ(Global("state"), "wsMaximized");
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->frameGeometry(), form->screen()->availableGeometry());
    Settle();
    Screenshot(*form, "main-maximized");
    ASSERT_EQ(P().host().RunChunk("main.WindowState = 'wsNormal'"), 0);
    EXPECT_FALSE(form->isMaximized());
    // The geometry taken before maximizing must come back exactly, position included.
    EXPECT_EQ(form->geometry(), normal);
}

TEST_F(MainObjectWindow, bulkAssignmentAppliesCaptionWidthAndFont) {
    Start();
    form->SetCommandLineVisible(true);
    // One table assigned to `_` sets several properties, with a nested table for the font and its
    // style set written as a string.
    ASSERT_EQ(P().host().RunChunk(
                  "main._ = {Caption = 'Bulk', Width = 800, Font = {Size = 14, Style = '[fsBold,fsItalic]'}}"),
              0);
    EXPECT_EQ(form->windowTitle(), "Bulk");
    EXPECT_EQ(form->frameGeometry().width(), 800);
    auto* commandLine = form->findChild<QComboBox*>("RzComboBox1");
    ASSERT_TRUE(commandLine);
    const QFont shown = commandLine->lineEdit()->font();
    EXPECT_EQ(shown.pointSize(), 14);
    EXPECT_TRUE(shown.bold());
    EXPECT_TRUE(shown.italic());
    // A box still limited to the height of a smaller font would cut the 14-point letters.
    EXPECT_GE(commandLine->height(), QFontMetrics(commandLine->font()).height());
    commandLine->setEditText(u8"осмотреться");
    Settle();
    Screenshot(*form, "main-bulk-font");
}

// The command line is built when it is first wanted: a font and colours given before
// show on it as on one that was there all along.
TEST_F(MainObjectWindow, fontAndColoursGivenBeforeTheCommandLineIsBuilt_showOnIt) {
    const published::FontLook look{"DejaVu Serif", 14, false, true, true, false, false, 0};
    const CommandLineColors colors{0x203040, 0x506070, 0x00FFFF};
    form->surface().SetFont(look);
    form->SetCommandLineColors(colors);
    ASSERT_FALSE(form->findChild<QComboBox*>("RzComboBox1"));
    Start();
    form->SetCommandLineVisible(true);
    auto* late = form->findChild<QComboBox*>("RzComboBox1");
    ASSERT_TRUE(late);

    TForm1 built(ProgramDir());
    built.SetCommandLineVisible(false);
    built.SetCommandLineVisible(true);
    built.surface().SetFont(look);
    built.SetCommandLineColors(colors);
    auto* first = built.findChild<QComboBox*>("RzComboBox1");
    ASSERT_TRUE(first);
    EXPECT_EQ(late->font().toString(), first->font().toString());
    EXPECT_EQ(late->lineEdit()->font().toString(), first->lineEdit()->font().toString());
    EXPECT_TRUE(late->lineEdit()->font().italic());
    EXPECT_EQ(late->lineEdit()->font().pointSize(), 14);
    EXPECT_EQ(late->maximumHeight(), first->maximumHeight());
    EXPECT_EQ(late->styleSheet(), first->styleSheet());
    late->setEditText(u8"осмотреться");
    Settle();
    Screenshot(*form, "command-line-built-late");
}

TEST_F(MainObjectWindow, constraintsLimitTheWindowAndAFramelessBorderHasNoFrame) {
    Start();
    ASSERT_EQ(P().host().RunChunk("main.Constraints.MaxWidth = 600 main.Constraints.MinHeight = 450"), 0);
    // The width is cut to the maximum and the height raised to the minimum as soon as the limits
    // are set, with no resize asked for.
    EXPECT_EQ(form->frameGeometry().size(), QSize(600, 450));
    // Both numbers break a limit: 900 comes down to 600 and 300 goes up to 450.
    form->resize(900, 300);  // as the player would drag the frame
    EXPECT_EQ(form->frameGeometry().size(), QSize(600, 450));
    ASSERT_EQ(P().host().RunChunk("main.BorderStyle = 'bsNone' main.FormStyle = 'fsStayOnTop' "
                                  "main.AlphaBlend = true main.AlphaBlendValue = 128"),
              0);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so the form has to be shown again after the new
    // border and style.
    EXPECT_TRUE(form->isVisible());
    EXPECT_NEAR(form->windowOpacity(), 128 / 255.0, 0.01);

    // The hand cursor, a tooltip, a red background, and a window that takes no input.
    ASSERT_EQ(P().host().RunChunk("main.Cursor = -21 main.Hint = 'tip' main.ShowHint = true "
                                  "main.Color = 255 main.Enabled = false"),
              0);
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->toolTip(), "tip");
    // Red is the lowest byte of the colour number, so 255 is pure red; read as RRGGBB it would be
    // blue.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(form->isEnabled());
    // Hint keeps its text here; switching ShowHint off is enough to empty the tooltip.
    ASSERT_EQ(P().host().RunChunk("main.ShowHint = false main.Enabled = true main.Cursor = 0"), 0);
    EXPECT_TRUE(form->toolTip().isEmpty());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainObjectWindow, sandbox_theTitleBarSaysSoWhileScriptsReadTheirCaption) {
    form->SetSandboxed(true);
    Start();
    EXPECT_EQ(form->windowTitle(), u8"Korvel GUI [песочница]");
    // The suffix belongs to the title bar alone: the script reads back just what it assigned. A
    // failing pcall makes `blocked` true, so os.execute must raise an error and not merely return
    // one.
    ASSERT_EQ(P().host().RunChunk("main.Caption = 'Quest' caption = main.Caption blocked = tostring(not pcall(os.execute, 'true'))"), 0);
    EXPECT_EQ(Global("caption"), "Quest");
    EXPECT_EQ(Global("blocked"), "true");
    EXPECT_EQ(form->windowTitle(), u8"Quest [песочница]");
}

// A caption of megabytes: the title (in UTF-8 twice its size) would go beyond what one
// request to the X server may carry, and the server would end the connection and the
// program with it.
TEST_F(MainObjectWindow, captionOfMegabytes_theTitleShowsItsStartAndScriptsReadItWhole) {
    Start();
    ASSERT_EQ(P().host().RunChunk("main.Caption = string.rep('\xC6', 17 * 2^20) "
                                  "whole = tostring(#main.Caption == 17 * 2^20)"), 0);
    EXPECT_EQ(Global("whole"), "true");
    Settle();
    const QString title = XWindowName(*form);
    EXPECT_EQ(title, QString(4096, QChar(u'Ж'))) << title.size() << " letters";
    ASSERT_EQ(P().host().RunChunk("main.Caption = 'Quest'"), 0);
    EXPECT_TRUE(WaitUntil([&] { return XWindowName(*form) == "Quest"; }, 3000));
}

// Resident memory of this process, in megabytes.
long ResidentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

// The window's outer geometry as the X server has it.
QString XGeometry(QWidget& window) {
    QProcess xdotool;
    xdotool.start("xdotool", {"getwindowgeometry", QString::number(window.winId())});
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).section("Geometry: ", 1).trimmed();
}

// A window as large as scripts ask would be 32767 pixels square, its buffers gigabytes.
TEST_F(MainObjectWindow, sizesBeyondTheScreen_keepTheWindowOnItAndItsMemoryLow) {
    Start();
    const long before = ResidentMegabytes();
    const QRect area = form->screen()->availableGeometry();
    const std::string width = std::to_string(area.width()), height = std::to_string(area.height());
    ASSERT_EQ(P().host().RunChunk("main.Width = 100000 main.Left = 300 w = main.Width l = main.Left"), 0);
    ASSERT_EQ(Global("w"), width);  // before the window is painted at a size beyond it
    EXPECT_EQ(Global("l"), std::to_string(area.left()));
    Settle();
    EXPECT_TRUE(area.contains(form->frameGeometry())) << form->frameGeometry().width();

    ASSERT_EQ(P().host().RunChunk("main.Width = 640 main.Constraints.MinWidth = 1e9 "
                                  "main.Constraints.MinHeight = 1e9 w = main.Width h = main.Height"), 0);
    ASSERT_EQ(Global("w") + "x" + Global("h"), width + "x" + height);
    Settle();
    Pump(300);
    EXPECT_EQ(form->frameGeometry(), area);
    EXPECT_EQ(XGeometry(*form), QString("%1x%2").arg(area.width()).arg(area.height()));
    Screenshot(*form, "main-sizes-beyond-the-screen");
    EXPECT_LT(ResidentMegabytes() - before, 300) << "from " << before << " MB";
}

TEST_F(MainObjectWindow, onCloseTakenAway_closingLeavesTheStateFileUnwritten) {
    Start();
    // A number in place of the handler takes the usual closing work away, yet the window must
    // still close.
    ASSERT_EQ(P().host().RunChunk("main.OnClose = 1"), 0);
    PressKey(*form, "ctrl+x");
    // The file is looked for only after the window is gone; before that, its absence would prove
    // nothing.
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 3000));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ProgramDir() + "state.stat")));
}

}  // namespace
}  // namespace korvel::test
