/*
 * Parses one script line into a command with its arguments checked. ParseScriptLine strips the
 * line, splits it at the first blank, undoes %XX escapes when the word ends in "%", and finds the
 * word in kCommands; the row's Args then tells CheckArgs which form the text must have and which
 * field of the Command to fill. The helpers that build messages return an empty string for
 * success, and ParseScriptLine puts the command's name before any other. Blank lines and comments
 * give a default ParsedLine.
 */
#include "app/game/ScriptLine.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>

#include "base/VirtualKeys.h"

namespace korvel {
namespace {

// The forms a command's text can take; each has its case in CheckArgs.
enum class Args { None, Text, OptionalText, Count, Seed, Key, Points, Visibility, Clock, Status, Digest };

struct CommandSpec {
    const char* name;
    Op op;
    Args args;
};

// Words are matched exactly, in lower case. A new command needs a row here, and a case in
// CheckArgs only if its form is new.
const CommandSpec kCommands[] = {
    {"click", Op::Click, Args::Text},       {"enter", Op::Enter, Args::OptionalText},
    {"field", Op::Field, Args::OptionalText}, {"key", Op::Key, Args::Key},
    {"fieldkey", Op::FieldKey, Args::Key},
    {"gesture", Op::Gesture, Args::Points}, {"tick", Op::Tick, Args::Count},
    {"seed", Op::Seed, Args::Seed},
    {"menu", Op::Menu, Args::None},         {"continue", Op::Continue, Args::None},
    {"restart", Op::Restart, Args::None},   {"open", Op::Open, Args::OptionalText},
    {"answer", Op::Answer, Args::OptionalText}, {"lua", Op::Lua, Args::Text},
    {"get", Op::Get, Args::Text},           {"dump", Op::Dump, Args::None},
    {"text", Op::Text, Args::None},         {"expect", Op::Expect, Args::Text},
    {"expect-not", Op::ExpectNot, Args::Text},
    {"expect-commandline", Op::ExpectCommandLine, Args::Visibility},
    {"clock", Op::Clock, Args::Clock},      {"ran", Op::Ran, Args::Status},
    {"output", Op::Output, Args::OptionalText}, {"digest", Op::Digest, Args::Digest},
    {"undo", Op::Undo, Args::None},         {"redo", Op::Redo, Args::None},
    {"file", Op::File, Args::Text},
};

bool ParseNumber(std::string_view text, long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "12a" stops at the "a" and fails, though value then
    // already holds 12. from_chars takes a "-" but neither a "+" nor leading blanks.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseCoordinate(std::string_view text, int& value) {
    long number = 0;
    // Checked while still a long, since the cast to int could change a number outside its range.
    if (!ParseNumber(text, number) || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

// "X,Y X,Y ...": at least one point, integers, separated by blanks. Empty when they
// read, otherwise what is wrong.
std::string ReadPoints(std::string_view text, std::vector<ScreenPoint>& points) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') { ++i; continue; }
        std::size_t end = text.find(' ', i);
        // In "10,20  30,40" the first point ends at 5, both blanks are skipped, and the next
        // starts at 7. The last point has no blank after it and runs to the end.
        std::string_view point = text.substr(i, end == std::string_view::npos ? end : end - i);
        // Split at the first comma, so "1,2,3" fails: "2,3" is no number.
        std::size_t comma = point.find(',');
        ScreenPoint p;
        if (comma == std::string_view::npos || !ParseCoordinate(point.substr(0, comma), p.x) ||
            !ParseCoordinate(point.substr(comma + 1), p.y))
            return "\"" + std::string(point) + "\" is not a point X,Y (needs points X,Y X,Y ...)";
        points.push_back(p);
        i += point.size();
    }
    return points.empty() ? "needs points X,Y X,Y ..." : "";
}

// "T", "+D" or either with "*N": a reading of the clock in milliseconds (since 1970, or
// after the reading before), given N times in a row.
std::string ReadClock(std::string_view text, Command& command) {
    const char* wanted = "needs milliseconds T or +D, then *N for N readings in a row";
    // The count is cut off before the sign is looked at. "+250*3" gives repeat 3, then relative
    // with number 250.
    std::size_t star = text.find('*');
    if (star != std::string_view::npos) {
        if (!ParseNumber(text.substr(star + 1), command.repeat) || command.repeat < 1) return wanted;
        text = text.substr(0, star);
    }
    command.relative = !text.empty() && text.front() == '+';
    // ParseNumber refuses a "+", so it has to go first. "+-5" still parses as -5 and is turned
    // away by the check for 0 and above.
    if (command.relative) text.remove_prefix(1);
    return ParseNumber(text, command.number) && command.number >= 0 ? "" : wanted;
}

bool ParseHex(std::string_view text, long& value) {
    // Eight digits are 32 bits, the size of a page's digest. No "0x" and no sign is accepted.
    if (text.empty() || text.size() > 8) return false;
    unsigned long number = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    value = static_cast<long>(number);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Empty when the arguments fit, otherwise what is wrong with them.
std::string CheckArgs(Args args, Command& command, bool hasText) {
    const std::string& t = command.text;
    switch (args) {
    // Even a lone blank after the word counts as a text, so "menu " is an error.
    case Args::None: return hasText ? "takes no arguments" : "";
    case Args::Text: return t.empty() ? "needs a text" : "";
    case Args::OptionalText: return "";
    case Args::Count:
        // "tick" alone is one tick. "tick " has an empty text, which is no number and is refused;
        // "tick 0" is allowed.
        if (!hasText) { command.number = 1; return ""; }
        return ParseNumber(t, command.number) && command.number >= 0
                   ? "" : "N must be a whole number from 0";
    case Args::Seed:
        return hasText && ParseNumber(t, command.number) && command.number >= 0 && command.number <= 0xFFFFFFFFL
                   ? "" : "N must be a whole number from 0 to 4294967295";
    case Args::Key:
        if (std::optional<int> code = VirtualKeyFromName(t)) {
            command.number = *code;
            return "";
        }
        return "unknown key \"" + t +
               "\" (a name such as A, 7, Num3, F5, Enter, Up, or a code from 01 to 255)";
    case Args::Points: return ReadPoints(t, command.points);
    case Args::Visibility: return t == "visible" || t == "hidden" ? "" : "needs visible or hidden";
    case Args::Clock: return ReadClock(t, command);
    case Args::Status:
        // Negative numbers are allowed; the range is that of int, which the replay's queue stores.
        return ParseNumber(t, command.number) && command.number >= INT_MIN && command.number <= INT_MAX
                   ? "" : "needs the whole number the program ended with";
    case Args::Digest: return ParseHex(t, command.number) ? "" : "needs up to 8 hex digits";
    }
    return "";
}

ParsedLine Error(std::string message) {
    ParsedLine parsed;
    parsed.kind = ParsedLine::Kind::Error;
    parsed.error = std::move(message);
    return parsed;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text of a command written with "%": each %XX is the byte XX. False when a % is not
// followed by two hex digits.
bool DecodeEscapes(std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the end fails.
        if (i + 2 >= text.size()) return false;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        // Skips the two digits, and the loop steps over the "%". In "a%0Ab" the escape at 1 gives
        // the byte 10 and reading goes on at the "b".
        i += 2;
    }
    // Replaced only on success; after a failure the text is as it was written.
    text = std::move(bytes);
    return true;
}

}  // namespace

ParsedLine ParseScriptLine(std::string_view line, int number, bool interactive) {
    // For files with CR LF line ends. A CR that belongs to the text itself is written as %0D and
    // is not touched here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') return {};
    line.remove_prefix(start);

    ParsedLine parsed;
    parsed.kind = ParsedLine::Kind::Command;
    Command& command = parsed.command;
    command.line = number;
    std::size_t blank = line.find(' ');
    // Only a blank ends the word, so a tab after it becomes part of the name.
    command.name = std::string(line.substr(0, blank));
    bool hasText = blank != std::string_view::npos;
    // Just one blank is dropped. In "enter  x" the text is " x", which keeps texts that begin with
    // a blank whole.
    if (hasText) command.text = std::string(line.substr(blank + 1));

    // A number alone picks a link, but only where interactive is set and nothing follows it.
    if (interactive && !hasText && ParseNumber(command.name, command.number)) {
        command.op = Op::LinkNumber;
        return parsed;
    }
    // "click% ...": the text is written with %XX escapes, for the bytes a line cannot hold.
    std::string_view word = command.name;
    // command.name keeps its "%" for the error messages; only the view used for the search loses
    // it. A "%" alone is not taken as an escaped command.
    const bool escaped = word.size() > 1 && word.back() == '%';
    if (escaped) word.remove_suffix(1);
    // Decoded before CheckArgs, so the checks and the numbers they read see the real bytes.
    if (escaped && !DecodeEscapes(command.text))
        return Error(command.name + ": a % must be followed by two hex digits");
    auto spec = std::find_if(std::begin(kCommands), std::end(kCommands),
                             [&](const CommandSpec& s) { return word == s.name; });
    if (spec == std::end(kCommands)) return Error("unknown command \"" + command.name + "\"");
    command.op = spec->op;
    std::string problem = CheckArgs(spec->args, command, hasText);
    if (!problem.empty()) return Error(command.name + ": " + problem);
    return parsed;
}

}  // namespace korvel
