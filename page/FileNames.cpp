/*
 * Converts file names between the quests' code page and UTF-8; pure ASCII names pass through
 * unconverted, which relies on both encodings spelling them with the same bytes.
 */
#include "page/FileNames.h"

#include <algorithm>

#include "page/Codec.h"

namespace korvel {
namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string ToFileSystem(std::string_view hostName) {
    return IsAscii(hostName) ? std::string(hostName) : QuestCodec().toUtf8(hostName);
}

std::string FromFileSystem(std::string_view systemName) {
    return IsAscii(systemName) ? std::string(systemName) : QuestCodec().fromUtf8(systemName);
}

}  // namespace korvel
