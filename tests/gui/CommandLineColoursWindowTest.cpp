// The command line on dark pages, read from the display's pixels: typed text reads at
// 4.5:1 or more against the line, in the page's (or the quest's) text colour where
// that reads, and the line's top edge shows in the same colour.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <map>
#include <optional>

#include "page/Contrast.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

std::uint32_t ValueOf(QRgb pixel) { return qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16); }

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

// The commonest colour of the area's pixels, of those apart from `apart` when given.
std::uint32_t Commonest(const QImage& image, const QRect& area, std::optional<std::uint32_t> apart = {}) {
    std::map<std::uint32_t, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::uint32_t pixel = ValueOf(image.pixel(x, y));
            if (!apart || ContrastRatio(pixel, *apart) > 1.2) ++counts[pixel];
        }
    if (counts.empty()) return apart.value_or(0);
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

struct PageCase {
    const char* name;
    const char* location;  // the quest's first location
    std::uint32_t background, text;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineOnPage : public InputWindow, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CommandLineOnPage, typedTextReadsAndTheLineShowsItsEdge) {
    const QString quest = questDir_.path() + "/page.pua";
    QFile file(quest);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(":start\r\n") + GetParam().location + "\r\npln('Dark')\r\nendl\r\n");
    file.close();
    Start({quest.toStdString()});
    FocusCommandLine();
    Xdotool({"type", "WWWW"});
    ASSERT_TRUE(WaitUntil([&] { return CommandLine().currentText() == "WWWW"; }, 3000));
    Screenshot(*form, QString("command-line-window-") + GetParam().name);
    const QImage shot = Screenshot(CommandLine(), QString("command-line-") + GetParam().name, ShotArea::Widget)
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    const QRect edit = CommandLine().lineEdit()->geometry();
    const std::uint32_t background = Commonest(shot, edit);
    const std::uint32_t ink = Commonest(shot, edit, background);  // the bold strokes' own colour
    EXPECT_TRUE(Near(background, GetParam().background)) << std::hex << background;
    EXPECT_GE(ContrastRatio(ink, background), kReadableContrast) << std::hex << ink << " on " << background;
    EXPECT_TRUE(Near(ink, GetParam().text)) << std::hex << ink;
    EXPECT_TRUE(Near(ValueOf(shot.pixel(shot.width() / 2, 0)), GetParam().text)) << "the top edge";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CommandLineOnPage,
    ::testing::Values(
        // The demo's lit library: its styled text's colour.
        PageCase{"styledTextOnDarkBrown",
                 "usefont = true font.clear() font.backcolor(60, 40, 30) font.color(240, 220, 180)", 0x1E283C,
                 0xB4DCF0},
        // Black on the unlit library: the nearest grey that reads.
        PageCase{"blackOnDarkBrown", "font.clear() font.backcolor(60, 40, 30)", 0x1E283C, 0x939393},
        PageCase{"windowFontColourOnNearBlack", "font.backcolor(22, 22, 22) main.Font.Color = 0xCCFFFF", 0x161616,
                 0xCCFFFF},
        PageCase{"darkWindowFontColourOnNearBlack", "font.backcolor(22, 22, 22) main.Font.Color = 0x101010", 0x161616,
                 0x7F7F7F},
        // clWindowText, the desktop's colour: the page's black again, made readable.
        PageCase{"windowFontColourGivenBack",
                 "font.backcolor(22, 22, 22) main.Font.Color = 0xCCFFFF main.Font.Color = -2147483640", 0x161616,
                 0x7F7F7F}),
    ByName());

}  // namespace
}  // namespace korvel::test
