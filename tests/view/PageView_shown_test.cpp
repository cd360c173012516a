// notifyWhenShown answers every request with one shown(), whatever the view was doing
// when it was asked: callers wait on it (start-up, tests, latency figures).
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "page/view/ViewText.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

struct Moment {
    const char* name;
    std::function<void(PageView&)> askAndDisturb;
};

const std::vector<Moment>& Moments()
{
    static const QTemporaryDir folder;
    static const std::vector<Moment> moments = {
        {"on a ready view with nothing written", [](PageView& v) { v.notifyWhenShown(); }},
        {"right before the shell reloads for another base folder",
         [](PageView& v) {
             v.notifyWhenShown();
             v.setBaseFolder(FromQt(folder.path()));
         }},
        {"twice, the first answer being too early for the second",
         [](PageView& v) {
             v.notifyWhenShown();
             v.notifyWhenShown();
         }},
    };
    return moments;
}

TEST(PageViewShown, askedAtAnyMoment_emitsShownOnce)
{
    for (const Moment& moment : Moments()) {
        SCOPED_TRACE(moment.name);
        ViewHarness h;
        QSignalSpy shown(h.view.get(), &PageView::shown);
        moment.askAndDisturb(*h.view);
        EXPECT_TRUE(shown.wait(5000));
        EXPECT_FALSE(shown.wait(300));
        EXPECT_EQ(shown.count(), 1);
    }
}

// A request that comes after its batch's frame is answered from that frame; one that
// comes after a batch whose frame is not painted yet (a hidden view paints none) waits.
TEST(PageViewShown, askedAfterABatch_emitsShownOnceTheBatchIsPainted)
{
    ViewHarness h;
    h.write("painted<br>");
    h.show();
    QTest::qWait(100);
    QSignalSpy shown(h.view.get(), &PageView::shown);
    h.view->notifyWhenShown();
    EXPECT_TRUE(shown.wait(5000));
    h.view->hide();
    QTest::qWait(100);
    h.write("not painted yet<br>");
    h.view->flush();
    h.view->notifyWhenShown();
    EXPECT_FALSE(shown.wait(500)) << "answered before the batch was painted";
    h.view->show();
    EXPECT_TRUE(shown.wait(5000));
    EXPECT_FALSE(shown.wait(300));
    EXPECT_EQ(shown.count(), 2);
}

TEST(PageViewShown, askedBeforeTheViewIsReady_emitsShownAfterItsFirstFrame)
{
    PageDocument page;
    PageView view;
    view.resize(400, 300);
    view.attach(&page);
    view.show();
    ASSERT_FALSE(view.isReady());
    QSignalSpy shown(&view, &PageView::shown);
    view.notifyWhenShown();
    EXPECT_TRUE(shown.wait(20000));
    EXPECT_TRUE(view.isReady());
}

}  // namespace
}  // namespace korvel::test
