// The view moves the body's finished lines into blocks of their own, so that a page
// that is never cleared does not grow as one paragraph. The blocks must change nothing
// the player sees, and must not disturb what cannot be moved.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "page/view/ViewText.h"
#include "tests/support/CaseName.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

// Puts the body's children back where the parser wrote them: the page as it would
// be shown without blocks.
const char* const kUnwrap = R"JS(
    for (const block of Array.from(doc.body.querySelectorAll('*')).filter(LineBlocks.isBlock))
        block.replaceWith(...block.childNodes);
    return doc.querySelectorAll('korvel-lines').length === 0;)JS";

// More lines than one group of blocks holds, small enough to be seen at once.
std::vector<std::string> ManyLines()
{
    // The body tag is a batch of its own, so its small font is in force before the first line
    // comes.
    std::vector<std::string> batches = {"<body style=\"font-size:6px;line-height:7px\">"};
    for (int i = 1; i <= 80; ++i)
        batches.push_back("line " + std::to_string(i) + (i % 3 ? " <a href=\"x\">link</a><br>" : "<br>"));
    return batches;
}

// One page for the comparison. The name also goes into the screenshot names, so it has to differ
// from case to case.
struct LayoutCase {
    const char* name;
    std::vector<std::string> batches;  // each flushed on its own
    const char* sheet = nullptr;       // sheet.css in the page's folder
};

// Found by googletest through the type's namespace; a failing case is then reported by its name
// instead of a dump of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PageViewLineBlocks : public testing::TestWithParam<LayoutCase> {};

// Compares the page with itself: one picture with the blocks in place, one after their children
// have been put back in the same document. Fonts, window size and loaded resources are therefore
// the same in both, and a difference can only come from the blocks.
TEST_P(PageViewLineBlocks, blocksAroundFinishedLines_showExactlyAsOneParagraph)
{
    const LayoutCase& c = GetParam();
    ViewHarness h;
    QTemporaryDir folder;
    if (c.sheet) {
        QFile css(folder.filePath("sheet.css"));
        ASSERT_TRUE(css.open(QIODevice::WriteOnly));
        css.write(c.sheet);
        // Closing writes out what QFile has buffered, so the sheet is complete before the page
        // asks for it.
        css.close();
        // The page names its sheet by a relative path, so the folder has to be set before the
        // first write.
        h.setBaseFolder(FromQt(folder.path() + '/'));
    }
    for (const std::string& batch : c.batches) {
        h.write(batch);
        // Shown after every batch and not once at the end, so that the view has to settle each
        // piece without knowing what follows.
        h.show();
        // The first batch is settled while the sheet loads; the rest once it is there.
        if (c.sheet) {
            // A link's sheet property stays null until the sheet has loaded.
            ASSERT_TRUE(h.waitFor("const l = doc.querySelector('link'); return l !== null && l.sheet !== null;"));
        }
    }
    // Counts blocks that lie inside another block. Without this check a view that wrapped nothing
    // would pass, since both pictures would be equal.
    ASSERT_GT(h.eval("return doc.querySelectorAll('korvel-lines korvel-lines').length;").toInt(), 1);
    const QImage wrapped(h.screenshot(QStringLiteral("lineblocks-%1-blocks").arg(c.name)));
    // True only when no korvel-lines element is left, so the second picture really is the plain
    // paragraph.
    ASSERT_TRUE(h.eval(kUnwrap).toBool());
    const QImage unwrapped(h.screenshot(QStringLiteral("lineblocks-%1-paragraph").arg(c.name)));
    ASSERT_FALSE(wrapped.isNull());
    // QImage compares size and pixels exactly: a shift by a single pixel fails.
    EXPECT_TRUE(wrapped == unwrapped) << "the blocks moved what the page shows";
}

// The cases gather what can change where a line ends or how it is laid out: floats, collapsing
// margins, br elements that a sheet or style hides, placed and inline divs, preserved spaces and
// lines that run over several batches. The rule for * also matches the inserted block elements, so
// its margins, padding and borders would show if they took effect there.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageViewLineBlocks,
    testing::Values(
        LayoutCase{"inline",
                   {"<span style=\"color:#a00\">Red text</span> and <a href=\"x\">a link</a><br>",
                    "a line that goes on ", "across batches <font size=5>big</font><br><br>",
                    "after an empty line<br>", "<b>bold <i>and</i></b> no break at the end"}},
        LayoutCase{"float",
                   {"<div style=\"float:left;width:120px;height:150px;background:#36c\"></div>first<br>",
                    "second line beside the float<br>", "third<br>", "fourth<br>",
                    "<img style=\"float:right;width:60px;height:90px;background:#c63\">fifth<br>", "sixth<br clear=\"all\">",
                    "below both floats<br>"}},
        LayoutCase{"blocks and margins",
                   {"<body style=\"text-align:justify;line-height:1.6\">text before<p>a paragraph</p>",
                    "text after it, long enough to wrap onto a second line in a window of this width, "
                    "so that justification shows on every line but the last one before the break<br>",
                    "<h2>heading</h2>line<br>", "<ul><li>one<li>two</ul>tail<br>"}},
        LayoutCase{"paragraphs",
                   {"<p>first paragraph</p>", "<div>a div</div>", "text between<h3>a heading</h3>",
                    "<p style=\"margin:30px 0\">wide margins</p>",
                    "<div style=\"float:right;width:50px;height:80px;background:#3a3\"></div>",
                    "beside the float", "<div style=\"position:absolute;left:300px;top:40px\">placed</div>",
                    "<div style=\"display:inline\">an inline div</div>", " goes on<div>open ",
                    "still in the div</div>tail<p>last</p>"}},
        LayoutCase{"styles of the page",
                   {"<style>br.gone { display: none } div.side { float: left; width: 40px; height: 40px;"
                    " background: #888 } p.placed { position: absolute; left: 200px; top: 10px }</style>"
                    "one <br class=\"gone\">", "still one<br>", "<div class=\"side\"></div>",
                    "beside<br>", "<p class=\"placed\">placed</p>", "after it<br>"}},
        LayoutCase{"universal rules written after the first lines",
                   {"one<br>", "two <a href=\"x\">link</a><br>",
                    "<style>* { margin: 6px; padding: 3px; border: 1px solid #c00; font-size: 90% }</style>three<br>",
                    "four<br>", "five<br>"}},
        LayoutCase{"styles of the elements",
                   {"one <br style=\"display:none\">", "still one<br>", "two <br hidden>", "still two<br>",
                    "<table align=\"left\"><tr><td>table</td></tr></table>", "beside the table<br>",
                    "<div style=\"display:inline\">inline</div>", " goes on<br>"}},
        LayoutCase{"linked sheet still loading",
                   {"<link rel=\"stylesheet\" href=\"sheet.css\">one <br class=\"gone\">", "still one<br>",
                    "two<br>"},
                   "br.gone { display: none }"},
        LayoutCase{"frame in a line",
                   {"before<br>", "<iframe srcdoc=\"inner\" style=\"width:100px;height:30px\"></iframe>",
                    "<br>after the frame<br>", "more<br>"}},
        LayoutCase{"many lines", ManyLines()},
        LayoutCase{"preformatted",
                   {"<body style=\"white-space:pre-wrap;font-family:monospace\">  indented<br>",
                    "   more   spaces<br>", "\tand a tab<br>", "ends with spaces   "}}),
    ByName());

// The view looks at a batch's records before its frame only when its writes may hold
// a <link>: a tag split between two writes must count too.
TEST(PageViewLineBlocksMoves, sheetLinkSplitBetweenWrites_blocksWaitForItsSheet)
{
    ViewHarness h;
    QTemporaryDir folder;
    QFile css(folder.filePath("sheet.css"));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("br.gone { display: none }");
    css.close();
    h.setBaseFolder(FromQt(folder.path() + '/'));
    // In the head, where the parser goes on while the sheet loads.
    for (const char* batch : {"<head><li", "nk rel=\"stylesheet\" href=\"sheet.css\"></head>first<br>one <br class=\"gone\">"}) {
        // Shown after each half, so that the two parts of the tag go out separately and neither
        // write contains a whole "<link".
        h.write(batch);
        h.show();
    }
    ASSERT_TRUE(h.waitFor("const l = doc.querySelector('link'); return l !== null && l.sheet !== null;"));
    // The hidden br ends no line, so "one" and "still one" belong together. Had a block been
    // closed at that br before the sheet was there, the line would be broken in two and the
    // pictures would differ.
    for (const char* batch : {"still one<br>", "two<br>"}) {
        h.write(batch);
        h.show();
    }
    // More than one inner block has to exist, or the comparison below would prove nothing.
    ASSERT_GT(h.eval("return doc.querySelectorAll('korvel-lines korvel-lines').length;").toInt(), 1);
    const QImage wrapped(h.screenshot(QStringLiteral("lineblocks-split-link-blocks")));
    ASSERT_TRUE(h.eval(kUnwrap).toBool());
    const QImage unwrapped(h.screenshot(QStringLiteral("lineblocks-split-link-paragraph")));
    ASSERT_FALSE(wrapped.isNull());
    EXPECT_TRUE(wrapped == unwrapped) << "the blocks moved what the page shows";
}

// Both are written at the end of an unfinished line, the lines that follow finish it.
TEST(PageViewLineBlocksMoves, focusedFieldWithLinesWrittenAfterIt_keepsFocusAndValue)
{
    ViewHarness h;
    h.write("question<br><input class=\"answer\">");
    h.show();
    // The value is set by script and is not in the HTML, so a field created anew would come back
    // empty.
    ASSERT_TRUE(h.eval("const f = doc.querySelector('input'); f.focus(); f.value = 'typed';"
                       "return doc.activeElement === f;")
                    .toBool());
    // The first br finishes the field's own line; the next rounds add finished lines after it,
    // which gives the view further reasons to move things.
    for (int i = 0; i < 3; ++i) {
        h.write("<br>more text");
        h.show();
    }
    // An element taken out of the document loses the focus even if it is put back at once, so a
    // move of the field would show here.
    EXPECT_TRUE(h.eval("const f = doc.querySelector('input');"
                       "return doc.activeElement === f && f.value === 'typed';")
                    .toBool());
    // Blocks were made all the same: the field kept its focus although other lines were moved.
    EXPECT_GT(h.eval("return doc.querySelectorAll('korvel-lines korvel-lines').length;").toInt(), 0);
}

TEST(PageViewLineBlocksMoves, embeddedFrameWithLinesWrittenAfterIt_isNotReloaded)
{
    ViewHarness h;
    h.write("<iframe srcdoc=\"inner\"></iframe>");
    h.show();
    // Waits for the inner document to finish loading, as the marker should go on the window that
    // stays.
    ASSERT_TRUE(h.waitFor("const w = doc.querySelector('iframe').contentWindow;"
                          "return w.document.readyState === 'complete' && w.document.body !== null;"));
    // The marker lives on the frame's window object and nowhere in the HTML.
    h.eval("doc.querySelector('iframe').contentWindow.marker = 42;");
    for (int i = 0; i < 3; ++i) {
        h.write("<br>more text");
        h.show();
    }
    // An iframe that is moved in the document loads again and gets a new window. The marker would
    // be undefined there and read as 0.
    EXPECT_EQ(h.eval("return doc.querySelector('iframe').contentWindow.marker;").toInt(), 42);
}

// One second of a quiet tone, 8 kHz mono 16-bit.
void WriteTone(const QString& file)
{
    // As many samples as the rate has per second, which makes one second.
    const int rate = 8000, samples = rate;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        // The peak of 3000 is less than a tenth of the 16-bit range. 440 whole waves fit into the
        // second, so the end joins the beginning smoothly when the sound loops.
        const qint16 v = static_cast<qint16>(3000 * std::sin(2 * M_PI * 440 * i / rate));
        // Low byte first, as WAV stores its samples: 3000 is 0x0BB8 and goes out as B8, 0B.
        data.append(static_cast<char>(v & 0xff)).append(static_cast<char>((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    // With 8000 samples data is 16000 bytes, so the RIFF size is 16036: the 36 header bytes that
    // follow that field, plus the data. Then come the format (PCM, one channel), 8000 samples and
    // 16000 bytes a second, 2 bytes a sample and 16 bits.
    QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
        + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(wav);
}

TEST(PageViewLineBlocksMoves, playingSoundWithLinesWrittenAfterIt_playsOn)
{
    QTemporaryDir folder;
    WriteTone(folder.filePath("tone.wav"));
    ViewHarness h;
    h.setBaseFolder(FromQt(folder.path() + '/'));
    // The tone loops, because one second of it would be over before the lines are written and
    // checked.
    h.write("<audio src=\"tone.wav\" autoplay loop></audio>");
    h.show();
    // Not being paused is not enough: a position above 0 shows that playback has really begun.
    ASSERT_TRUE(h.waitFor("const a = doc.querySelector('audio'); return !a.paused && a.currentTime > 0;"));
    for (int i = 0; i < 3; ++i) {
        h.write("<br>more text");
        h.show();
    }
    QTest::qWait(300);
    // A media element taken out of the document is paused, so a move would show here. The position
    // starts again from 0 with every loop and may be below 0.2 at the first look, hence a wait and
    // not a single check. If it fails, the message gives the element's state and error.
    EXPECT_TRUE(h.waitFor("const a = doc.querySelector('audio'); return !a.paused && a.currentTime > 0.2;"))
        << h.eval("const a = doc.querySelector('audio'); return a.paused + ' ' + a.currentTime + ' ' + a.readyState"
                  " + ' ' + (a.error && a.error.message);")
               .toString()
               .toStdString();
}

}  // namespace
}  // namespace korvel::test
