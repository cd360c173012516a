// The quest runtime against the costs it cannot avoid: Lua compiling a location's
// chunk, a plain Lua-to-C call, reading a quest file.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <lua.hpp>

#include "bench/LinkRowQuest.h"
#include "input/LinkDispatch.h"
#include "page/PageControl.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/LocationRunner.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/support/FakeShell.h"

namespace {

using korvel::Player;

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
    return std::string(mkdtemp(pattern.data())) + "/";
}

std::string WriteFile(const std::string& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir + name, std::ios::binary) << text;
    return dir + name;
}

// A player whose quest text is the given lines, with a fresh interpreter.
struct Bench {
    korvel::test::FakeShell shell;
    std::string dir = TempDir();
    Player player{shell, dir};
    Bench() { player.CreateInterpreter(); }
    ~Bench() { std::filesystem::remove_all(dir); }
};

std::string ThousandLineLocation() {
    std::string text = ":loc\n";
    for (int i = 0; i < 1000; ++i) text += "x" + std::to_string(i % 50) + " = (x or 0) + " + std::to_string(i) + "\n";
    return text + "endl\n";
}

// Arg 0: the interpreter's time watch off, to weigh what the watch costs.
void WatchArg(benchmark::State& state, Player& player) {
    if (state.range(0) == 0) player.host().SetLimits({std::chrono::milliseconds(0), korvel::ScriptLimits().memory});
}

void RunLocation1000(benchmark::State& state) {
    Bench b;
    WatchArg(state, b.player);
    b.player.quest().LoadText(WriteFile(b.dir, "q.pua", ThousandLineLocation()));
    for (auto _ : state) {
        b.player.RunLocation(0);
        state.PauseTiming();
        b.player.page().close();
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(RunLocation1000)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(0);

// The floor: compiling and running the same joined chunk text alone.
void LoadstringPcall1000(benchmark::State& state) {
    Bench b;
    b.player.quest().LoadText(WriteFile(b.dir, "q.pua", ThousandLineLocation()));
    const std::string chunk = korvel::LocationChunk(b.player.quest().text(), 0);
    lua_State* L = b.player.host().state();
    for (auto _ : state) {
        if (luaL_loadstring(L, chunk.c_str()) == 0) lua_pcall(L, 0, LUA_MULTRET, 0);
        lua_settop(L, 0);
    }
}
BENCHMARK(LoadstringPcall1000)->Unit(benchmark::kMicrosecond);

void P100k(benchmark::State& state) {
    Bench b;
    b.player.quest().LoadText(WriteFile(b.dir, "q.pua", ":loc\nfor i = 1, 100000 do p('x') end\nendl\n"));
    for (auto _ : state) {
        b.player.RunLocation(0);
        state.PauseTiming();
        korvel::ClearPage(b.player.writer());
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(P100k)->Unit(benchmark::kMillisecond);

// Quest code that only computes, and code that only builds tables: where the watch on
// a chunk's time and the interpreter's memory accounting would show.
void RunChunkLoop(benchmark::State& state, const char* chunk) {
    Bench b;
    WatchArg(state, b.player);
    for (auto _ : state) {
        b.player.host().RunChunk(chunk);
        state.PauseTiming();
        lua_gc(b.player.host().state(), LUA_GCCOLLECT, 0);
        state.ResumeTiming();
    }
}
void P1M(benchmark::State& state) {
    Bench b;
    WatchArg(state, b.player);
    b.player.quest().LoadText(WriteFile(b.dir, "q.pua", ":loc\nfor i = 1, 1000000 do p('x') end\nendl\n"));
    for (auto _ : state) {
        b.player.RunLocation(0);
        state.PauseTiming();
        korvel::ClearPage(b.player.writer());
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(P1M)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);
void ArithmeticLoop(benchmark::State& state) {
    RunChunkLoop(state, "local s = 0 for i = 1, 10000000 do s = s + i % 7 end");
}
BENCHMARK(ArithmeticLoop)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);
void TableHeavy(benchmark::State& state) {
    RunChunkLoop(state, "local t = {} for i = 1, 200000 do t[i] = {i, tostring(i), {x = i}} end");
}
BENCHMARK(TableHeavy)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);

std::string appended;
int Append(lua_State* L) {
    size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    if (text) appended.append(text, size);
    return 0;
}

// The floor: a Lua loop calling a C function that appends its argument to a string.
void AppendLoop100k(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "append", Append);
    for (auto _ : state) {
        appended.clear();
        luaL_dostring(L, "for i = 1, 100000 do append('x') end");
    }
    lua_close(L);
}
BENCHMARK(AppendLoop100k)->Unit(benchmark::kMillisecond);

// 50,000 lines, 5,000 locations of nine code lines each and the label line.
std::string BigQuest() {
    std::string text;
    for (int l = 0; l < 5000; ++l) {
        text += ":l" + std::to_string(l) + "\n";
        for (int i = 0; i < 8; ++i) text += "  v = " + std::to_string(i) + " -- some quest code here\n";
        text += "endl\n";
    }
    return text;
}

void LoadQuest50k(benchmark::State& state) {
    Bench b;
    const std::string path = WriteFile(b.dir, "big.pua", BigQuest());
    for (auto _ : state) b.player.LoadQuestFile(path);
    state.counters["labels"] = static_cast<double>(b.player.quest().labels().size());
    state.counters["lines"] = static_cast<double>(b.player.quest().text().size());
}
BENCHMARK(LoadQuest50k)->Unit(benchmark::kMillisecond);

// The same with nothing of the file read before (a new player each time).
void LoadQuest50kFirstTime(benchmark::State& state) {
    const std::string dir = TempDir();
    const std::string path = WriteFile(dir, "big.pua", BigQuest());
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Bench>();
        state.ResumeTiming();
        b->player.LoadQuestFile(path);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(LoadQuest50kFirstTime)->Unit(benchmark::kMillisecond);

// proc of a label near the end: lookup, reading the file again, the location's run.
void ProcNearEnd(benchmark::State& state) {
    Bench b;
    b.player.LoadQuestFile(WriteFile(b.dir, "big.pua", BigQuest()));
    for (auto _ : state) {
        b.player.RunHook("proc('l4990')");
        state.PauseTiming();
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(ProcNearEnd)->Unit(benchmark::kMicrosecond);

// The location's own code run as proc runs it (chunk built, compiled, run, scrolled).
void SameLocationAlone(benchmark::State& state) {
    Bench b;
    b.player.LoadQuestFile(WriteFile(b.dir, "big.pua", BigQuest()));
    const int line = b.player.quest().labels().FindLabelLine("l4990");
    for (auto _ : state) {
        b.player.RunLocation(line);
        state.PauseTiming();
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(SameLocationAlone)->Unit(benchmark::kMicrosecond);

// What p costs beyond the Lua call and the append: the page's own writer, alone.
void WriteHtml100k(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) b.player.writer().WriteHtml("x", false);
        state.PauseTiming();
        korvel::ClearPage(b.player.writer());
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(WriteHtml100k)->Unit(benchmark::kMillisecond);

// A move of the window's reference page: a click on a row of 200 links back to the same
// location, which switches the last row off and writes the next.
void LinkRowMove(benchmark::State& state) {
    Bench b;
    b.player.LoadQuestFile(WriteFile(b.dir, "moves.pua", korvel::bench::kLinkRowQuest));
    b.player.page().takeOps();
    for (auto _ : state) {
        korvel::WebBrowser10BeforeNavigate2(b.player, "loc");
        state.PauseTiming();
        b.player.page().takeOps();
        state.ResumeTiming();
    }
}
BENCHMARK(LinkRowMove)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
