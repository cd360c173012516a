// Latency of the live view, three figures with their medians and spread:
// - from one flush of 1,000 written links to the frame that shows them (the view's
//   script reports back after the next animation frame);
// - from the start of a process to its first page shown (the program runs itself with
//   --first-page, which shows one page and exits);
// - one move on a page that is never cleared (the last move's 200 links switched off,
//   200 new ones written, a scroll to the end), from the flush to the frame that shows
//   it, on a fresh page and after 1,000 moves: once for each move written in a block
//   of its own by the page, and once for text written straight into the body, which
//   the view itself puts into blocks after each move's last line break.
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
#include "page/view/WebEngineSetup.h"

namespace {

constexpr int kRuns = 20;
constexpr int kStartRuns = 7;
constexpr int kLinks = 1000;
constexpr int kMoveLinks = 200;
constexpr int kMoveRuns = 15;
constexpr int kHistory = 1000;

std::string Links(int run)
{
    std::string html;
    for (int i = 0; i < kLinks; ++i)
        html += "<a href=\"loc" + std::to_string(run) + "_" + std::to_string(i) + "\">link " + std::to_string(i)
            + "</a> ";
    return html;
}

// Milliseconds from a flush of what the page holds to the frame painted, or -1 when it
// never came within timeoutMs.
double FlushUntilShown(korvel::PageView& view, int timeoutMs)
{
    QSignalSpy shown(&view, &korvel::PageView::shown);
    QElapsedTimer clock;
    clock.start();
    view.flush();
    view.notifyWhenShown();
    if (!shown.wait(timeoutMs))
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Milliseconds from the flush to the frame painted, or -1 when it never came.
double OneRun(korvel::PageDocument& page, korvel::PageView& view, int run)
{
    page.close();
    page.write(Links(run));
    return FlushUntilShown(view, 10000);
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

// What one move of a quest writes: its links in a row and a line break.
std::string MoveHtml(bool block)
{
    std::string html = block ? "<div>" : "";
    for (int i = 1; i <= kMoveLinks; ++i)
        html += "<a href=\"loc\">x" + std::to_string(i) + " </a>";
    return html + (block ? "<br></div>" : "<br>");
}

void Move(korvel::PageDocument& page, bool block, bool scroll)
{
    while (page.linkCount() > 0)
        page.clearLinkHref(page.linkCount() - 1);
    page.write(MoveHtml(block));
    if (scroll)
        page.scrollBy(static_cast<int>(100 * (2 * page.elementCount() + 1)));
}

// Milliseconds from the flush of each move to its frame shown, or empty.
std::vector<double> MoveTimes(korvel::PageDocument& page, korvel::PageView& view, bool block)
{
    std::vector<double> times;
    for (int run = 0; run < kMoveRuns; ++run) {
        Move(page, block, true);
        const double ms = FlushUntilShown(view, 20000);
        if (ms < 0)
            return {};
        times.push_back(ms);
        QTest::qWait(20);
    }
    return times;
}

// The moves in between are flushed a hundred at a time, without scrolling.
bool WriteHistory(korvel::PageDocument& page, korvel::PageView& view, bool block)
{
    for (int move = 0; move < kHistory; ++move) {
        Move(page, block, false);
        if (move % 100 == 99 && FlushUntilShown(view, 60000) < 0)
            return false;
    }
    return true;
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
    if (FlushUntilShown(view, 10000) < 0)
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

// Prints both figures and the ratio for one shape of the page; false when a frame never came.
bool PrintHistoryFigures(bool block)
{
    korvel::PageDocument page;
    korvel::PageView view;
    view.resize(1200, 900);
    view.attach(&page);
    view.show();
    if (!WaitReady(view))
        return false;
    MoveTimes(page, view, block);  // warm-up
    page.close();
    const std::vector<double> fresh = MoveTimes(page, view, block);
    if (fresh.empty() || !WriteHistory(page, view, block))
        return false;
    const std::vector<double> later = MoveTimes(page, view, block);
    if (later.empty())
        return false;
    const char* shape = block ? "each move in a block" : "moves in one paragraph";
    std::printf("view: one move of %d links, %s: fresh page median %.1f ms; after %d moves (%zu elements) "
                "median %.1f ms (min %.1f, max %.1f), %.2f x\n",
                kMoveLinks, shape, Median(fresh), kHistory, page.elementCount(), Median(later),
                *std::min_element(later.begin(), later.end()), *std::max_element(later.begin(), later.end()),
                Median(later) / Median(fresh));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    korvel::PrepareWebEngine(true);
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
    for (bool block : {true, false}) {
        if (!PrintHistoryFigures(block)) {
            std::fprintf(stderr, "a move was not shown\n");
            return 1;
        }
    }
    return Median(flushes) < 50 && Median(starts) < 1000 ? 0 : 2;
}
