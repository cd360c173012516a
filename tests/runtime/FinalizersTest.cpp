// Finalizers: one that never returns is stopped like any chunk (Lua runs them with
// hooks off), and those that return run as the library runs them.
#include <gtest/gtest.h>

#include <chrono>

#include "runtime/ScriptHost.h"
#include "tests/runtime/BareLua.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Runs scripts whose finalizers either spin for ever or return. The endless ones get a limit of
// 200 ms and must end in the too-long error, both in a running chunk and when the interpreter
// closes. The returning ones run a second time in a bare Lua interpreter, and the two answers must
// match, so the player's handling of finalizers cannot be told from the library's. Each case is a
// name and the Lua code to run.
struct Case {
    const char* name;
    const char* code;
};

class EndlessFinalizers : public RuntimeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EndlessFinalizers, areStoppedWithinTheirTimeAndThePlayerGoesOn) {
    player_.host().SetLimits({200ms, 0});
    const auto start = std::chrono::steady_clock::now();
    // A chunk that succeeds would mean the finalizer was never run or its stop was swallowed.
    ASSERT_NE(player_.host().RunChunk(GetParam().code), 0);
    // Only the end is compared, as Lua may put a position before the message.
    EXPECT_TRUE(player_.host().TakeErrorText().ends_with(kScriptTooLong));
    // Well above the 200 ms limit, to leave room for a slow machine, but still a bound on the
    // whole run.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(Eval("1 + 1"), "2");
}

// A macro and not a constant, so that it joins the string literals on either side of it.
#define SPIN "function() while true do end end"

// Setting p to nil makes the proxy garbage, and collectgarbage() then runs its finalizer inside
// the chunk. The collection step case never calls it: the tables made in its loop drive the
// collector instead. In the last case pcall catches the stop and the loop starts again, so one
// error raised once would not end it.
INSTANTIATE_TEST_SUITE_P(Finalizers, EndlessFinalizers, ::testing::Values(
    Case{"of a proxy", "local p = newproxy(true) getmetatable(p).__gc = " SPIN " p = nil collectgarbage()"},
    Case{"of a proxy sharing a metatable", "local p = newproxy(true) local q = newproxy(p) p = nil"
                                           " getmetatable(q).__gc = " SPIN " q = nil collectgarbage()"},
    Case{"given by debug.setmetatable", "debug.setmetatable(newproxy(), {__gc = " SPIN "}) collectgarbage()"},
    Case{"put into what debug.getmetatable gives", "local p = newproxy(true) debug.getmetatable(p).__gc = " SPIN
                                                   " p = nil collectgarbage()"},
    Case{"of a file", "getmetatable(io.stdout).__gc = " SPIN " io.tmpfile() collectgarbage()"},
    Case{"run by a collection step", "local p = newproxy(true) getmetatable(p).__gc = " SPIN
                                     " p = nil while true do local t = {} end"},
    Case{"that catches the stop", "local p = newproxy(true) getmetatable(p).__gc = function()"
                                  " while true do pcall(" SPIN ") end end p = nil collectgarbage()"}),
    ByName());

TEST_F(RuntimeTest, anEndlessFinalizerAtTheInterpretersCloseIsStopped) {
    player_.host().SetLimits({200ms, 0});
    // The proxy stays in a global, so it is still alive when the chunk ends and its finalizer is
    // left for the close, which runs those of all remaining userdata.
    Run("spinner = newproxy(true) getmetatable(spinner).__gc = " SPIN);
    const auto start = std::chrono::steady_clock::now();
    player_.host().Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

class ReturningFinalizers : public RuntimeTest, public ::testing::WithParamInterface<Case> {};

// The expected answer is not written down: it is whatever the bare interpreter gives for the same
// code, error messages included.
TEST_P(ReturningFinalizers, giveWhatTheLibrarysOwnGive) {
    BareLua library;
    EXPECT_EQ(Try(GetParam().code), library.Try(GetParam().code));
}

// Stopping the collector in the first case keeps an automatic step from finalizing some proxies
// early and mixing up the order. An error raised at level 0 has no position, so "boom" is compared
// as it is. For the other events the parts are "x!", "P", 7 and 42, which join into "x!P742".
INSTANTIATE_TEST_SUITE_P(Finalizers, ReturningFinalizers, ::testing::Values(
    Case{"run once each in the library's order",
         "collectgarbage('stop') local log = {} for i = 1, 5 do local p = newproxy(true) getmetatable(p).__gc = function() log[#log + 1] = i end end"
         " collectgarbage() collectgarbage() return table.concat(log, ' ')"},
    Case{"of proxies sharing a metatable", "local log = {} local p = newproxy(true) getmetatable(p).__gc = function(u)"
         " log[#log + 1] = u == p end local q = newproxy(p) q = nil collectgarbage() return table.concat(log, ' ')"},
    Case{"a finalizer's error", "local p = newproxy(true) getmetatable(p).__gc = function() error('boom', 0) end p = nil"
         " return select(2, pcall(collectgarbage))"},
    Case{"a finalizer that yields", "local p = newproxy(true) getmetatable(p).__gc = function() coroutine.yield() end p = nil"
         " return select(2, pcall(collectgarbage))"},
    Case{"given by debug.setmetatable", "local log = {} local mt = {__gc = function() log[1] = 'ran' end} local u = newproxy()"
         " debug.setmetatable(u, mt) local same = getmetatable(u) == mt and debug.getmetatable(u) == mt u = nil"
         " collectgarbage() return tostring(same) .. (log[1] or '')"},
    Case{"a file's", "local f = io.tmpfile() f:write('x') f = nil collectgarbage() return io.type(io.stdout)"},
    Case{"the metatable read back", "local p = newproxy(true) local mt = getmetatable(p) local f = function() end mt.__gc = f"
         " return tostring(mt == getmetatable(newproxy(p))) .. tostring(mt.__gc == f) .. tostring(rawequal(mt, getmetatable(p)))"},
    Case{"the metatable's other events", "local p = newproxy(true) local mt = getmetatable(p)"
         " mt.__index = function(_, k) return k .. '!' end mt.__tostring = function() return 'P' end"
         " mt.__len = function() return 7 end mt.__call = function(_, a) return a * 2 end"
         " return p.x .. tostring(p) .. #p .. p(21)"},
    Case{"a metatable locked", "local p = newproxy(true) getmetatable(p).__metatable = 'locked'"
         " local a = getmetatable(p) getmetatable(newproxy(true)).__metatable = nil return a"},
    Case{"a bare proxy", "return tostring(getmetatable(newproxy())) .. type(newproxy(false))"},
    Case{"a proxy of what is no proxy", "return select(2, pcall(newproxy, io.stdout))"},
    Case{"a file's metatable", "local mt = getmetatable(io.stdout) return tostring(mt.__index.write == io.stdout.write)"
         " .. tostring(mt.__gc ~= nil) .. tostring(getmetatable(io.stdin) == mt)"}),
    ByName());

}  // namespace
}  // namespace korvel::test
