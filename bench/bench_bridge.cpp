// The object property bridge against the cheapest call a script makes: a property
// read through `main` (main.Width) next to a Lua call of a C function that returns a
// number, each a loop of Lua over the same interpreter. The loop's own cost is
// measured apart; "ratio" is read cost over call cost with the loop taken off both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <lua.hpp>

#include "app/cli/CliShell.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace {

constexpr int kLoop = 100000;

int ReturnsNumber(lua_State* L) {
    lua_pushnumber(L, 800);
    return 1;
}

struct Interpreter {
    Interpreter() : player(shell, "/tmp/", "silent") {
        player.CreateInterpreter();
        lua_State* L = player.host().state();
        lua_register(L, "number", ReturnsNumber);
        // A table whose __index is that function: the floor of any read through a metamethod.
        luaL_dostring(L, "floor = setmetatable({}, {__index = number})");
    }
    // ns per iteration of a loop whose body is `body`.
    double Time(const std::string& body) {
        const std::string chunk =
            "local main, number, floor, x = main, number, floor; for i = 1, " + std::to_string(kLoop) +
            " do " + body + " end";
        lua_State* L = player.host().state();
        luaL_loadstring(L, chunk.c_str());
        const auto start = std::chrono::steady_clock::now();
        lua_pcall(L, 0, 0, 0);
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::nano>(end - start).count() / kLoop;
    }
    korvel::cli::CliShell shell;
    korvel::Player player;
};

void Loop(benchmark::State& state, const char* body) {
    Interpreter lua;
    for (auto _ : state) benchmark::DoNotOptimize(lua.Time(body));
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void BM_EmptyLoop(benchmark::State& state) { Loop(state, "x = i"); }
void BM_CallOfCFunction(benchmark::State& state) { Loop(state, "x = number()"); }
void BM_IndexMetamethodFloor(benchmark::State& state) { Loop(state, "x = floor.Width"); }
void BM_PropertyRead_Width(benchmark::State& state) { Loop(state, "x = main.Width"); }
void BM_PropertyRead_caption(benchmark::State& state) { Loop(state, "x = main.caption"); }
void BM_PropertyWrite_Tag(benchmark::State& state) { Loop(state, "main.Tag = i"); }
void BM_FontRead_Size(benchmark::State& state) { Loop(state, "x = main.Font.Size"); }

// The median ratio over the rounds, each round timing both sides in turn so that
// they meet the same machine.
void BM_Ratio_PropertyReadOverCall(benchmark::State& state) {
    Interpreter lua;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double loop = lua.Time("x = i");
        const double call = lua.Time("x = number()") - loop;
        const double read = lua.Time("x = main.Width") - loop;
        ratios.push_back(read / call);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}

BENCHMARK(BM_EmptyLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallOfCFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexMetamethodFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyRead_Width)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyRead_caption)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyWrite_Tag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontRead_Size)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio_PropertyReadOverCall)->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace

BENCHMARK_MAIN();
