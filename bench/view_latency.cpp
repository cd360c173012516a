// Latency of the live view: from one flush of 1,000 written links to the frame that
// shows them (the view's script reports back after the next animation frame).
// Prints the median and the spread over the runs. Needs a display (Xvfb will do).
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "page/PageDocument.h"
#include "page/view/PageView.h"

namespace {

constexpr int kRuns = 20;
constexpr int kLinks = 1000;

std::string Links(int run)
{
    std::string html;
    for (int i = 0; i < kLinks; ++i)
        html += "<a href=\"loc" + std::to_string(run) + "_" + std::to_string(i) + "\">link " + std::to_string(i)
            + "</a> ";
    return html;
}

// Milliseconds from the flush to the frame painted, or -1 when it never came.
double OneRun(korvel::PageDocument& page, korvel::PageView& view, int run)
{
    page.close();
    page.write(Links(run));
    QSignalSpy shown(&view, &korvel::PageView::shown);
    QElapsedTimer clock;
    clock.start();
    view.flush();
    view.notifyWhenShown();
    if (!shown.wait(10000))
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    korvel::PageDocument page;
    korvel::PageView view;
    view.resize(800, 600);
    view.attach(&page);
    view.show();
    QSignalSpy ready(&view, &korvel::PageView::ready);
    if (!view.isReady() && !ready.wait(20000)) {
        std::fprintf(stderr, "the view never became ready\n");
        return 1;
    }
    OneRun(page, view, -1);  // warm-up: the first layout of the engine costs more

    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = OneRun(page, view, run);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: the view did not paint\n", run);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
    std::printf("view: %d links written to shown, %d runs: median %.1f ms (min %.1f, max %.1f); target < 50 ms\n",
                kLinks, kRuns, median, times.front(), times.back());
    return median < 50 ? 0 : 2;
}
