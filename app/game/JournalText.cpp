/*
 * Spells and reads the parts of a journal line that need more than plain text: escaped texts,
 * clock readings, file origins and header values. The writing and reading halves have to change
 * together, since ClockReading undoes ClockText and ReadOrigin undoes OriginText.
 */
#include "app/game/JournalText.h"

#include <algorithm>

namespace korvel::journal_text {
namespace {

bool EndsLine(char c) { return c == '\r' || c == '\n'; }

// The bytes a line cannot hold as %XX, and % itself, for a command written with "%".
std::string Escaped(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (!EndsLine(c) && c != '%') {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

}  // namespace

std::string Line(const std::string& command, const std::string& text) {
    // Only a line break calls for escapes. "50%" stays as it is under the plain command, while
    // "x%\ny" becomes "x%25%0Ay" under the command with "%".
    const bool escape = std::any_of(text.begin(), text.end(), EndsLine);
    std::string line = escape ? command + "%" : command;
    if (!text.empty()) line += ' ' + (escape ? Escaped(text) : text);
    line += '\n';
    return line;
}

std::string ClockText(const Reading& reading, const std::optional<std::int64_t>& before) {
    // After 1000, a reading of 1250 is "+250" and one of 900 is "900"; three readings of 1250 in a
    // row are "+250*3".
    std::string text = before && reading.value >= *before ? "+" + std::to_string(reading.value - *before)
                                                          : std::to_string(reading.value);
    if (reading.repeat > 1) text += "*" + std::to_string(reading.repeat);
    return text;
}

Reading ClockReading(const Command& command, std::optional<std::int64_t>& before) {
    Reading reading{Reading::Kind::Clock};
    // A "+D" with no reading before it is taken as the time itself.
    reading.value = command.relative && before ? *before + command.number : command.number;
    reading.repeat = command.repeat;
    before = reading.value;
    return reading;
}

std::string OriginText(const FileOrigin& origin) {
    return origin.bytes ? "+" + origin.file + "\n" + *origin.bytes : "-" + origin.file;
}

std::optional<FileOrigin> ReadOrigin(const std::string& text) {
    if (text.size() < 2 || (text[0] != '-' && text[0] != '+')) return std::nullopt;
    if (text[0] == '-') return FileOrigin{text.substr(1), std::nullopt};
    // The first line break ends the name, and later ones belong to the bytes. "+a\n" is a file
    // that was there but empty, unlike "-a".
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) return std::nullopt;
    return FileOrigin{text.substr(1, end - 1), text.substr(end + 1)};
}

std::optional<std::string> HeaderValue(std::string_view line, std::string_view word) {
    // The blank after the word is required, so a longer word that starts the same does not match.
    if (line.size() <= word.size() || line.compare(0, word.size(), word) != 0 || line[word.size()] != ' ')
        return std::nullopt;
    line.remove_prefix(word.size() + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace korvel::journal_text
