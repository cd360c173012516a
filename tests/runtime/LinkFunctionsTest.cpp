// btn, btnl, act and actl write exactly these bytes.
#include <gtest/gtest.h>

#include <string>

#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"

namespace korvel {
namespace {

// One Lua call and the whole page stream it must leave. The texts are std::string because Span
// builds some of them at run time.
struct LinkCase {
    const char* name;
    std::string code;
    std::string written;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the raw
// bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkFunctions : public ::testing::TestWithParam<LinkCase> {
protected:
    LinkFunctions() : player_(shell_, std::string(KORVEL_SOURCE_DIR) + "/") {
        // The interpreter has to exist before the test reaches for host().
        player_.CreateInterpreter();
    }
    // Declared before player_, which is constructed with it and must be destroyed first.
    test::FakeShell shell_;
    Player player_;
};

TEST_P(LinkFunctions, call_writesTheLinkByteForByte) {
    const LinkCase& c = GetParam();
    // RunChunk gives 0 on success; a chunk that failed would make the comparison of the stream
    // meaningless.
    ASSERT_EQ(player_.host().RunChunk(c.code), 0) << c.code;
    EXPECT_EQ(player_.page().stream(), c.written);
}

// The styled span that every write gets with usefont true, after the host's reset.
std::string Span(const std::string& text) {
    return "<span style=\"font-weight:normal;font-style:normal;font-size:16px; color:#000000; "
           "TEXT-DECORATION:none;\">" + text + "</span>";
}

// The first argument is the target only when a label follows it, so btn('room') leaves both empty.
// act puts a colon before the target, which marks it as code. Only the target is escaped; the
// label goes in as markup. With usefont true the break of btnl is a write of its own: an empty
// span, then <br/>.
INSTANTIATE_TEST_SUITE_P(
    Calls, LinkFunctions,
    ::testing::Values(
        LinkCase{"btnTargetAndLabel", "btn('room', 'Go')", "<a href=\"room\">Go</a>"},
        LinkCase{"actTargetIsCode", "act('x = 1', 'Set')", "<a href=\":x = 1\">Set</a>"},
        LinkCase{"singleArgumentIsNoTarget", "btn('room')", "<a href=\"\"></a>"},
        LinkCase{"noArguments", "act()", "<a href=\":\"></a>"},
        LinkCase{"labelJoinsTheRest", "act('c', 'a', 1, 'b')", "<a href=\":c\">a1b</a>"},
        LinkCase{"nonTextsAreEmpty", "btn(12, nil, true, 'x', {})", "<a href=\"12\">x</a>"},
        LinkCase{"targetEscaped", "btn([[a<b & 'c' \"d\">]], 'L')",
                 "<a href=\"a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;\">L</a>"},
        LinkCase{"entityEscapedAgain", "btn('&amp;', 'L')", "<a href=\"&amp;amp;\">L</a>"},
        LinkCase{"labelNotEscaped", "btn('t', '<img src=\"a.png\">&')",
                 "<a href=\"t\"><img src=\"a.png\">&</a>"},
        LinkCase{"textEndsAtZeroByte", "btn('a\\0b', 'c\\0d')", "<a href=\"a\">c</a>"},
        LinkCase{"btnlBreaksAfter", "btnl('room', 'Go')", "<a href=\"room\">Go</a><br/>"},
        LinkCase{"actlBreaksAfter", "actl('x', 'y')", "<a href=\":x\">y</a><br/>"},
        LinkCase{"styledLinkInSpan", "usefont = true btn('r', 'G')", Span("<a href=\"r\">G</a>")},
        LinkCase{"styledBreakIsASeparateWrite", "usefont = true btnl('r', 'G')",
                 Span("<a href=\"r\">G</a>") + Span("") + "<br/>"}),
    test::ByName());

}  // namespace
}  // namespace korvel
