/*
 * Turns bgsound and embed start tags into sounds with a source, a play count and an autostart
 * flag. SoundElementOf decodes the attributes, takes a bgsound as it comes, and tests an embed by
 * its type and then by the extension of its file. The functions share nothing but the constant
 * extension list, so tags may come in any order.
 */
#include "page/SoundElements.h"

#include <algorithm>
#include <climits>

#include "base/Ascii.h"
#include "page/AttributeValue.h"

namespace korvel {
namespace {

constexpr std::string_view kAudioExtensions[] = {
    "wav", "wave", "mp3", "mp2", "mpga", "ogg", "oga", "opus", "flac", "aif", "aiff", "aifc",
    "au", "snd", "wma", "m4a", "aac", "mid", "midi", "rmi", "kar", "mod", "xm", "it", "s3m",
    "mtm", "umx",
};

std::optional<std::string> Attribute(const HtmlTag& tag, std::string_view name) {
    if (const HtmlAttribute* a = tag.attribute(name)) return DecodeAttributeValue(a->rawValue);
    return std::nullopt;
}

bool IsAudioFile(std::string_view src) {
    const std::string_view file = SoundFilePart(src);
    // The last dot, slash or backslash decides, so "music.old/theme" has no extension although its
    // folder has a dot, while "music/Theme.MP3" gives "mp3".
    const std::size_t dot = file.find_last_of("./\\");
    if (dot == std::string_view::npos || file[dot] != '.') return false;
    const std::string extension = AsciiLower(file.substr(dot + 1));
    return std::find(std::begin(kAudioExtensions), std::end(kAudioExtensions), extension) !=
           std::end(kAudioExtensions);
}

bool IsAudioType(const std::optional<std::string>& type) {
    return type && AsciiLower(TrimAsciiSpace(*type)).starts_with("audio/");
}

bool IsOff(const std::optional<std::string>& value) {
    // A missing attribute does not count as off, so an embed without autostart starts by itself.
    if (!value) return false;
    const std::string word = AsciiLower(TrimAsciiSpace(*value));
    return word == "false" || word == "0" || word == "no";
}

}  // namespace

std::string_view SoundFilePart(std::string_view src) {
    src = TrimAsciiSpace(src);
    return src.substr(0, src.find_first_of("?#"));
}

std::span<const std::string_view> AudioFileExtensions() { return kAudioExtensions; }

int PlaysOf(const std::optional<std::string>& loop) {
    if (!loop) return 1;
    const std::string word = AsciiLower(TrimAsciiSpace(*loop));
    if (word == "infinite" || word == "true") return PageSound::kForever;
    std::size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) ++i;
    long long count = 0;
    // Capping at INT_MAX on each digit keeps the next multiplication within long long and the
    // final cast in range. Reading stops at the first other character: "3x" gives 3, while "-" and
    // "-0" leave 0 and so play once.
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        count = std::min<long long>(count * 10 + (word[i] - '0'), INT_MAX);
    if (count == 0) return 1;
    return negative ? PageSound::kForever : static_cast<int>(count);
}

std::optional<PageSound> SoundElementOf(const HtmlTag& tag) {
    std::string src = Attribute(tag, "src").value_or(std::string());
    if (tag.name == "bgsound") return PageSound{tag.offset, std::move(src), PlaysOf(Attribute(tag, "loop")), true};
    if (tag.name != "embed") return std::nullopt;
    if (!IsAudioType(Attribute(tag, "type")) && !IsAudioFile(src)) return std::nullopt;
    return PageSound{tag.offset, std::move(src), PlaysOf(Attribute(tag, "loop")), !IsOff(Attribute(tag, "autostart"))};
}

}  // namespace korvel
