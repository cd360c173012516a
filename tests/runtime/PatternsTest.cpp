// string.find, match, gmatch and gsub over the player's matcher give what the
// library's own give, and a pattern that backtracks without end is stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "runtime/ScriptHost.h"
#include "tests/runtime/BareLua.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Every result of the call through tostring, joined with "|".
const std::string kShow =
    "local function show(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end"
    " return table.concat(t, '|') end ";

// Both parameterised suites take their cases from this type, and each builds a different chunk
// around the code.
struct Case {
    const char* name;
    // EndlessPatterns puts this after "local x = " instead, so there it must start with an
    // expression and may go on with statements.
    const char* code;  // an expression whose results are shown
};

class Patterns : public RuntimeTest, public ::testing::WithParamInterface<Case> {};

// The same chunk runs in the player's interpreter and in a BareLua, and the two texts must be
// equal. No expected values are written down, so a new case needs only a name and an expression.
// Try turns a failure into "error: " and the message, which makes the malformed patterns compare
// the wording of their errors too.
TEST_P(Patterns, giveWhatTheLibrarysOwnGive) {
    // The code becomes the argument list of show, so a case may hold several calls. Lua cuts each
    // but the last to its first result: for "anchored", find('aab', '^a+') gives 1 of its 1, 2 and
    // find('baa', '^a+') gives nil, shown as "1|nil".
    const std::string code = kShow + "return show(" + GetParam().code + ")";
    BareLua library;
    EXPECT_EQ(Try(code), library.Try(code));
}

// Zero bytes are written \\0 so that Lua makes them from its own escape. A real one in the C++
// literal would end the const char* there and cut the chunk short.
INSTANTIATE_TEST_SUITE_P(Library, Patterns, ::testing::Values(
    Case{"plain find", "string.find('hello world', 'o w')"},
    Case{"plain find asked for", "string.find('a.b(c', '.b(', 1, true)"},
    Case{"find from a negative start", "string.find('abcabc', 'b', -3)"},
    Case{"find from beyond the end", "string.find('abc', '', 10)"},
    Case{"find of an empty pattern", "string.find('', '')"},
    Case{"find with captures", "string.find('key = value', '(%w+)%s*=%s*(%w+)')"},
    Case{"position captures", "string.find('hello', '()ll()')"},
    Case{"anchored", "string.find('aab', '^a+'), string.find('baa', '^a+')"},
    Case{"anchored at the end", "string.match('abc', 'c$'), string.match('abc', 'b$'), string.match('a$b', '$b')"},
    Case{"classes", "string.match('  x1_Y! ', '%s*(%w+)(%p)'), string.match('\\0a', '%z(%a)'), string.match('AbC', '%u%l%U')"},
    Case{"classes negated", "string.match('abc123', '%D+'), string.match('..x', '%P'), string.match('ab ', '%S+%s')"},
    Case{"sets", "string.match('x-y]z', '[%]%-]+'), string.match('hello', '[^aeiou]+'), string.match('b5', '[a-c][0-9]')"},
    Case{"set with a dash at the end", "string.match('a-b', '[a-]+')"},
    Case{"lazy and greedy", "string.match('<a><b>', '<(.-)>'), string.match('<a><b>', '<(.*)>')"},
    Case{"optional", "string.match('color colour', 'colou?r'), string.match('ab', 'a?b?c?')"},
    Case{"balanced", "string.match('f(a(b)c) d', '%b()'), string.match('((', '%b()'), string.find('x[y]', '%b[]')"},
    Case{"frontier", "string.gsub('THE (quick) fox', '%f[%a]%a+', 'W')"},
    Case{"frontier at both ends", "string.find('abc', '%f[%a]'), string.find('abc', '%f[%z]')"},
    Case{"back references", "string.match('say \"hi\" now', '([\"\\'])(.-)%1'), string.find('abab', '(ab)%1')"},
    Case{"a pattern ends at its zero byte", "string.find('a\\0b', 'a\\0c'), string.match('xa', 'a\\0.')"},
    Case{"match from a start", "string.match('abcabc', 'b.', 3)"},
    Case{"gmatch words", "(function() local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t+1] = w end"
                         " return table.concat(t, ',') end)()"},
    Case{"gmatch pairs", "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do"
                         " t[#t+1] = k .. v end return table.concat(t, ',') end)()"},
    Case{"gmatch of empty matches", "(function() local t = {} for p in string.gmatch('abc', '()') do t[#t+1] = p end"
                                    " return table.concat(t, ',') end)()"},
    Case{"gmatch takes ^ as it is", "(function() local n = 0 for _ in string.gmatch('^a^a', '^a') do n = n + 1 end return n end)()"},
    Case{"gsub with text", "string.gsub('hello world', 'o', '0')"},
    Case{"gsub with captures in the text", "string.gsub('hello world', '(%w+) (%w+)', '%2 %1 %0 %%')"},
    Case{"gsub with a last %", "string.gsub('ab', 'a', 'x%')"},
    Case{"gsub with another escaped byte", "string.gsub('ab', 'a', '%x')"},
    Case{"gsub with a number", "string.gsub('a1b2', '%d', 7)"},
    Case{"gsub with a table", "string.gsub('$a $b $c', '%$(%w)', {a = 'A', b = false})"},
    Case{"gsub with a function", "string.gsub('1 2 3', '%d', function(d) if d ~= '2' then return d * 2 end end)"},
    Case{"gsub with position captures", "string.gsub('abc', '()', '%1')"},
    Case{"gsub with a limit", "string.gsub('aaaa', 'a', 'b', 2), string.gsub('aaaa', 'a', 'b', 0)"},
    Case{"gsub anchored", "string.gsub('aaa', '^a', 'b'), string.gsub('hello', '', '-')"},
    Case{"methods of strings", "('x=1'):match('(%w)=(%d)'), ('abc'):find('b', 1, true), ('aXa'):gsub('X', 'y')"},
    Case{"numbers as subjects", "string.find(12345, 34), string.gsub(1.5, '%.', ',')"},
    Case{"gfind", "string.gfind and string.gfind('ab', '.')() or 'none'"},
    Case{"ends with %", "string.find('a', '%')"},
    Case{"missing ]", "string.find('a', '[a')"},
    Case{"missing [ after %f", "string.find('a', '%fa')"},
    Case{"unbalanced %b", "string.find('a', '%b(')"},
    Case{"invalid capture index", "string.find('a', '%1')"},
    Case{"invalid pattern capture", "string.find('a', 'a)')"},
    Case{"unfinished capture", "string.match('a', '(a')"},
    Case{"too many captures", "string.match(('a'):rep(40), ('(a)'):rep(33))"},
    Case{"a replacement index beyond the captures", "string.gsub('a', 'a', '%2')"},
    Case{"a replacement value of no text", "string.gsub('a', 'a', function() return {} end)"},
    Case{"a replacement of a wrong type", "string.gsub('a', 'a', true)"},
    Case{"a subject of a wrong type", "string.find({}, 'a')"}),
    ByName());

// Random patterns over a small alphabet against random subjects: every function gives
// what the library's gives, errors included.
TEST_F(RuntimeTest, randomPatternsGiveWhatTheLibrarysOwnGive) {
    // The lone "%", "[", "(" and ")" are there to make malformed patterns, and pieces may join
    // into new items, as "%" before "b" makes "%b". No piece holds a quote or a backslash, which
    // would break the single-quoted Lua string the pattern is put into.
    const char* const pieces[] = {"a", "b", ".", "%a", "%d", "%s", "[ab]", "[^a]", "[a-c]", "*", "+", "-", "?",
                                  "(", ")", "()", "%1", "^", "$", "%b()", "%f[%w]", "%", "[", "]"};
    // Like the pieces, these bytes need no escape between single quotes. "a", "b" and the blank
    // stand here twice, so each is drawn 2 times in 11.
    const char subjectBytes[] = "aab b1(c)d ";
    // The seed is fixed and the draws use % instead of a standard distribution, so each run tries
    // the same 1000 pairs and a failure comes back. Adding a piece or changing the order of the
    // draws changes the pairs.
    std::mt19937 random(20270101);
    BareLua library;
    for (int round = 0; round < 1000; ++round) {
        std::string pattern, subject;
        // One to six pieces, so the pattern is never empty.
        const int items = 1 + int(random() % 6);
        for (int i = 0; i < items; ++i) pattern += pieces[random() % std::size(pieces)];
        // Zero to eleven bytes, so empty subjects are tried as well.
        const int length = int(random() % 12);
        // sizeof counts the closing zero byte of the literal; the - 1 keeps it from being drawn.
        for (int i = 0; i < length; ++i) subject += subjectBytes[random() % (sizeof subjectBytes - 1)];
        const std::string call = "'" + subject + "', '" + pattern + "'";
        // Each function runs under its own pcall, so an error in one shows as "false|message" and
        // the others still give their results. For gmatch the matches found before an error are
        // kept in g, but its message is dropped. Eleven bytes allow at most twelve matches, so the
        // break after 21 ends only an iterator that does not move on.
        const std::string code = kShow + "local n, g = 0, {} pcall(function() for a, b in string.gmatch(" + call +
                                 ") do n = n + 1 g[n] = show(a, b) if n > 20 then break end end end)"
                                 " return show(pcall(string.find, " + call + ")) .. '/' .. show(pcall(string.match, " +
                                 call + ", 2)) .. '/' .. show(pcall(string.gsub, " + call + ", '<%0>')) .. '/' .."
                                 " table.concat(g, ';')";
        ASSERT_EQ(Try(code), library.Try(code)) << "pattern " << pattern << " subject " << subject;
    }
}

class EndlessPatterns : public RuntimeTest, public ::testing::WithParamInterface<Case> {};

// The limit is 200 ms and the check allows 1500 ms, which leaves room for a slow machine yet fails
// if a search runs to its end. The last line shows that the interpreter still runs code after the
// stop, with the same limits set.
TEST_P(EndlessPatterns, areStoppedWithinTheirTime) {
    player_.host().SetLimits({200ms, 0});
    const auto start = std::chrono::steady_clock::now();
    // A status of 0 would mean that the chunk ended by itself. The pcall case has an endless loop
    // behind it for that reason: even if pcall takes the first error, the chunk has to be stopped.
    ASSERT_NE(player_.host().RunChunk(std::string("local x = ") + GetParam().code), 0);
    EXPECT_TRUE(player_.host().TakeErrorText().ends_with(kScriptTooLong));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(Eval("1 + 1"), "2");
}

// In the first five the missing "b" makes the matcher try each way to share out the letters: forty
// "a?" over forty letters already give 2^40 ways. The gsub case has 30 captures to stay under
// Lua's usual limit of 32. The last two are slow without such branching: each of 300000 brackets
// is scanned to the end, about 4.5e10 steps, and the plain find compares 2^21 letters from each of
// 2^21 starts.
INSTANTIATE_TEST_SUITE_P(Backtracking, EndlessPatterns, ::testing::Values(
    Case{"find", "string.find(('a'):rep(40), ('a*'):rep(40) .. 'b')"},
    Case{"match", "string.match(('a'):rep(40), ('a-'):rep(40) .. 'b')"},
    Case{"gmatch", "string.gmatch(('a'):rep(40), ('a?'):rep(40) .. 'b')()"},
    Case{"gsub", "string.gsub(('a'):rep(40), ('(a*)'):rep(30) .. 'b', '')"},
    Case{"caught by pcall", "pcall(string.find, ('a'):rep(40), ('a*'):rep(40) .. 'b') while true do end"},
    Case{"balanced over and over", "string.gsub(('('):rep(300000), '%b()', '')"},
    Case{"a plain find over and over", "string.find(('a'):rep(2^22), ('a'):rep(2^21) .. 'b', 1, true)"}),
    ByName());

}  // namespace
}  // namespace korvel::test
