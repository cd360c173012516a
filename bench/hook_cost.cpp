// What the application-wide hook costs the host: 10,000 mouse moves without the
// right button delivered to the window (over the page, then over the command line),
// with the hook installed and without it, in alternating batches; and the hook's own
// time for the same moves called directly.
// Usage (under a display): hook_cost [BATCHES]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/gui/AppMessage.h"
#include "app/gui/TForm1.h"
#include "page/view/PageView.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;

namespace {

constexpr int kMoves = 10000;

const char kQuest[] =
    ":start\r\n"
    "for i = 1, 200 do btn(\"start\", \"x\" .. i .. \" \") end\r\n"
    "pln(\"\")\r\n"
    "endl\r\n";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Moves to and fro inside widget, delivered as the display's events are: to the window.
double DeliverMoves(QWindow* window, QWidget& over) {
    const QPoint base = over.mapTo(over.window(), over.rect().center());
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kMoves; ++i) {
        const QPointF local(base.x() + (i % 20) - 10, base.y() + (i % 7) - 3);
        QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
    return clock.nsecsElapsed() / 1e6;
}

double CallHook(AppMessage& hook, QWindow* window) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kMoves; ++i) hook.eventFilter(window, &move);
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int batches = argc > 1 ? std::atoi(argv[1]) : 15;
    EnsureApplication();
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/intro");
    for (const char* name : {"intro.htm", "emblem.png"})
        QFile::copy(QString(KORVEL_SOURCE_DIR "/intro/") + name, dir.path() + "/intro/" + name);
    QFile quest(dir.path() + "/moves.pua");
    quest.open(QIODevice::WriteOnly);
    quest.write(kQuest);
    quest.close();

    TForm1 form(dir.path().toStdString() + "/");
    form.FormCreate({"hook_cost", quest.fileName().toStdString()});
    form.StopTimer();
    form.ShowCentred();
    WaitShown(*form.view());
    AppMessage* hook = nullptr;
    for (QObject* child : form.children())
        if ((hook = dynamic_cast<AppMessage*>(child))) break;
    if (!hook) {
        std::fprintf(stderr, "the window has no hook\n");
        return 1;
    }
    QWindow* window = form.windowHandle();
    auto* commandLine = form.findChild<QComboBox*>("RzComboBox1");

    bool ok = true;
    for (auto [name, over] : {std::pair<const char*, QWidget*>{"page", form.view()}, {"command line", commandLine}}) {
        std::vector<double> with, without;
        for (int b = 0; b < batches; ++b) {
            with.push_back(DeliverMoves(window, *over));
            Pump(50);  // the page's process catches up between batches
            qApp->removeEventFilter(hook);
            without.push_back(DeliverMoves(window, *over));
            Pump(50);
            qApp->installEventFilter(hook);
        }
        const double extra = Median(with) - Median(without);
        std::printf("%d moves over the %s: %.2f ms with the hook, %.2f ms without (medians of %d), "
                    "%+.3f ms (target < 1 ms)\n",
                    kMoves, name, Median(with), Median(without), batches, extra);
        ok = ok && extra < 1.0;
    }
    std::vector<double> direct;
    for (int b = 0; b < batches; ++b) direct.push_back(CallHook(*hook, window));
    std::printf("the hook alone, %d moves: %.3f ms\n", kMoves, Median(direct));
    return ok ? 0 : 1;
}
