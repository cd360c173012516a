// The player's string.find, match, gmatch and gsub (runtime/PatternMatcher, which the
// script watch can stop) beside the library's own, on ordinary patterns, in a bare
// interpreter: arg 0 the library's, arg 1 the player's (no watch: its looks cost the
// same but for reading the clock, every 4,096 steps).
#include <benchmark/benchmark.h>

#include <string>

#include <lua.hpp>

#include "runtime/Api.h"

namespace {

// A page of quest text: words, numbers, markup.
const char* const kText =
    "local text = ('<p>The old <b>door</b> creaks; 42 coins, a key (rusty) and the word \"north\" are here.</p>\\n'):rep(20) ";

class Bare {
public:
    explicit Bare(bool ours) : L_(luaL_newstate()) {
        luaL_openlibs(L_);
        if (ours) korvel::api::OpenPatterns(L_);
    }
    ~Bare() { lua_close(L_); }
    lua_State* state() const { return L_; }

private:
    lua_State* L_;
};

// Defines work(), a loop over the text, in the interpreter the arg names; runs it.
void RunWork(benchmark::State& state, const char* body) {
    Bare bare(state.range(0) == 1);
    lua_State* L = bare.state();
    const std::string chunk = std::string(kText) + "function work() local n = 0 for i = 1, 20 do " + body + " end return n end";
    if (luaL_dostring(L, chunk.c_str()) != 0) {
        state.SkipWithError(lua_tostring(L, -1));
        return;
    }
    for (auto _ : state) {
        lua_getglobal(L, "work");
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
}

void FindPlain(benchmark::State& state) { RunWork(state, "n = n + (string.find(text, 'north', 1, true) or 0)"); }
void FindCaptures(benchmark::State& state) {
    RunWork(state, "local a, b, c = string.find(text, '(%d+) (%a+)') n = n + a");
}
void MatchAnchored(benchmark::State& state) { RunWork(state, "if string.match(text, '^<p>(%a+)') then n = n + 1 end"); }
void GmatchWords(benchmark::State& state) { RunWork(state, "for w in string.gmatch(text, '%a+') do n = n + 1 end"); }
void GsubText(benchmark::State& state) { RunWork(state, "local s, c = string.gsub(text, '<(/?)(%a+)>', '[%1%2]') n = n + c"); }
void GsubFunction(benchmark::State& state) {
    RunWork(state, "local s, c = string.gsub(text, '%d+', function(d) return d + 1 end) n = n + c");
}
void GsubBalanced(benchmark::State& state) { RunWork(state, "local s, c = string.gsub(text, '%b()', '') n = n + c"); }

}  // namespace

BENCHMARK(FindPlain)->Arg(0)->Arg(1);
BENCHMARK(FindCaptures)->Arg(0)->Arg(1);
BENCHMARK(MatchAnchored)->Arg(0)->Arg(1);
BENCHMARK(GmatchWords)->Arg(0)->Arg(1);
BENCHMARK(GsubText)->Arg(0)->Arg(1);
BENCHMARK(GsubFunction)->Arg(0)->Arg(1);
BENCHMARK(GsubBalanced)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
