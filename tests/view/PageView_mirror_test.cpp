// The view replays the document's operations; what the browser built from them must
// be the document the host holds. The host's side is its innerHtml() parsed by gumbo
// (the root element's own attributes are not part of it, so both sides start below the
// root). Compared exactly: element names, every attribute with its value (sorted by
// name: attribute order means nothing), text and comments. Three things are mapped, all
// by design: adjacent text nodes count as one text (how a parser splits text is not
// visible), a repaired image's file URL in the view is read back as its path, and the
// blocks the view puts around finished lines are read through.
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/Codec.h"
#include "tests/view/DomLines.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

std::vector<std::string> DocumentDom(const PageDocument& page)
{
    return DomLines(ParseWithGumbo(QuestCodec().toUtf8(page.innerHtml())));
}

// What the queries see in the document, read from the view the same way.
std::string ViewCounts(ViewHarness& h)
{
    return h.eval("const own = Array.from(doc.all).filter(LineBlocks.isBlock).length;"
                  "return [doc.all.length - own, doc.links.length, doc.images.length]"
                  "  .concat(Array.from(doc.links, l => l.getAttribute('href'))).join('|');")
        .toString()
        .toStdString();
}

std::string DocumentCounts(const PageDocument& page)
{
    std::string out = std::to_string(page.elementCount()) + "|" + std::to_string(page.linkCount()) + "|"
        + std::to_string(page.imageCount());
    for (std::size_t i = 0; i < page.linkCount(); ++i)
        out += "|" + QuestCodec().toUtf8(page.linkHref(i));
    return out;
}

struct Stage {
    const char* name;
    std::function<void(PageDocument&)> change;
};

const std::vector<Stage>& Stages()
{
    static const std::vector<Stage> stages = {
        {"chunks split inside tags, attributes and entities",
         [](PageDocument& p) {
             p.write("<p class=\"intro");
             p.write(" big\" id=first>Hello &am");
             p.write("p; w&#111;rld &copy");
             p.write("; \xCF\xF0\xE8\xE2\xE5\xF2</p><a hr");
             p.write("ef=\"one\">One</a> <a href='two words'>Two</a><scr");
             p.write("ipt>var quiet = 1;</scr");
             p.write("ipt><img src=\"pic.png\" alt='a &lt; b'><img src=");
             p.write("\"second.png\"><!-- a comm");
             p.write("ent --><table><tr><td>cell");
             p.write("</td></tr></table>\r\nline<br>tail");
         }},
        {"cleared link, repaired image, background",
         [](PageDocument& p) {
             p.clearLinkHref(0);
             p.setImageSrc(1, "/tmp/some folder/x#1?.png");
             p.setBgColor("#FFCC00");
             p.write("<a href=\"three\">Three</a>");
         }},
        {"links and images written across chunks, switched off and repaired in the same batch",
         [](PageDocument& p) {
             p.write("<div><a href=\"d1\">d1</a><a hr");
             p.write("ef=\"d2\">d2</a></div><p>para <a href='d3'>d3</a> <img sr");
             p.write("c=\"new.png\"><a href=\"d4\">d4</a>");
             p.clearLinkHref(p.linkCount() - 1);  // d4, written in this batch
             p.setImageSrc(p.imageCount() - 1, "/tmp/repaired.png");
             p.write("<ul><li><a href=\"item\">item</a></li></ul><a href=\"e");
             p.write("nd\">end</a>");
             p.clearLinkHref(0);                  // from an earlier batch
             p.clearLinkHref(p.linkCount() - 2);  // item
         }},
        {"close then write starts a new document with its own body colours",
         [](PageDocument& p) {
             p.close();
             p.write("<body bgcolor=navy text=white>fresh <b>st");
             p.write("art</b> <a href=\":p('x &amp; y')\">code</a>");
         }},
        {"background set before the new document has a body",
         [](PageDocument& p) {
             p.close();
             p.write("");
             p.setBgColor("#000000");
             p.write("<span style=\"color:#ffffff\">styled</span><br/>");
             p.clearLinkHref(0);
         }},
        {"links of a new document switched off in the batch that opens it, and after its close",
         [](PageDocument& p) {
             p.close();
             p.write("<a href=n1>n1</a><b><a href=n2>n2</a></b>");
             p.clearLinkHref(1);
             p.clearLinkHref(0);
             p.write("<a href=n3>n3</a><i><a href=n4>n4</a></i>");
             p.close();
             p.clearLinkHref(0);
         }},
        {"a document closed after writing",
         [](PageDocument& p) {
             p.write("<div style=\"color:#ffff00\">last words</div>");
             p.close();
         }},
    };
    return stages;
}

TEST(PageViewMirror, seriesOfWritesAndHostChanges_viewDomEqualsDocumentAfterEachFlush)
{
    ViewHarness h;
    for (const Stage& stage : Stages()) {
        SCOPED_TRACE(stage.name);
        stage.change(h.page);
        h.show();
        EXPECT_EQ(h.viewDom(), DocumentDom(h.page));
    }
    h.screenshot("view_mirror");
}

TEST(PageViewMirror, seriesOfWritesAndHostChanges_documentQueriesCountWhatTheViewHolds)
{
    ViewHarness h;
    for (const Stage& stage : Stages()) {
        SCOPED_TRACE(stage.name);
        stage.change(h.page);
        h.show();
        EXPECT_EQ(ViewCounts(h), DocumentCounts(h.page));
    }
}

TEST(PageViewMirror, viewAttachedAfterWrites_showsTheWholePage)
{
    ViewHarness h(/*attach=*/false);
    h.page.write("<p>before the view<a href=x>x</a><a href=y>y</a>");
    h.page.clearLinkHref(0);
    h.page.setBgColor("#336699");
    h.view->attach(&h.page);
    h.show();
    EXPECT_EQ(h.viewDom(), DocumentDom(h.page));
    EXPECT_EQ(ViewCounts(h), DocumentCounts(h.page));
}

TEST(PageViewMirror, scrollBy_movesTheFrameBothWays)
{
    ViewHarness h;
    for (int i = 0; i < 200; ++i)
        h.page.write("line<br>");
    h.page.scrollBy(300);
    h.show();
    EXPECT_EQ(h.eval("return win.scrollY;").toInt(), 300);
    h.page.scrollBy(-100);
    h.show();
    EXPECT_EQ(h.eval("return win.scrollY;").toInt(), 200);
}

TEST(PageViewMirror, overflowXHidden_noHorizontalScrollBarEvenAfterTheNextDocument)
{
    ViewHarness h;
    const char* wide = "<div style=\"width:3000px\">wide</div>";
    const QString hasBar = "return win.innerHeight > doc.documentElement.clientHeight;";
    h.page.write(wide);
    h.show();
    ASSERT_TRUE(h.eval(hasBar).toBool()) << "a wide page shows a horizontal bar by default";
    h.page.setOverflowXHidden();
    h.show();
    EXPECT_FALSE(h.eval(hasBar).toBool());
    h.page.close();
    h.page.write(wide);
    h.show();
    EXPECT_FALSE(h.eval(hasBar).toBool());
    EXPECT_EQ(h.viewDom(), DocumentDom(h.page));
}

// After a navigation attempt the frame ignores every write; the view replaces it and
// replays the page, so the next flush still shows the whole document.
TEST(PageViewMirror, pageScriptThatNavigatesLater_nextFlushShowsTheWholeDocument)
{
    const std::vector<std::string> attempts = {
        "<script>setTimeout(function () { location.href = 'elsewhere.htm'; }, 20);</script>",
        "<form id=f action=\"sent.htm\"><input name=q></form>"
        "<script>setTimeout(function () { document.getElementById('f').submit(); }, 20);</script>",
    };
    for (const std::string& attempt : attempts) {
        SCOPED_TRACE(attempt);
        ViewHarness h;
        h.write("<p>before</p>" + attempt);
        h.show();
        QTest::qWait(300);
        h.write("<p id=later>later</p>");
        h.show();
        EXPECT_EQ(h.viewDom(), DocumentDom(h.page));
    }
}

// A script that navigates while it is written stops the browser's parser there, in
// every replay too; the next document shows in full.
TEST(PageViewMirror, pageScriptThatNavigatesAtOnce_nextDocumentShowsInFull)
{
    ViewHarness h;
    h.write("<p>before</p><script>location.href = 'elsewhere.htm';</script><p>cut off</p>");
    h.show();
    h.page.close();
    h.write("<p>next page</p><a href=x>x</a>");
    h.show();
    EXPECT_EQ(h.viewDom(), DocumentDom(h.page));
}

}  // namespace
}  // namespace korvel::test
