// A page script that navigates or reloads its frame outside a batch loses the frame for
// every later write; the view writes the host's document into a fresh shell at once.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

struct Navigation {
    const char* name;
    const char* script;
};

class PageViewNavigation : public testing::TestWithParam<Navigation> {};

// The page navigates each time it runs: once its scripts are off, the host's page stays.
TEST_P(PageViewNavigation, pageScriptNavigatingItsFrame_viewShowsTheHostsPageAndTakesClicksAndWrites)
{
    ViewHarness h;
    QSignalSpy clicks(h.view.get(), &PageView::linkClicked);
    h.write(std::string("<p id=mark>page</p><p><a id=go href=\"x\" style=\"font-size:30px\">go</a></p>"
                        "<form id=f action=\"sent.htm\"><input name=q></form>"
                        "<script>document.body.setAttribute('data-ran', '1');"
                        " setTimeout(function () { ") + GetParam().script + "; }, 100);</script>");
    h.show();
    const QString settled = "return doc !== null && doc.getElementById('mark') !== null"
                            " && doc.readyState === 'loading' && !doc.body.hasAttribute('data-ran');";
    ASSERT_TRUE(h.waitFor(settled, 15000)) << "the host's page did not come back";
    QTest::qWait(500);
    ASSERT_TRUE(h.waitFor(settled, 5000));
    h.screenshot(QStringLiteral("view_navigation_") + GetParam().name);

    const std::optional<QPoint> at = CentreOf(*h.view, "doc.getElementById('go')");
    ASSERT_TRUE(at);
    ClickAt(h.view.get(), *at);
    ASSERT_TRUE(WaitUntil([&] { return clicks.count() == 1; }, 5000));
    EXPECT_EQ(clicks.at(0).at(0).toByteArray(), "x");
    h.write("<p id=later>later</p>");
    h.show();
    EXPECT_TRUE(h.eval("return doc.getElementById('later') !== null && doc.getElementById('mark') !== null;")
                    .toBool());
}

const Navigation kNavigations[] = {
    {"reload", "location.reload()"},
    {"historyGo", "history.go(0)"},
    {"hrefSet", "location.href = 'elsewhere.htm'"},
    {"formSubmitted", "document.getElementById('f').submit()"},
};
INSTANTIATE_TEST_SUITE_P(Ways, PageViewNavigation, testing::ValuesIn(kNavigations), ByName());

}  // namespace
}  // namespace korvel::test
