// Real input on the rendered page: clicks on links come back with the raw href, key
// releases with the focused field, and nothing navigates.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "page/Links.h"
#include "tests/support/window/RealInput.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

// Targets as quests write them (8-bit, Windows-1251), escaped into the attribute
// the way the link functions do.
const std::vector<std::string>& Hrefs()
{
    static const std::vector<std::string> hrefs = {
        "with spaces",
        "\"double\" and 'single' quotes",
        "a#fragment?query=1&and=2",
        "back\\slash\\path",
        "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0",
        "$SYSTEM_\xCE\xF2\xEA\xF0\xFB\xF2\xFC_\xEA\xE2\xE5\xF1\xF2",
        ":p('<b>bold</b>'); if 1 < 2 and 3 > 2 then x = \"y\" end",
        "tab\there",
        "%20stays%20raw",
    };
    return hrefs;
}

// Copies byte for byte with no text conversion, since the targets are 8-bit and must come back
// unchanged.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

TEST(PageViewClick, realClickOnEachLink_reportsItsRawHrefAndDoesNotNavigate)
{
    ViewHarness h;
    for (std::size_t i = 0; i < Hrefs().size(); ++i)
        h.write("<a style=\"display:block;font-size:24px\" href=\"" + EscapeEntities(Hrefs()[i]) + "\">link "
                + std::to_string(i) + "</a>");
    h.show();
    h.screenshot("view_links");
    QSignalSpy links(h.view.get(), &PageView::linkClicked);
    for (std::size_t i = 0; i < Hrefs().size(); ++i) {
        SCOPED_TRACE(Hrefs()[i]);
        // Forgets the previous link's signal, so that the count below belongs to this click alone.
        links.clear();
        ClickAt(h.view.get(), h.centreOf(QStringLiteral("doc.links[%1]").arg(i)));
        // wait() notices only signals that come after it starts, so one already recorded is looked
        // for first.
        ASSERT_TRUE(links.count() > 0 || links.wait(3000));
        EXPECT_EQ(links.count(), 1);
        EXPECT_EQ(links.first().first().toByteArray(), Bytes(Hrefs()[i]));
    }
    // A navigation would have replaced the document. Finding the new paragraph together with all
    // nine links shows that it is still the one written at the start.
    h.write("<p id=after>still here</p>");
    h.show();
    EXPECT_TRUE(h.eval("return doc.getElementById('after') !== null && doc.links.length === "
                       + QString::number(Hrefs().size()) + ";")
                    .toBool());
}

TEST(PageViewClick, clickOnClearedLink_reportsNothingAndTheFrameStillTakesWrites)
{
    ViewHarness h;
    h.write("<a id=gone style=\"font-size:40px\" href=\"somewhere\">disabled</a>");
    // Index 0 is the page's first anchor. It is cleared before the page is shown, and the text
    // stays there to be clicked.
    h.page.clearLinkHref(0);
    h.show();
    QSignalSpy links(h.view.get(), &PageView::linkClicked);
    ClickAt(h.view.get(), h.centreOf("doc.getElementById('gone')"));
    // Silence is the expected result, so this runs for the full 700 ms.
    EXPECT_FALSE(links.wait(700));
    h.write("<a id=live style=\"font-size:40px\" href=\"next\">next</a>");
    h.show();
    EXPECT_TRUE(h.eval("return doc.getElementById('gone').hasAttribute('href');").toBool() == false);
    // The same kind of click on a live link must be reported, which shows that the silence above
    // came from the cleared href and not from a view that had stopped answering.
    ClickAt(h.view.get(), h.centreOf("doc.getElementById('live')"));
    ASSERT_TRUE(links.wait(3000));
    EXPECT_EQ(links.first().first().toByteArray(), QByteArray("next"));
}

TEST(PageViewClick, typingInAField_reportsEachReleaseWithTheFieldsClassAndValue)
{
    ViewHarness h;
    h.write("<br>><input type=\"text\" class=\"input1\" style=\"width:90%\"></input>");
    h.show();
    ClickAt(h.view.get(), h.centreOf("doc.querySelector('input')"));
    // The click is handled after ClickAt has returned; keys typed before the field has the focus
    // would go elsewhere.
    ASSERT_TRUE(h.waitFor("return doc.activeElement === doc.querySelector('input');"));
    QSignalSpy keys(h.view.get(), &PageView::keyReleased);
    TypeInto(h.view.get(), "ab");
    QTRY_COMPARE_WITH_TIMEOUT(keys.count(), 2, 3000);
    // The last release is that of b: its key code is 66 although it is typed in lower case, and
    // the value already holds both letters.
    EXPECT_EQ(keys.last().at(0).toInt(), 66);
    EXPECT_EQ(keys.last().at(1).toByteArray(), QByteArray("input1"));
    EXPECT_EQ(keys.last().at(2).toByteArray(), QByteArray("ab"));

    // The value goes in as six bytes and must read back as six Unicode letters, so it is decoded
    // on the way to the field.
    h.view->setActiveValue("\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(h.eval("return doc.activeElement.value;").toString(), QStringLiteral("Привет"));
}

}  // namespace
}  // namespace korvel::test
