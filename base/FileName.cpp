#include "base/FileName.h"

#include <algorithm>

#include "base/Codec.h"

namespace korvel {
namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

SystemPath SystemPath::FromHost(std::string_view hostName) {
    std::string path = IsAscii(hostName) ? std::string(hostName) : QuestCodec().toUtf8(hostName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return SystemPath(std::move(path));
}

SystemPath SystemPath::FromSystem(std::string_view systemName) {
    return SystemPath(std::string(systemName));
}

std::string SystemPath::ToHost() const {
    return IsAscii(path_) ? path_ : QuestCodec().fromUtf8(path_);
}

std::string HostName(std::string_view systemName) { return SystemPath::FromSystem(systemName).ToHost(); }

}  // namespace korvel
