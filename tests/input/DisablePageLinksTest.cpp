// Switching off the page's links.
#include <gtest/gtest.h>

#include <vector>

#include "input/LinkDispatch.h"
#include "input/LinkSwitchOff.h"
#include "page/PageDocument.h"

namespace korvel {
namespace {

// Writes anchors into a page, switches them off and checks that linkCount() drops to zero while
// the anchors' text stays in the HTML without an href. A link written afterwards is live, so the
// switch touches just what is on the page at the call. ClearEveryLink also runs on its own, over a
// collection that does not shrink.
TEST(DisablePageLinks, pageWithLinks_leavesNoLinkAndKeepsTheText) {
    PageDocument page;
    page.write("<a href=\"a\">one</a><a href=\":x=1\">two</a><p><a href=\"c\">three</a></p>");

    DisablePageLinks(page);

    EXPECT_EQ(page.linkCount(), 0u);
    const std::string html = page.innerHtml();
    EXPECT_NE(html.find("one"), std::string::npos);
    EXPECT_EQ(html.find("href"), std::string::npos);
}

TEST(DisablePageLinks, linksWrittenAfterwards_stayLive) {
    PageDocument page;
    page.write("<a href=\"old\">old</a>");
    DisablePageLinks(page);
    page.write("<a href=\"new\">new</a>");

    ASSERT_EQ(page.linkCount(), 1u);
    EXPECT_EQ(page.linkHref(0), "new");
}

// A browser that keeps emptied anchors in its link collection.
struct KeepingLinks {
    std::vector<int> clears;
    std::size_t linkCount() const { return clears.size(); }
    // linkCount() stays at 5 after a clear, so a loop waiting for it to reach zero would not end.
    void clearLinkHref(std::size_t i) { ++clears.at(i); }
};

TEST(ClearEveryLink, browserKeepingEmptiedAnchors_clearsEachLinkOnceAndEnds) {
    KeepingLinks links{std::vector<int>(5, 0)};

    ClearEveryLink(links);

    EXPECT_EQ(links.clears, std::vector<int>(5, 1));
}

}  // namespace
}  // namespace korvel
