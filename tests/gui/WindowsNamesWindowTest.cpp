// A quest made on Windows in the real window: its names use "\" and another letter
// case, and the page still shows its picture (images/зал.png for "Images\Зал.PNG").
#include <QImage>
#include <filesystem>

#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

// The picture's pixels are (224, 16, 16); a shade of them on the screen counts.
int RedPixels(const QImage& image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 50 && c.blue() < 50;
        }
    return red;
}

class WindowsNamesWindow : public WindowTest {};

TEST_F(WindowsNamesWindow, questNamingFilesInOtherCase_showsItsPictureAndPlays) {
    namespace fs = std::filesystem;
    fs::copy(KORVEL_SOURCE_DIR "/tests/quests/windows-names", questDir_.path().toStdString(),
             fs::copy_options::recursive);
    Start({questDir_.path().toStdString() + "/Quest.pua"});
    ASSERT_TRUE(ViewText(View()).contains("module: helper.mmod")) << ViewText(View()).toStdString();
    const QString picture = "const i = doc.getElementById('hall'); return i && i.complete ? i.naturalWidth : -1;";
    ASSERT_TRUE(WaitUntil([&] { return InFrame(View(), picture).toInt() >= 0; }, 5000));
    EXPECT_EQ(InFrame(View(), picture).toInt(), 64);
    Settle();
    const QImage shot = Screenshot(View(), "windows-names-picture", ShotArea::Widget, 400);
    EXPECT_GT(RedPixels(shot), 64 * 48 * 9 / 10) << "no picture on the page";

    ClickAt(LinkCentre(View(), "To the hall"));
    EXPECT_TRUE(WaitUntil([&] { return ViewText(View()).contains("In the hall, gold 5."); }, 5000));
}

}  // namespace
}  // namespace korvel::test
