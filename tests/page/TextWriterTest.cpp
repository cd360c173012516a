/*
 * Checks the exact bytes and page operations that TextWriter produces from a text, a TextStyle and
 * a yes/no style gate. WriteHtml asks the gate once to decide whether the text gets its div and
 * span, and again after the write to decide whether the page background is set. The writer works
 * on the page and style handed to it, so tests change the style between construction and the
 * write, then look at the page's stream, its pending ops or its background colour. Expected
 * strings are compared byte for byte, including odd spacing and letter case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "page/TextWriter.h"

using namespace korvel;

namespace {

// The opening tag for a style that was just reset and whose three flags are off. The mixed spacing
// and the upper case TEXT-DECORATION are part of the expected output, so do not tidy them.
const char kPlainSpan[] =
    "<span style=\"font-weight:normal;font-style:normal;font-size:16px; color:#000000; TEXT-DECORATION:none;\">";

// Members are built in declaration order, and writer is constructed from page and style, so it has
// to stay below them.
struct WriterFixture : ::testing::Test {
    PageDocument page;
    TextStyle style;
    TextWriter writer{page, style};
    std::vector<bool> gateAnswers;  // answers in order; the last one repeats

    // The gate calls front(), which is undefined on an empty vector, so a test must fill
    // gateAnswers before its first WriteHtml. With {true, false} the first call answers true and
    // removes it; the later ones answer false.
    void SetUp() override {
        ResetTextStyle(style);
        writer.setStyleGate([this] {
            bool answer = gateAnswers.front();
            if (gateAnswers.size() > 1) gateAnswers.erase(gateAnswers.begin());
            return answer;
        });
    }
};

}  // namespace

TEST(TextStyle, reset_setsSizeColourAndAlignAndKeepsTheRest) {
    TextStyle style;
    style.bold = style.italic = style.underline = true;
    style.color[1] = 9;
    style.backcolor[2] = 7;
    ResetTextStyle(style);
    EXPECT_EQ(style.size, 16);
    EXPECT_EQ(style.color[1], 0);
    EXPECT_EQ(style.align, "left");
    EXPECT_TRUE(style.bold && style.italic && style.underline);
    EXPECT_EQ(style.backcolor[2], 7);
}

// The markup has to arrive as one Write with the background as a separate op after it. The op
// carries "#FFFFFF" in upper case, while the page answers the same colour in lower case.
TEST_F(WriterFixture, writeHtml_styledExample_writesDivSpanBreakThenBackground) {
    gateAnswers = {true};
    style.italic = true;
    style.align = "center";
    style.backcolor[0] = style.backcolor[1] = style.backcolor[2] = 255;
    writer.WriteHtml("Hi", true);
    std::vector<PageOp> expected = {
        {PageOp::Kind::Write,
         "<div style=\"text-align:center\"><span style=\"font-weight:normal;font-style:italic;font-size:16px; "
         "color:#000000; TEXT-DECORATION:none;\">Hi</span></div><br/>"},
        {PageOp::Kind::SetBgColor, "#FFFFFF"}};
    EXPECT_EQ(page.takeOps(), expected);
    EXPECT_EQ(page.bgColor(), "#ffffff");
}

TEST_F(WriterFixture, writeHtml_table_writesTheExpectedBytes) {
    struct Case {
        const char* name;
        bool gate;
        void (*setStyle)(TextStyle&);
        const char* text;
        bool lineBreak;
        std::string written;
    };
    // A lambda without captures converts to the plain function pointer in Case, so the setStyle
    // lambdas must not capture anything.
    auto none = [](TextStyle&) {};
    const Case cases[] = {
        {"plain text stays unwrapped", false, none, "a<b>&amp;", false, "a<b>&amp;"},
        {"line feeds become br, carriage returns stay", false, none, "x\r\ny\n", true, "x\r<br>y<br><br/>"},
        {"empty unstyled line break", false, none, "", true, "<br/>"},
        {"left needs no div", true, none, "t", false, std::string(kPlainSpan) + "t</span>"},
        {"LEFT is not left", true, [](TextStyle& s) { s.align = "LEFT"; }, "t", false,
         std::string("<div style=\"text-align:LEFT\">") + kPlainSpan + "t</span></div>"},
        {"empty align still writes the div", true, [](TextStyle& s) { s.align = ""; }, "", false,
         std::string("<div style=\"text-align:\">") + kPlainSpan + "</span></div>"},
        {"all flags, size 0, low eight bits of the colour", true,
         [](TextStyle& s) {
             // The colour parts are cut to their low eight bits: 256 becomes 00, -1 becomes FF and
             // 0x1AB becomes AB, which gives #00FFAB.
             s.bold = s.italic = s.underline = true;
             s.size = 0;
             s.color[0] = 256, s.color[1] = -1, s.color[2] = 0x1AB;
         },
         "q\n", true,
         "<span style=\"font-weight:bold;font-style:italic;font-size:0px; color:#00FFAB; "
         "TEXT-DECORATION:underline;\">q<br></span><br/>"},
        {"negative size", true, [](TextStyle& s) { s.size = -3; }, "", false,
         "<span style=\"font-weight:normal;font-style:normal;font-size:-3px; color:#000000; "
         "TEXT-DECORATION:none;\"></span>"},
    };
    // A fresh page for each case is needed because stream() keeps what was written before, as the
    // gate test below relies on.
    for (const Case& c : cases) {
        PageDocument page;
        TextStyle style;
        ResetTextStyle(style);
        c.setStyle(style);
        TextWriter writer(page, style);
        bool gate = c.gate;
        writer.setStyleGate([&] { return gate; });
        writer.WriteHtml(c.text, c.lineBreak);
        EXPECT_EQ(page.stream(), c.written) << c.name;
    }
}

// A backcolor nobody set is all zeros, so opening the gate is enough to repaint a white page as
// #000000.
TEST_F(WriterFixture, writeHtml_openGateWithBackcolorNeverSet_turnsThePageBlack) {
    gateAnswers = {true};
    writer.WriteHtml("x", false);
    EXPECT_EQ(page.bgColor(), "#000000");
}

TEST_F(WriterFixture, writeHtml_gateAskedAgainAfterTheWrite) {
    gateAnswers = {true, false};  // styled, then closed before the background
    writer.WriteHtml("x", false);
    EXPECT_EQ(page.stream(), std::string(kPlainSpan) + "x</span>");
    EXPECT_EQ(page.bgColor(), "#ffffff");

    gateAnswers = {false, true};  // plain, then open for the background
    writer.WriteHtml("y", false);
    EXPECT_EQ(page.stream(), std::string(kPlainSpan) + "x</span>y");
    EXPECT_EQ(page.bgColor(), "#000000");
}

TEST(TextWriter, writeHtml_withoutGate_isUnstyled) {
    PageDocument page;
    TextStyle style;
    TextWriter writer(page, style);
    writer.WriteHtml("a\nb", true);
    EXPECT_EQ(page.stream(), "a<br>b<br/>");
    EXPECT_EQ(page.takeOps().size(), 1u);
}
