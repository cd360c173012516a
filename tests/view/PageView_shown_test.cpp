// notifyWhenShown answers every request with one shown(), whatever the view was doing
// when it was asked: callers wait on it (start-up, tests, latency figures).
#include <QSignalSpy>
#include <QTemporaryDir>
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
