/*
 * Matches Lua patterns by backtracking over a subject, with a limit on time and on nesting.
 * MatchAt walks the pattern, loops over plain items and calls itself through the capture and
 * repeat helpers, which try the rest of the pattern and undo their change when it fails. The
 * captures, the nesting depth and the step budget live in the PatternMatch that is passed along.
 * PushCaptures turns a finished match into Lua values, and FindPlain searches for literal text
 * under the same budget.
 */
#include "runtime/PatternMatcher.h"

#include <cctype>
#include <cstring>

#include "runtime/ScriptHost.h"

namespace korvel {
namespace {

constexpr char kEscape = '%';
// Both marks are negative, so neither can be mistaken for the length of a closed capture, which is
// zero or more.
constexpr std::ptrdiff_t kUnfinished = -1;
constexpr std::ptrdiff_t kPosition = -2;
// Steps between two looks at the watch: a look reads the clock.
constexpr long kStepsPerLook = 4096;
// Nested matches at most: far beyond any pattern written by hand, far within the stack.
constexpr int kMaxDepth = 5000;

unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }

[[gnu::noinline]] void LookAtWatch(PatternMatch& m) {
    // Refilled first, so the next look comes only after another full budget has been spent.
    m.budget = kStepsPerLook;
    if (m.host && m.host->outOfTime()) ScriptHost::StopChunk(m.L, kScriptTooLong);
}

// Steps of cost; the watch is looked at once they have spent the budget.
inline void Step(PatternMatch& m, long cost) {
    if ((m.budget -= cost) <= 0) LookAtWatch(m);
}

// The lower case of cl picks the test and an upper-case letter turns it round: for %D and '7'
// isdigit holds, so the result is false. Any other character after the escape stands for itself.
bool MatchClass(int c, int cl) {
    bool in;
    switch (std::tolower(cl)) {
    case 'a': in = std::isalpha(c); break;
    case 'c': in = std::iscntrl(c); break;
    case 'd': in = std::isdigit(c); break;
    case 'l': in = std::islower(c); break;
    case 'p': in = std::ispunct(c); break;
    case 's': in = std::isspace(c); break;
    case 'u': in = std::isupper(c); break;
    case 'w': in = std::isalnum(c); break;
    case 'x': in = std::isxdigit(c); break;
    case 'z': in = c == 0; break;
    default: return cl == c;
    }
    return std::islower(cl) ? in : !in;
}

// p at the '[' of a set whose ']' is at last.
bool MatchSet(int c, const char* p, const char* last) {
    bool wanted = true;
    if (p[1] == '^') {
        wanted = false;
        ++p;
    }
    while (++p < last) {
        if (*p == kEscape) {
            ++p;
            if (MatchClass(c, Byte(p))) return wanted;
        } else if (p[1] == '-' && p + 2 < last) {
            // A range such as a-f, tested from both ends. A '-' right before the closing bracket
            // does not get here, so "[a-]" holds 'a' and '-' themselves.
            p += 2;
            if (Byte(p - 2) <= c && c <= Byte(p)) return wanted;
        } else if (Byte(p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

// One item p..itemEnd against the byte c.
bool MatchItem(int c, const char* p, const char* itemEnd) {
    switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Byte(p + 1));
    case '[': return MatchSet(c, p, itemEnd - 1);
    default: return Byte(p) == c;
    }
}

// Where the single item at p ends.
const char* ItemEnd(PatternMatch& m, const char* p) {
    switch (*p++) {
    case kEscape:
        if (*p == '\0') luaL_error(m.L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^') ++p;
        // The first character is taken before ']' is looked for, so "[]]" is a set that holds ']'.
        // An escaped character is stepped over as well, and "%]" does not end the set.
        do {
            if (*p == '\0') luaL_error(m.L, "malformed pattern (missing ']')");
            if (*p++ == kEscape && *p != '\0') ++p;
        } while (*p != ']');
        return p + 1;
    default: return p;
    }
}

bool Matches(PatternMatch& m, const char* s, const char* p, const char* itemEnd) {
    return s < m.end && MatchItem(Byte(s), p, itemEnd);
}

const char* Balanced(PatternMatch& m, const char* s, const char* p) {
    if (p[0] == '\0' || p[1] == '\0') luaL_error(m.L, "unbalanced pattern");
    if (s >= m.end || *s != *p) return nullptr;
    const char open = p[0], close = p[1];
    const char* start = s;
    int count = 1;
    while (++s < m.end) {
        // The closing byte is tested before the opening one, so when both are the same the next
        // one ends the match. For "%b()" on "(a(b)c)d" the count goes 1, 2, 1, 0 and the result
        // points at 'd'.
        if (*s == close) {
            if (--count == 0) {
                Step(m, s - start);
                return s + 1;
            }
        } else if (*s == open) {
            ++count;
        }
    }
    Step(m, s - start);
    return nullptr;
}

const char* Greedy(PatternMatch& m, const char* s, const char* p, const char* itemEnd) {
    std::ptrdiff_t i = 0;
    while (Matches(m, s + i, p, itemEnd)) ++i;
    Step(m, i);
    // Gives back one byte at a time until the rest matches. For "a*ab" on "aaab" i starts at 3,
    // where "ab" fails, and succeeds at 2. At i = 0 the item is matched no times.
    for (; i >= 0; --i)
        if (const char* found = MatchAt(m, s + i, itemEnd + 1)) return found;
    return nullptr;
}

const char* Lazy(PatternMatch& m, const char* s, const char* p, const char* itemEnd) {
    for (;;) {
        // The rest of the pattern is tried before another byte is taken, which makes this the
        // shortest repeat.
        if (const char* found = MatchAt(m, s, itemEnd + 1)) return found;
        if (!Matches(m, s, p, itemEnd)) return nullptr;
        ++s;
    }
}

const char* OpenCapture(PatternMatch& m, const char* s, const char* p, std::ptrdiff_t what) {
    if (m.level >= PatternMatch::kMaxCaptures) luaL_error(m.L, "too many captures");
    m.captures[m.level].start = s;
    m.captures[m.level].length = what;
    ++m.level;
    const char* found = MatchAt(m, s, p);
    // The level goes back on failure, so the caller's next attempt sees the captures as they were
    // before this one.
    if (!found) --m.level;
    return found;
}

const char* CloseCapture(PatternMatch& m, const char* s, const char* p) {
    // Searches from the newest capture down, so a ')' closes the innermost one still open.
    int open = m.level - 1;
    while (open >= 0 && m.captures[open].length != kUnfinished) --open;
    if (open < 0) luaL_error(m.L, "invalid pattern capture");
    m.captures[open].length = s - m.captures[open].start;
    const char* found = MatchAt(m, s, p);
    // Opened again, since another way through the pattern may reach this ')' at a different place
    // and must find the capture unfinished.
    if (!found) m.captures[open].length = kUnfinished;
    return found;
}

// %1 to %9: the text of an earlier capture again.
const char* SameAsCapture(PatternMatch& m, const char* s, int digit) {
    // %0 gives -1 here and is refused along with captures not yet begun or still open.
    const int i = digit - '1';
    if (i < 0 || i >= m.level || m.captures[i].length == kUnfinished)
        luaL_error(m.L, "invalid capture index");
    const std::size_t length = static_cast<std::size_t>(m.captures[i].length);  // a position: never
    if (static_cast<std::size_t>(m.end - s) < length) return nullptr;
    Step(m, static_cast<long>(length));
    return std::memcmp(m.captures[i].start, s, length) == 0 ? s + length : nullptr;
}

// Matches between two bytes and takes none: the byte before must be outside the set and the one at
// s inside it. Both ends of the subject count as a zero byte. The result is a place in the
// pattern, not in the subject.
const char* Frontier(PatternMatch& m, const char* s, const char* p) {
    if (*p != '[') luaL_error(m.L, "missing '[' after '%%f' in pattern");
    const char* itemEnd = ItemEnd(m, p);
    const int before = s == m.subject ? 0 : Byte(s - 1);
    const int at = s < m.end ? Byte(s) : 0;
    if (MatchSet(before, p, itemEnd - 1) || !MatchSet(at, p, itemEnd - 1)) return nullptr;
    return itemEnd;
}

// Leaves a match with what it found.
const char* Done(PatternMatch& m, const char* found) {
    --m.depth;
    return found;
}

}  // namespace

PatternMatch::PatternMatch(lua_State* state, const char* s, std::size_t size)
    : L(state), host(ScriptHost::Of(state)), subject(s), end(s + size), budget(kStepsPerLook) {}

// Returns where the match ends, or nullptr when there is none from s. The pattern ends at its
// first zero byte, while the subject ends at m.end and may hold zero bytes. Each return goes
// through Done, which keeps the depth in balance.
const char* MatchAt(PatternMatch& m, const char* s, const char* p) {
    if (++m.depth > kMaxDepth) luaL_error(m.L, "pattern too complex");
    for (;;) {  // an item that needs no backtracking goes round again
        Step(m, 1);
        switch (*p) {
        case '(':
            return Done(m, p[1] == ')' ? OpenCapture(m, s, p + 2, kPosition) : OpenCapture(m, s, p + 1, kUnfinished));
        case ')': return Done(m, CloseCapture(m, s, p + 1));
        case '\0': return Done(m, s);
        case '$':
            // An anchor only as the last character; anywhere else '$' falls through and is matched
            // as an ordinary byte.
            if (p[1] == '\0') return Done(m, s == m.end ? s : nullptr);
            break;
        case kEscape:
            if (p[1] == 'b') {
                if (!(s = Balanced(m, s, p + 2))) return Done(m, nullptr);
                // Past '%', 'b' and the two delimiters, which Balanced has checked are there.
                p += 4;
                continue;
            }
            if (p[1] == 'f') {
                if (!(p = Frontier(m, s, p + 2))) return Done(m, nullptr);
                continue;
            }
            if (std::isdigit(Byte(p + 1))) {
                if (!(s = SameAsCapture(m, s, Byte(p + 1)))) return Done(m, nullptr);
                p += 2;
                continue;
            }
            break;
        default: break;
        }
        const char* itemEnd = ItemEnd(m, p);
        const bool here = Matches(m, s, p, itemEnd);
        switch (*itemEnd) {
        case '?':
            // Tried with the item first; if the rest then fails, the loop goes on from the same s
            // without it.
            if (here)
                if (const char* found = MatchAt(m, s + 1, itemEnd + 1)) return Done(m, found);
            p = itemEnd + 1;
            continue;
        case '*': return Done(m, Greedy(m, s, p, itemEnd));
        // The one required byte is already matched, so the repeat after it may be empty.
        case '+': return Done(m, here ? Greedy(m, s + 1, p, itemEnd) : nullptr);
        case '-': return Done(m, Lazy(m, s, p, itemEnd));
        default:
            if (!here) return Done(m, nullptr);
            ++s;
            p = itemEnd;
        }
    }
}

const char* FindPlain(PatternMatch& m, const char* s, const char* needle, std::size_t size) {
    if (size == 0) return s;
    if (size > static_cast<std::size_t>(m.end - s)) return nullptr;
    const char* last = m.end - size;  // the last place it can start
    while (s <= last) {
        const char* first = static_cast<const char*>(std::memchr(s, needle[0], last - s + 1));
        if (!first) return nullptr;
        // Bytes skipped by memchr are charged at one step for 64, the comparison at the needle's
        // full size: a hit 640 bytes on with a needle of 5 costs 15.
        Step(m, static_cast<long>(first - s) / 64 + static_cast<long>(size));
        if (std::memcmp(first + 1, needle + 1, size - 1) == 0) return first;
        s = first + 1;
    }
    return nullptr;
}

void PushCapture(PatternMatch& m, int i, const char* s, const char* e) {
    // Without captures, index 0 means the whole match from s to e; a higher index is an error.
    if (i >= m.level) {
        if (i != 0) luaL_error(m.L, "invalid capture index");
        lua_pushlstring(m.L, s, e - s);
        return;
    }
    const std::ptrdiff_t length = m.captures[i].length;
    if (length == kUnfinished) luaL_error(m.L, "unfinished capture");
    // Positions count from 1: a "()" met two bytes into the subject gives 3.
    if (length == kPosition)
        lua_pushinteger(m.L, m.captures[i].start - m.subject + 1);
    else
        lua_pushlstring(m.L, m.captures[i].start, length);
}

int PushCaptures(PatternMatch& m, const char* s, const char* e) {
    // A null s means there is no whole match to offer, so a pattern without captures then pushes
    // nothing.
    const int count = (m.level == 0 && s) ? 1 : m.level;
    luaL_checkstack(m.L, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(m, i, s, e);
    return count;
}

}  // namespace korvel
