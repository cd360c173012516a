// The page the menu keeps: written back into a fresh page, it is the page the host had,
// as the host's queries and the browser's parse (gumbo's, through innerHtml) see it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "page/KeptPage.h"
#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "page/TextWriter.h"
#include "tests/page/PageTestUtil.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

struct KeepCase {
    const char* name;
    std::string html;
    // Each position counts the links that are left at that moment, so a cleared link moves the
    // later ones down by one.
    std::vector<std::size_t> clearedLinks;  // positions in document.links, cleared in this order
    std::vector<std::pair<std::size_t, std::string>> imageSources;
    std::optional<std::string> bgColor;
    // Left empty, the kept text is not compared and the row relies on the round trip alone.
    std::string keptHtml;  // what is kept, where it shows the edit
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeptPageRoundTrip : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeptPageRoundTrip, writtenBack_isThePageTheHostHad) {
    const KeepCase& c = GetParam();
    PageDocument page;
    page.write(c.html);
    for (std::size_t link : c.clearedLinks) page.clearLinkHref(link);
    for (const auto& [image, src] : c.imageSources) page.setImageSrc(image, src);
    if (c.bgColor) page.setBgColor(*c.bgColor);

    // Taken after all edits, so the kept page has to carry what the host changed as well as what
    // was written.
    const KeptPage kept = page.keptPage();
    if (!c.keptHtml.empty()) {
        EXPECT_EQ(kept.html, c.keptHtml);
    }
    PageDocument back;
    TextStyle style;
    // The page goes back through a TextWriter with a fresh style, not straight into the document,
    // because that is the way WriteKeptPage takes.
    TextWriter writer(back, style);
    WriteKeptPage(writer, kept);
    // Two views are compared: the summary for the host's queries, and innerHtml for the parsed
    // page.
    EXPECT_EQ(test::Summarize(back), test::Summarize(page));
    EXPECT_EQ(back.innerHtml(), page.innerHtml()) << kept.html;
}

// A cleared href is overwritten with spaces of the same length: href="a" leaves 8, which with the
// space before it makes 9. Where an equals sign follows the gap, a slash is put in, or the
// attribute before the gap would take what follows as its value. Likewise an empty alt= gets its
// quotes before a src is added, or it would swallow the src. In clearedLinksOfEveryQuoting
// position 5 clears the last of six links, and then 0 five times clears the others from the front.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptPageRoundTrip,
    ::testing::Values(
        KeepCase{"unchanged", "<p>Text <a href=\"a\">go</a> <img src=\"p.png\"></p>", {}, {}, {},
                 "<p>Text <a href=\"a\">go</a> <img src=\"p.png\"></p>"},
        KeepCase{"clearedLink", "<a href=\"a\">A</a><a href=\"b\">B</a>", {0}, {}, {},
                 "<a         >A</a><a href=\"b\">B</a>"},
        KeepCase{"clearedLinksOfEveryQuoting",
                 "<A HREF=a>1</A><a href='b' id=x>2</a><a title=\"t>\"href=\"c\">3</a><a/href=d>4</a>"
                 "<a href = \"e\">5</a><area href=f>",
                 {5, 0, 0, 0, 0, 0}, {}, {}, ""},
        KeepCase{"everyHrefOfAClearedLink", "<a href=\"a\" HREF=\"b\" href>x</a>", {0}, {}, {},
                 "<a                       >x</a>"},
        KeepCase{"clearedHrefBeforeAnEquals", "<a h href=\"\"=\">x</a><a t href=\"b\" =c>y</a>", {0, 0}, {}, {},
                 "<a h /      =\">x</a><a t /        =c>y</a>"},
        KeepCase{"attributeNamesLikeHref", "<a xhref=1 href-x=2 data-href=3 href=4>x</a>", {0}, {}, {},
                 "<a xhref=1 href-x=2 data-href=3       >x</a>"},
        KeepCase{"liveLinksAfterClearedOnes", "<a href=1>1</a><a href=2>2</a><a href=3>3</a>", {1}, {}, {}, ""},
        KeepCase{"imageSources",
                 "<img src=\"a.png\"><IMG SRC=b.png alt=b><image src='c.png'><img alt=none><img/src=e.png/>"
                 "<img src=1 SRC=2 alt=\"x\"/>",
                 {}, {{0, "/q/a.png"}, {1, "/q/b&c \"d\".png"}, {2, "/q/c.png"}, {3, "/q/n.png"}, {4, "/q/e.png"},
                  {5, "/q/f.png"}},
                 {}, ""},
        KeepCase{"imageInsideALink", "<a href=\"x\"><img src=\"a.png\"></a>", {0}, {{0, "/q/a.png"}}, {},
                 "<a         ><img src=\"/q/a.png\"></a>"},
        KeepCase{"imageSourceAfterAnEmptyValue", "<img alt=><img alt= ><img alt=''>", {},
                 {{0, "/q/a.png"}, {1, "/q/b.png"}, {2, "/q/c.png"}}, {},
                 "<img alt=\"\" src=\"/q/a.png\"><img alt= \"\" src=\"/q/b.png\"><img alt='' src=\"/q/c.png\">"},
        KeepCase{"hostBackground", "<body bgcolor=\"red\">x", {}, {}, {"#00ff00"}, "<body bgcolor=\"red\">x"},
        KeepCase{"emptyPage", "", {}, {}, {}, ""}),
    test::ByName());


// The menu's way back: a kept page that lands unchanged as a new document says which
// page it brings back, so a view that kept showing that page need not build it again.
struct WrittenBackCase {
    const char* name;
    bool closedBeforeKeeping;
    bool styledWriter;  // usefont wraps what is written, so the page is not the kept one
    // Whether the write that brings the page back is expected to carry the number of the kept
    // document.
    bool named;
};

void PrintTo(const WrittenBackCase& c, std::ostream* os) { *os << c.name; }

class KeptPageWrittenBack : public ::testing::TestWithParam<WrittenBackCase> {};

TEST_P(KeptPageWrittenBack, writeNamesTheKeptPageOnlyWhenItLandsUnchanged) {
    const WrittenBackCase& c = GetParam();
    PageDocument page;
    TextStyle style;
    ResetTextStyle(style);
    TextWriter writer(page, style);
    // The gate decides whether the writer applies its style. It captures c by reference, and the
    // parameter outlives the writer.
    writer.setStyleGate([&] { return c.styledWriter; });
    page.write("<p>old</p>");
    page.close();
    // Written after a close, so it starts a new document in place of the old one, and the page
    // kept below is not the first the object has held.
    page.write("<p>game <a href=\"a\">on</a></p>");
    if (c.closedBeforeKeeping) page.close();
    // Empties the queue, so that the next take shows what keepPage itself has added.
    page.takeOps();

    const KeptPage kept = page.keepPage();
    std::vector<PageOp> ops = page.takeOps();
    // Keeping an open page queues one operation for the view, and keeping a closed page queues
    // none. The test stops here on a wrong count, since ops[0] is read next.
    ASSERT_EQ(ops.size(), c.closedBeforeKeeping ? 0u : 1u);
    if (!c.closedBeforeKeeping) {
        EXPECT_EQ(ops[0].kind, PageOp::Kind::Keep);
        EXPECT_EQ(ops[0].index, page.documentNumber());
    }
    page.close();
    page.write("<p>menu</p>");
    page.close();
    // An empty write comes first, and the kept page must still be recognised as landing at the
    // start of a new document.
    writer.WriteHtml("", false);
    WriteKeptPage(writer, kept);
    page.write(" more");
    // Holds everything since the keep: the close, the menu, the page written back and the text
    // after it.
    ops = page.takeOps();

    std::vector<PageOp> writes;
    for (const PageOp& op : ops)
        if (op.kind == PageOp::Kind::Write) writes.push_back(op);
    // Guards the index below, which reaches back to the last write but one.
    ASSERT_GE(writes.size(), 2u);
    // When the page is named, its write is the last but one, because " more" follows it.
    const PageOp& back = writes[writes.size() - 2 + (c.named ? 0 : 1)];
    // An index of 0 means that the write names no kept page.
    EXPECT_EQ(back.index, c.named ? kept.document : 0u);
    if (c.named) {
        EXPECT_EQ(back.text, kept.html);
        EXPECT_EQ(writes.back().text, " more");  // what follows is written as usual
        EXPECT_EQ(writes.back().index, 0u);
    }
    // The operations alone must rebuild the page. They begin after the keep, which is enough
    // because the page written back starts a document of its own.
    PageDocument replayed;
    test::Replay(replayed, ops);
    EXPECT_EQ(test::Summarize(replayed), test::Summarize(page));
}

// The closed page was kept without a Keep operation, so it is not named on its return. The styled
// writer keeps an open page and does queue one, but the markup it wraps around the text means that
// the page no longer lands unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, KeptPageWrittenBack,
                         ::testing::Values(WrittenBackCase{"openPage", false, false, true},
                                           WrittenBackCase{"closedPage", true, false, false},
                                           WrittenBackCase{"styledWriter", false, true, false}),
                         test::ByName());

}  // namespace
}  // namespace korvel
