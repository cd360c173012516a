// The plain text that korvel-cli compares and shows and the transcript writes down.
#include <gtest/gtest.h>

#include "page/PlainText.h"
#include "page/PageDocument.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

struct TextCase {
    const char* name;
    const char* html;  // quest bytes
    // When true, a number in brackets goes before each link that has a target, counting from 1; a
    // link without one gets no number and uses none up.
    bool numberLinks;
    const char* text;  // UTF-8
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class PlainTextCases : public ::testing::TestWithParam<TextCase> {};

// Looks at the text alone; the list of targets that comes with it has its own test below.
TEST_P(PlainTextCases, render_htmlOfThePage_givesTheTextAReaderSees) {
    EXPECT_EQ(RenderPlainText(GetParam().html, GetParam().numberLinks).text, GetParam().text);
}

// The last case shows what stray end tags do: that of a div breaks no line, so a and b join, while
// that of a paragraph does, so c starts a new one. Table cells get nothing between them, hence 12.
INSTANTIATE_TEST_SUITE_P(CliView, PlainTextCases, ::testing::Values(
    TextCase{"breaks", "one<br>two<br/>three", false, "one\ntwo\nthree\n"},
    TextCase{"whiteSpaceCollapses", "  a \r\n\t b  ", false, "a b\n"},
    TextCase{"blocksOnTheirOwnLines", "x<div>in a div</div>y<p>para</p>", false,
             "x\nin a div\ny\npara\n"},
    TextCase{"scriptAndStyleSkipped",
             "<style>td{x:1}</style>shown<script>var s = 1;</script>", false, "shown\n"},
    TextCase{"entitiesDecoded", "&lt;b&gt; &amp; &quot;q&quot;", false, "<b> & \"q\"\n"},
    TextCase{"noBreakSpaceIsABlank", "a&nbsp;b", false, "a b\n"},
    TextCase{"cyrillicBytesBecomeUtf8", "\xCF\xF0\xE8\xE2\xE5\xF2", false, "Привет\n"},
    TextCase{"linksPlainInScripts", "<a href=\"cave\">Cave</a> and <a>dead</a>", false,
             "Cave and dead\n"},
    TextCase{"liveLinksNumbered", "<a href=\"cave\">Cave</a> <a>dead</a> <a href=\":x=1\">Act</a>",
             true, "[1] Cave dead [2] Act\n"},
    TextCase{"headLeftOut", "<html><head><title>T</title><style>b{}</style></head><body>shown</body></html>",
             false, "shown\n"},
    TextCase{"templateLeftOutWithItsLinks", "<template><a href=t>t</a></template><a href=x>x</a>", true,
             "[1] x\n"},
    TextCase{"impliedEndsAndStrayEndTags", "<ul><li>one<li>two</ul>a</div>b</p>c<table><tr><td>1<td>2</table>",
             false, "one\ntwo\nab\nc\n12\n"}),
    test::ByName());

// The targets stay in the code page although the text is turned into UTF-8, but their character
// references are decoded. Number n in the text belongs to links[n - 1]: the link without a target
// is skipped, so the third link is number 2 and stands at index 1.
TEST(PlainText, render_pageWithLinks_listsLiveHrefsInQuestBytes) {
    PlainPage page = RenderPlainText(
        "<a href=\"\xEF\xE5\xF9\xE5\xF0\xE0\">1</a><a>2</a><a href=\":p(&quot;a&quot;)\">3</a>", true);
    EXPECT_EQ(page.links, (std::vector<std::string>{"\xEF\xE5\xF9\xE5\xF0\xE0", ":p(\"a\")"}));
}

// The host's own document: a link it switched off reads as plain text.
TEST(PlainText, render_document_followsTheHostsChanges) {
    PageDocument page;
    page.write("<a href=\"a\">A</a> <a href=\"b\">B</a>");
    page.clearLinkHref(0);
    // Given the document rather than its markup, the rendering sees the cleared target: A loses
    // its number and B moves up to 1, in the text and in the list alike.
    PlainPage text = RenderPlainText(page, true);
    EXPECT_EQ(text.text, "A [1] B\n");
    EXPECT_EQ(text.links, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace korvel
