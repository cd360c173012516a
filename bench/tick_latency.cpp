// Input behind slow ticks: the quest's timer location works WORK_MS at every tick (more
// than the 500 ms between ticks), and real input comes at a random moment of that
// work. Timed from xdotool's start to the host having handled the input: a key in the
// page to its key hook, a key in the command line to its key hook, and Esc to the menu.
// Usage (under a display): tick_latency [WORK_MS=550] [ROUNDS=10]
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QComboBox>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/core/MenuCommands.h"
#include "app/gui/TForm1.h"
#include "bench/HarnessProgram.h"
#include "bench/Median.h"
#include "page/view/PageView.h"
#include "runtime/MenuPage.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

extern char** environ;

using namespace korvel;
using namespace korvel::test;
using korvel::bench::Median;
using Clock = std::chrono::steady_clock;

namespace {

std::string TickQuest(int workMs) {
    return ":start\r\n"
           "ontimer = \"work\"\r\n"
           "hooked = 0\r\n"
           "pln(\"ticks\")\r\n"
           "endl\r\n"
           ":work\r\n"
           "local t = os.clock() while os.clock() - t < " + std::to_string(workMs / 1000.0) + " do end\r\n"
           "endl\r\n"
           ":presskey\r\n"
           "hooked = hooked + 1\r\n"
           "endl\r\n";
}

// xdotool from a thread of its own, so the key comes while the GUI thread works.
void KeyLater(const char* key, int delayMs, std::atomic<Clock::time_point>& sent) {
    std::thread([key, delayMs, &sent] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const char* argv[] = {"xdotool", "key", key, nullptr};
        pid_t pid = 0;
        sent = Clock::now();
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
            waitpid(pid, nullptr, 0);
    }).detach();
}

// One sample: the key at a random moment, then the time until handled() holds after
// an event of the window.
double Sample(TForm1& form, const char* key, const std::function<bool()>& handled, std::mt19937& random,
              int workMs) {
    std::atomic<Clock::time_point> sent{Clock::time_point{}};
    KeyLater(key, std::uniform_int_distribution<int>(0, workMs + 500)(random), sent);
    Clock::time_point at{};
    QMetaObject::Connection c = QObject::connect(&form, &TForm1::eventHandled, [&] {
        if (at == Clock::time_point{} && sent.load() != Clock::time_point{} && handled()) at = Clock::now();
    });
    WaitUntil([&] { return at != Clock::time_point{}; }, 20000);
    QObject::disconnect(c);
    if (at == Clock::time_point{}) return -1;
    return std::chrono::duration<double, std::milli>(at - sent.load()).count();
}

void Print(const char* what, const std::vector<double>& v) {
    double worst = 0;
    for (double x : v) worst = std::max(worst, x);
    std::printf("%-32s median %7.1f ms, worst %7.1f ms over %zu\n", what, Median(v), worst, v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int workMs = argc > 1 ? std::atoi(argv[1]) : 550;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
    EnsureApplication();
    const std::string quest = TickQuest(workMs);
    bench::HarnessProgram program("ticks.pua", quest.c_str());
    TForm1 form(program.Dir());
    form.resize(800, 600);
    form.FormCreate({"tick_latency", program.Quest()});
    form.ShowCentred();
    WaitShown(*form.view());
    form.activateWindow();
    WaitUntil([&] { return form.isActiveWindow(); }, 3000);
    Player& player = form.player();
    std::mt19937 random(7);
    auto hooked = [&] { return player.host().GetGlobalText("hooked"); };

    std::vector<double> page, line, esc;
    form.view()->setFocus();
    for (int i = 0; i < rounds; ++i) {
        const std::string before = hooked();
        page.push_back(Sample(form, "a", [&] { return hooked() != before; }, random, workMs));
    }
    QComboBox* commandLine = form.findChild<QComboBox*>("RzComboBox1");
    commandLine->show();
    commandLine->setFocus();
    for (int i = 0; i < rounds; ++i) {
        const std::string before = hooked();
        line.push_back(Sample(form, "a", [&] { return hooked() != before; }, random, workMs));
    }
    for (int i = 0; i < rounds; ++i) {
        esc.push_back(Sample(form, "Escape", [&] { return player.menu().shown(); }, random, workMs));
        RestartCommand(player);
        form.view()->setFocus();
    }
    std::printf("ticks of %d ms work every 500 ms; input at a random moment\n", workMs);
    Print("key in the page to its hook:", page);
    Print("key in the command line to hook:", line);
    Print("Esc to the menu:", esc);
    return 0;
}
