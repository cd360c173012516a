// The host's share of the player's input: a key release with and without a key
// location, a submission in script mode's input field, and gesture moves, which
// come with every mouse move over any window and so must cost next to nothing
// while the right button is up.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/VirtualKeys.h"
#include "input/Gestures.h"
#include "input/KeyRelease.h"
#include "page/PageDocument.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/FakeShell.h"

namespace {

using korvel::Player;

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
    return std::string(mkdtemp(pattern.data())) + "/";
}

// A player that has loaded one file of the given text.
struct Game {
    korvel::test::FakeShell shell;
    std::string dir = TempDir();
    Player player{shell, dir};
    korvel::FieldHistory history;
    Game(const std::string& name, const std::string& text) {
        std::ofstream(dir + name, std::ios::binary) << text;
        player.LoadQuestFile(dir + name);
        player.page().takeOps();
    }
    ~Game() { std::filesystem::remove_all(dir); }
};

// The key hook names no location: previous_key and the chunk "proc(key_pressed)".
void KeyUp_NoKeyLocation(benchmark::State& state) {
    Game g("q.pua", "pln('ready')\nendl\n");
    for (auto _ : state) korvel::AppKeyUp(g.player, g.history, 'A', std::nullopt);
}
BENCHMARK(KeyUp_NoKeyLocation)->Unit(benchmark::kMicrosecond);

// The key location runs and counts the key.
void KeyUp_KeyLocationRuns(benchmark::State& state) {
    Game g("q.pua", "keys = 0\nendl\n:presskey\nkeys = keys + 1\nendl\n");
    for (auto _ : state) korvel::AppKeyUp(g.player, g.history, 'A', std::nullopt);
    if (g.player.host().GetGlobalText("keys") == "0") state.SkipWithError("the key location did not run");
}
BENCHMARK(KeyUp_KeyLocationRuns)->Unit(benchmark::kMicrosecond);

// Enter in script mode's field: the page cleared and rebuilt with the echo, parse's
// answer and a new field.
void KeyUp_FieldSubmissionScriptMode(benchmark::State& state) {
    Game g("game.txt", "function parse(t) pln('you said ' .. t) end\n");
    const korvel::FocusedElement field{korvel::kPageFieldClass, "look"};
    for (auto _ : state) {
        korvel::AppKeyUp(g.player, g.history, korvel::vk::kReturn, field);
        state.PauseTiming();
        g.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(KeyUp_FieldSubmissionScriptMode)->Unit(benchmark::kMicrosecond);

// 10,000 mouse moves with the right button up: the usual case.
void GestureMove_10000WithoutButton(benchmark::State& state) {
    korvel::GestureTracker tracker;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) tracker.GestureMove({i, i / 2});
        benchmark::DoNotOptimize(tracker);
    }
}
BENCHMARK(GestureMove_10000WithoutButton)->Unit(benchmark::kMicrosecond);

// 10,000 moves of a zigzag stroke while the button is down, letters recorded.
void GestureMove_10000Drawing(benchmark::State& state) {
    korvel::GestureTracker tracker;
    for (auto _ : state) {
        tracker.GestureStart({0, 0});
        for (int i = 0; i < 10000; ++i) tracker.GestureMove({(i / 8) * 31, (i % 16 < 8) ? 0 : 40});
        benchmark::DoNotOptimize(tracker.TakeTrail());
    }
}
BENCHMARK(GestureMove_10000Drawing)->Unit(benchmark::kMicrosecond);

// The release: mouse_event and "proc(onmouse)" with no location to run.
void GestureEnd_NoMouseLocation(benchmark::State& state) {
    Game g("q.pua", "pln('ready')\nendl\n");
    korvel::GestureTracker tracker;
    for (auto _ : state) {
        tracker.GestureStart({0, 0});
        tracker.GestureMove({40, 1});
        korvel::GestureEnd(g.player, tracker);
    }
}
BENCHMARK(GestureEnd_NoMouseLocation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
