// The page's zoom in the real window: the keys and the wheel with Ctrl step it within
// 50% to 300%, Ctrl+0 resets it, the settings file keeps it for the next start, and
// the keys' releases still reach the quest's key hook.
#include <QFile>
#include <QRegularExpression>
#include <set>
#include <string>

#include "tests/gui/InputFixture.h"

namespace korvel::test {
namespace {

class ZoomWindow : public InputWindow {
protected:
    // The zoom the page is shown at, as the frame's own scripts see it.
    double EngineZoom() { return InFrame(View(), "return win.devicePixelRatio;").toDouble(); }
    bool ZoomIs(double factor) {
        return WaitUntil([&] { return View().zoomFactor() == factor && qAbs(EngineZoom() - factor) < 0.01; },
                         3000);
    }
    // The key codes the quest's hook logged, in any order.
    std::multiset<std::string> Releases() {
        std::multiset<std::string> codes;
        const QStringList parts = QString::fromStdString(Global("log")).split(QRegularExpression("[\\[\\]]+"),
                                                                            Qt::SkipEmptyParts);
        for (const QString& code : parts) codes.insert(code.toStdString());
        return codes;
    }
    QByteArray SettingsFile() {
        QFile file(QString::fromStdString(ProgramDir()) + "settings.conf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The wheel turned by notches (up: positive) over the page, with Ctrl held or not.
    void Wheel(int notches, bool ctrl) {
        const QPoint at = View().mapToGlobal(QPoint(200, 100));
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        if (ctrl) Xdotool({"keydown", "ctrl"});
        for (int i = 0; i < std::abs(notches); ++i) Xdotool({"click", notches > 0 ? "4" : "5"});
        if (ctrl) Xdotool({"keyup", "ctrl"});
        Pump(200);
    }
};

TEST_F(ZoomWindow, keys_stepTheZoomAndResetIt_theirReleasesReachTheKeyHook) {
    Start({CopyQuest("keys.pua")});
    FocusPage();
    ASSERT_TRUE(ZoomIs(1.0));
    Key("ctrl+equal");
    ASSERT_TRUE(ZoomIs(1.1));
    Key("ctrl+plus");
    ASSERT_TRUE(ZoomIs(1.25));
    EXPECT_EQ(SettingsFile(), "zoom=125\n");
    Key("ctrl+minus");
    EXPECT_TRUE(ZoomIs(1.1));
    Key("ctrl+0");
    EXPECT_TRUE(ZoomIs(1.0));
    // Each release reaches the hook, as without the zoom: "=" (187) and Ctrl (17), "="
    // again with Shift (16) for "+", "-" (189), "0" (48); in whatever order xdotool
    // lets the keys of a combination go.
    const std::multiset<std::string> expected = {"187", "17", "187", "16", "17", "189", "17", "48", "17"};
    EXPECT_TRUE(WaitUntil([&] { return Releases().size() >= expected.size(); }, 5000));
    Pump(300);
    EXPECT_EQ(Releases(), expected) << Global("log");
}

TEST_F(ZoomWindow, ctrlWheel_zoomsWithinItsLimits_plainWheelDoesNot) {
    Start({CopyQuest("keys.pua")});
    ActivateWindow();
    Wheel(2, true);
    ASSERT_TRUE(ZoomIs(1.25));
    Wheel(3, false);
    EXPECT_TRUE(ZoomIs(1.25));
    Wheel(20, true);
    ASSERT_TRUE(ZoomIs(3.0));
    Settle();
    InFrame(View(), "win.scrollTo(0, 0); return true;");  // the page keeps its end in view
    Screenshot(*form, "zoom-300");
    Wheel(-30, true);
    ASSERT_TRUE(ZoomIs(0.5));
    Settle();
    Screenshot(*form, "zoom-50");
    EXPECT_EQ(SettingsFile(), "zoom=50\n");
}

TEST_F(ZoomWindow, keptZoom_isTheNextStartsAndStaysOutOfTheStateFile) {
    QFile settings(QString::fromStdString(ProgramDir()) + "settings.conf");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("zoom=200\n");
    settings.close();
    form = std::make_unique<TForm1>(ProgramDir());  // reads the settings as it is made
    Start({CopyQuest("keys.pua")});
    EXPECT_TRUE(ZoomIs(2.0));
    // The view loads its shell again for a page of another folder: the zoom stays.
    View().setBaseFolder(ProgramDir());
    ASSERT_TRUE(WaitShown(View()));
    EXPECT_TRUE(ZoomIs(2.0));
    Settle();
    Screenshot(*form, "zoom-200-kept");
    form->close();
    EXPECT_EQ(QFile(QString::fromStdString(ProgramDir()) + "state.stat").size(), 16);
    EXPECT_EQ(SettingsFile(), "zoom=200\n");
}

}  // namespace
}  // namespace korvel::test
