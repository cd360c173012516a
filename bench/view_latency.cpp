// Latency of the live view, two figures with their medians and spread:
// - from one flush of 1,000 written links to the frame that shows them (the view's
//   script reports back after the next animation frame);
// - from the start of a process to its first page shown (the program runs itself with
//   --first-page, which shows one page and exits).
// Needs a display (Xvfb will do).
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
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
constexpr int kStartRuns = 7;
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


double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

void Print(const char* what, const std::vector<double>& times, double target)
{
    std::printf("view: %s, %zu runs: median %.1f ms (min %.1f, max %.1f); target < %.0f ms\n", what, times.size(),
                Median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), target);
}

bool WaitReady(korvel::PageView& view)
{
    QSignalSpy ready(&view, &korvel::PageView::ready);
    return view.isReady() || ready.wait(20000);
}

// The child's side of the start-up figure: one short page with a link, then exit.
int ShowFirstPage()
{
    korvel::PageDocument page;
    korvel::PageView view;
    view.resize(800, 600);
    view.attach(&page);
    view.show();
    page.write("<p>Welcome</p><a href=\"$SYSTEM_open\">Open a quest</a><br>");
    page.setBgColor("#FFFFFF");
    if (!WaitReady(view))
        return 1;
    QSignalSpy shown(&view, &korvel::PageView::shown);
    view.flush();
    view.notifyWhenShown();
    if (!shown.wait(10000))
        return 1;
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

// Milliseconds from starting the child to its report, or -1.
double OneStart(const QString& program)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--first-page")});
    while (child.waitForReadyRead(20000)) {
        if (child.readAllStandardOutput().contains("shown")) {
            const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            child.waitForFinished(10000);
            return ms;
        }
    }
    return -1;
}

std::vector<double> FlushTimes()
{
    korvel::PageDocument page;
    korvel::PageView view;
    view.resize(800, 600);
    view.attach(&page);
    view.show();
    if (!WaitReady(view))
        return {};
    OneRun(page, view, -1);  // warm-up: the first layout of the engine costs more
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = OneRun(page, view, run);
        if (ms < 0)
            return {};
        times.push_back(ms);
    }
    return times;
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
    if (app.arguments().contains(QStringLiteral("--first-page")))
        return ShowFirstPage();

    const std::vector<double> flushes = FlushTimes();
    if (flushes.empty()) {
        std::fprintf(stderr, "the view did not paint\n");
        return 1;
    }
    Print("1000 links from flush to shown", flushes, 50);

    std::vector<double> starts;
    for (int run = 0; run < kStartRuns; ++run) {
        const double ms = OneStart(QCoreApplication::applicationFilePath());
        if (ms < 0) {
            std::fprintf(stderr, "the first page was not shown\n");
            return 1;
        }
        starts.push_back(ms);
    }
    Print("process start to first page shown", starts, 1000);
    return Median(flushes) < 50 && Median(starts) < 1000 ? 0 : 2;
}
