// A link's visible text, as the transcript names the link the player followed.
#include <gtest/gtest.h>

#include <string>

#include "page/PageDocument.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// The cases below fill these fields by position, so a new field goes at the end or the whole list
// has to change.
struct LinkTextCase {
    const char* name;
    std::string html;  // quest bytes
    std::string href;
    std::string text;  // quest bytes
};

// gtest finds this through the namespace of LinkTextCase, so it has to stay here; without it a
// failing case would be printed as a dump of bytes.
void PrintTo(const LinkTextCase& c, std::ostream* os) { *os << c.name; }

class LinkTexts : public ::testing::TestWithParam<LinkTextCase> {};

// The target asked for is the decoded one: codeLinkByItsDecodedTarget is written with quote
// references and found with plain quotes. A target that no link has gives an empty string, even
// when an anchor without a target shows that very text.
TEST_P(LinkTexts, linkText_isWhatThePageShowsOfTheFirstLinkWithThatTarget) {
    PageDocument page;
    page.write(GetParam().html);
    EXPECT_EQ(page.linkText(GetParam().href), GetParam().text);
}

// In the second case the no-break reference, the byte A0 and the plain blank between the words
// become one blank, and the blanks at both ends go.
INSTANTIATE_TEST_SUITE_P(Page, LinkTexts, ::testing::Values(
    LinkTextCase{"plain", "<a href=\"hall\">Into the hall</a> more", "hall", "Into the hall"},
    LinkTextCase{"formattingReferencesAndBlanks",
                 "<a href=hall>\r\n <b>Old&nbsp;</b>\xA0 <font color=red>hall</font>&#33; </a>", "hall", "Old hall!"},
    LinkTextCase{"codeLinkByItsDecodedTarget", "<a href=\":p(&quot;a&quot;)\">Act</a>", ":p(\"a\")", "Act"},
    LinkTextCase{"firstOfTwo", "<a href=x>One</a><a href=x>Two</a>", "x", "One"},
    LinkTextCase{"cyrillicStaysInTheCodePage", "<a href=x>\xC7\xE0\xEB</a>", "x", "\xC7\xE0\xEB"},
    LinkTextCase{"unclosedEndsAtABlock", "<a href=x>Go<p>on and on", "x", "Go"},
    LinkTextCase{"unclosedEndsAtTheNextLink", "<a href=x>Go <a href=y>Stay</a>", "x", "Go"},
    LinkTextCase{"lineBreakReadsAsABlank", "<a href=x>two<br>lines</a>", "x", "two lines"},
    LinkTextCase{"longerThanOnePiece", "<a href=x>" + std::string(5000, 'w') + " end</a>", "x",
                 std::string(5000, 'w') + " end"},
    LinkTextCase{"noLinkWithThatTarget", "<a href=x>X</a><a>y</a>", "y", ""}),
    test::ByName());

// A link switched off has no target any more: the live one after it is meant.
TEST(LinkText, linkSwitchedOff_isNotTheOneMeant) {
    PageDocument page;
    page.write("<a href=x>Old</a> <a href=x>New</a>");
    // Links count from 0 in page order, so this is Old; with it still live the answer would be
    // Old, as in firstOfTwo.
    page.clearLinkHref(0);
    EXPECT_EQ(page.linkText("x"), "New");
}

}  // namespace
}  // namespace korvel
