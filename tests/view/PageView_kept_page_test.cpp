// The game's page behind the menu: kept by the view while the menu's page is shown,
// shown again when the host writes it back whole, and written whole when the view has
// let it go meanwhile. Either way the frame answers clicks as the host's index says.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "page/KeptPage.h"
#include "page/TextStyle.h"
#include "page/TextWriter.h"
#include "tests/support/window/RealInput.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

const char kGame[] =
    "<p>the game</p><a href=\"first\">first</a><br><a href=\"second\">second</a><br>"
    "<a href=\"third\">third</a><br>";

class PageViewKeptPage : public ::testing::Test {
protected:
    PageViewKeptPage() : writer(h.page, style) { ResetTextStyle(style); }

    // The game page with its first link switched off, kept, and the menu over it.
    void GoToMenu() {
        h.write(kGame);
        h.page.clearLinkHref(0);
        h.show();
        // A mark of the frame's window, in the view's own script world.
        h.eval("win.korvelMark = 'game'; return true;");
        kept = h.page.keepPage();
        h.page.close();
        h.write("<p>the menu</p>");
        h.show();
    }
    void WriteGameBack() {
        h.page.close();
        writer.WriteHtml("", false);
        WriteKeptPage(writer, kept);
    }
    // A real click on the link with this text reports the host's target for it.
    void ExpectClickReports(const char* text, const char* target) {
        QSignalSpy links(h.view.get(), &PageView::linkClicked);
        ClickAt(h.view.get(), h.centreOf(QStringLiteral("Array.from(doc.links).find(a => a.textContent === '%1')")
                                              .arg(QString::fromLatin1(text))));
        ASSERT_TRUE(links.count() > 0 || links.wait(3000));
        EXPECT_EQ(links.first().first().toByteArray(), QByteArray(target));
    }

    ViewHarness h;
    TextStyle style;
    TextWriter writer;
    KeptPage kept;
};

TEST_F(PageViewKeptPage, writtenBackWhole_showsTheKeptFrameAgainWithTheLinksTheHostHas) {
    GoToMenu();
    EXPECT_TRUE(h.waitFor("return doc.body.textContent === 'the menu';"));
    WriteGameBack();
    h.show();
    EXPECT_EQ(h.eval("return win.korvelMark;").toString(), "game");
    EXPECT_EQ(h.eval("return doc.links.length;").toInt(), 2);
    // Written anew, the page numbers its live links from the first: the host knows the
    // second link as its first now.
    ASSERT_EQ(h.page.anchorCount(), 2u);
    ExpectClickReports("third", "third");
    ExpectClickReports("second", "second");
}

TEST_F(PageViewKeptPage, anotherPageOverTheMenuMeanwhile_theGameIsWrittenWhole) {
    GoToMenu();
    // Both changes reach the view before it answers the first: the way back goes out as
    // if the view still held the game, and it no longer does.
    h.page.close();
    h.write("<p>a page over the menu</p>");
    h.view->flush();
    WriteGameBack();
    h.show();
    EXPECT_TRUE(h.waitFor("return doc.body.textContent.startsWith('the game');"));
    EXPECT_TRUE(h.eval("return win.korvelMark === undefined;").toBool());
    EXPECT_EQ(h.eval("return doc.links.length;").toInt(), 2);
    ExpectClickReports("second", "second");
    h.write("<p>after</p>");
    h.show();
    EXPECT_TRUE(h.eval("return doc.body.textContent.endsWith('after');").toBool());
}

}  // namespace
}  // namespace korvel::test
