#pragma once
// How a journal's lines are spelt, for the recorder that writes them and the reader
// that reads them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/game/JournalEntry.h"
#include "app/game/ScriptLine.h"

namespace korvel::journal_text {

// The header's lines: comments to korvel-cli, which is given the quest itself.
inline constexpr std::string_view kHeader = "# korvel journal";
inline constexpr std::string_view kQuest = "# quest";
inline constexpr std::string_view kVersion = "# version";

// "command text\n"; a text with a line break in it is written "command% text" with the
// line breaks and "%" as %XX escapes, so that it replays byte for byte.
std::string Line(const std::string& command, const std::string& text);

// A clock reading after the one before (none: the first): "+D" when it did not go back,
// the milliseconds since 1970 otherwise; "*N" when N readings in a row gave it.
std::string ClockText(const Reading& reading, const std::optional<std::int64_t>& before);

// What a file held before the game first changed it, as a `file` line's text spells it:
// "-NAME" (it was not there) or "+NAME", a line break and its bytes.
struct FileOrigin {
    std::string file;
    std::optional<std::string> bytes;
};
std::string OriginText(const FileOrigin& origin);
std::optional<FileOrigin> ReadOrigin(const std::string& text);

// A `clock` line's reading: "+D" counts from before, the line before's reading, which
// becomes this one.
Reading ClockReading(const Command& command, std::optional<std::int64_t>& before);

// The text after a header line's word, when line is that header line.
std::optional<std::string> HeaderValue(std::string_view line, std::string_view word);

}  // namespace korvel::journal_text
