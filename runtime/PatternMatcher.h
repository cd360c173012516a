#pragma once
// Lua 5.1's patterns, matched so that the script watch can stop a match: the library's
// matcher backtracks in C, where no hook reaches, and a pattern such as
// ("a*"):rep(40) .. "b" would outlast any limit. This one follows the library's rules
// to the letter (classes through <ctype.h> as the library's, a pattern ending at its
// first zero byte, the same error messages) and looks at the watch every few thousand
// steps, raising the runaway error once the chunk's time is up. Its recursion has a
// bound, where the library's would overflow the C stack.
//
// Errors are Lua errors (longjmps): nothing here owns a C++ object.
#include <cstddef>

#include <lua.hpp>

namespace korvel {

class ScriptHost;

struct PatternMatch {
    static constexpr int kMaxCaptures = 32;
    lua_State* L;
    const ScriptHost* host;  // whose watch is looked at; none: never stopped
    const char* subject;     // the subject's first byte
    const char* end;         // one past its last
    int level = 0;           // captures opened
    int depth = 0;           // nested matches now
    long budget;             // steps before the watch is looked at again
    struct {
        const char* start;
        std::ptrdiff_t length;  // or kUnfinished, kPosition
    } captures[kMaxCaptures];

    PatternMatch(lua_State* state, const char* s, std::size_t size);
};

// Where the pattern p (a C string) matching at s ends, or nullptr.
const char* MatchAt(PatternMatch& m, const char* s, const char* p);
// The first place of needle in the subject from s on, compared byte for byte; nullptr.
const char* FindPlain(PatternMatch& m, const char* s, const char* needle, std::size_t size);
// Pushes capture i of a match from s to e (the whole match when there are none).
void PushCapture(PatternMatch& m, int i, const char* s, const char* e);
// Pushes every capture (the whole match when there are none and s is given); their count.
int PushCaptures(PatternMatch& m, const char* s, const char* e);

}  // namespace korvel
