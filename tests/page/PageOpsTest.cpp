/*
 * Checks the list of operations a page records, which lets another page be brought to the same
 * state. takeOps hands over what has gathered and empties the list, while snapshotOps describes
 * the current page from scratch. Replay applies either list to a fresh page for comparison.
 */
#include <gtest/gtest.h>

#include "PageTestUtil.h"

using namespace korvel;
using Kind = PageOp::Kind;

// An empty write to an open page adds nothing. The one after the close merges with "c", so a
// single Write remains.
TEST(PageOps, consecutiveWrites_areMergedAndCloseSeparatesDocuments) {
    PageDocument page;
    page.write("a");
    page.write("b");
    page.write("");
    page.close();
    page.close();  // already closed: nothing
    page.write("");
    page.write("c");
    EXPECT_EQ(page.takeOps(), (std::vector<PageOp>{{Kind::Write, "ab"}, {Kind::Close, {}}, {Kind::Write, "c"}}));
    EXPECT_TRUE(page.takeOps().empty());
}

TEST(PageOps, emptyWriteAfterClose_isRecordedBecauseItOpensANewDocument) {
    PageDocument page;
    page.write("old");
    page.takeOps();
    page.close();
    page.write("");
    EXPECT_EQ(page.takeOps(), (std::vector<PageOp>{{Kind::Close, {}}, {Kind::Write, ""}}));
}

// The colour change splits the writes, because merging across it would alter the order. index
// holds an image or link position, and for ScrollBy the distance.
TEST(PageOps, everyChange_isRecordedInOrder) {
    PageDocument page;
    page.write("<a href=1></a><a href=2></a><img src=x>");
    page.setBgColor("#FF0000");
    page.write("more");
    page.setImageSrc(0, "/f/x");
    page.clearLinkHref(1);
    page.scrollBy(100);
    page.setOverflowXHidden();
    std::vector<PageOp> expected = {
        {Kind::Write, "<a href=1></a><a href=2></a><img src=x>"}, {Kind::SetBgColor, "#FF0000"},
        {Kind::Write, "more"}, {Kind::SetImageSrc, "/f/x", 0}, {Kind::ClearLinkHref, {}, 1},
        {Kind::ScrollBy, {}, 100}, {Kind::OverflowXHidden, {}}};
    EXPECT_EQ(page.takeOps(), expected);
}

// Clearing positions refer to the links present at that moment: clearing 0 removes "1", then 2
// removes "4" from {2, 3, 4}, then 0 removes "2". Replaying them in another order would leave a
// different link than "3".
TEST(PageOps, replayOfAllOpsAndOfTheSnapshot_rebuildsTheSamePage) {
    PageDocument page;
    std::vector<PageOp> all;
    page.write("<body text=red><a href=gone>old</a>");
    page.close();
    page.write("<body bgcolor=blue><a href=1>1</a><a href=2>2</a><img src=a.png>");
    page.clearLinkHref(0);
    page.write("<a href=3>3</a><a href=4>4</a><img src=b.png>");
    page.setImageSrc(1, "/f/b.png");
    page.clearLinkHref(2);
    page.setBgColor("#00FF00");
    page.clearLinkHref(0);
    all = page.takeOps();

    PageDocument replayed, rebuilt;
    test::Replay(replayed, all);
    // The recorded operations are already taken here, so the snapshot cannot depend on them.
    test::Replay(rebuilt, page.snapshotOps());
    for (const PageDocument* copy : {&replayed, &rebuilt}) {
        EXPECT_EQ(test::Summarize(*copy), test::Summarize(page));
        EXPECT_EQ(copy->innerHtml(), page.innerHtml());
        EXPECT_EQ(copy->stream(), page.stream());
    }
    EXPECT_EQ(test::Summarize(page).links, (std::vector<std::string>{"3"}));
}

// A colour set after the close belongs to the closed document and opens no new one, so it follows
// Close in the list.
TEST(PageOps, snapshotOfAClosedPage_endsTheDocumentToo) {
    PageDocument page;
    page.write("<p>x");
    page.close();
    page.setBgColor("#FFFFFF");
    auto ops = page.snapshotOps();
    EXPECT_EQ(ops, (std::vector<PageOp>{{Kind::Write, "<p>x"}, {Kind::Close, {}}, {Kind::SetBgColor, "#FFFFFF"}}));
}
