// The view's shell and its guards stay the host's: a page script that takes the shell
// over is undone by the next write, and one that reopens its document does not get
// past the guards on links.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

// Evaluated in the view's world, where `document` is the shell.
const QString kShellIntact = "return document.body.children.length === 1 && document.getElementById('page') !== null"
                             " && document.getElementById('page').contentDocument === doc"
                             " && getComputedStyle(document.getElementById('page')).display === 'block'"
                             " && document.getElementById('page').getClientRects().length === 1;";

// Each script takes the shell over in its own way, unless the host's second line is
// already there (as when the page is replayed).
struct Takeover {
    const char* name;
    const char* script;
};

const Takeover kTakeovers[] = {
    {"bodyRewritten", "parent.document.body.innerHTML = '<h1>taken</h1>';"},
    {"frameHidden", "window.frameElement.style.display = 'none';"},
    {"ruleAdded", "parent.document.styleSheets[0].insertRule('iframe { display: none !important; }', 0);"},
};

// The shell is watched from the first page that may run a script, also when the view
// showed and kept a page without scripts before it.
TEST(PageViewShell, pageScriptTakingTheShellOver_nextWriteShowsTheHostsPageAgain)
{
    for (const Takeover& takeover : kTakeovers) for (const bool keptFirst : {false, true}) {
        SCOPED_TRACE(std::string(takeover.name) + (keptFirst ? " after a kept page" : ""));
        ViewHarness h;
        if (keptFirst) {
            h.write("<p>kept</p>");
            h.show();
            h.page.keepPage();
            h.page.close();
        }
        h.write(std::string("<p id=first>first</p><script>setTimeout(function () {"
                            " if (!document.getElementById('second')) { ") + takeover.script
                + " document.body.setAttribute('data-took', '1'); } }, 50);</script>");
        h.show();
        ASSERT_TRUE(WaitUntil([&] { return !h.eval(kShellIntact).toBool(); }, 3000)) << "the shell was taken";
        h.write("<p id=second>second</p>");
        h.show();
        EXPECT_TRUE(h.eval(kShellIntact).toBool());
        EXPECT_TRUE(h.eval("return doc.getElementById('first') !== null && doc.getElementById('second') !== null;")
                        .toBool());
        if (!keptFirst) h.screenshot(QStringLiteral("view_shell_") + takeover.name);
    }
}

// A shadow tree on the shell's body would hide the frame and leave the shell's markup as
// it was, where the check after each batch would not see it.
TEST(PageViewShell, pageScriptShadowingTheShellsBody_cannotHideTheFrame)
{
    ViewHarness h;
    h.write("<p>host</p><script>setTimeout(function () { let r = 'attached';"
            " try { parent.document.body.attachShadow({mode: 'closed'}); } catch (e) { r = 'refused'; }"
            " document.body.setAttribute('data-shadow', r); }, 50);</script>");
    h.show();
    ASSERT_TRUE(h.waitFor("return doc.body.hasAttribute('data-shadow');"));
    EXPECT_EQ(h.eval("return doc.body.getAttribute('data-shadow');").toString(), QStringLiteral("refused"));
    EXPECT_TRUE(h.eval(kShellIntact).toBool());
    h.screenshot(QStringLiteral("view_shell_bodyShadowed"));
}

TEST(PageViewShell, pageReopeningItsDocumentFromATimer_clicksOnItsLinksStillComeBackAndDoNotNavigate)
{
    ViewHarness h;
    h.write("<p>host</p><script>setTimeout(function () { document.open();"
            " document.write('<a id=own href=\"own target\" style=\"font-size:40px\">own</a>');"
            " document.close(); }, 50);</script>");
    h.show();
    ASSERT_TRUE(h.waitFor("return doc.getElementById('own') !== null;"));
    QSignalSpy links(h.view.get(), &PageView::linkClicked);
    ClickAt(h.view.get(), h.centreOf("doc.getElementById('own')"));
    ASSERT_TRUE(links.wait(3000));
    EXPECT_EQ(links.first().first().toByteArray(), QByteArray("own target"));
    // No navigation: the frame still takes the host's writes.
    h.write("<p id=after>after</p>");
    h.show();
    EXPECT_TRUE(h.eval("return doc.getElementById('after') !== null;").toBool());
}

}  // namespace
}  // namespace korvel::test
