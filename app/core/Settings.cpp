/*
 * Holds the settings as an ordered list of lines, so a file can be read, changed and written back
 * without losing comments or the order of its lines. Set changes only the list in memory; nothing
 * reaches the disk until Write. Line ends come out as a plain '\n', even where Read met "\r\n".
 */
#include "app/core/Settings.h"

#include <filesystem>
#include <fstream>

#include "app/core/StateFile.h"
#include "base/AtomicFile.h"
#include "base/PathParts.h"

namespace korvel {
namespace {

const char kFileName[] = "settings.conf";

}  // namespace

SystemPath SettingsFilePath(const std::string& programDir) {
    return SystemPath::FromSystem(FolderPart(StateFilePath(programDir).str()) + kFileName);
}

Settings Settings::Read(const SystemPath& path) {
    Settings settings;
    std::ifstream in(path.str(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c"; "=5", "#a=b" and
        // a blank line are kept whole under the empty key.
        if (equals == std::string::npos || equals == 0 || line[0] == '#')
            settings.lines_.emplace_back(std::string(), line);
        else
            settings.lines_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return settings;
}

std::optional<std::string> Settings::Get(const std::string& key) const {
    // The empty key marks lines kept as they were, so it must not match as a setting. Of duplicate
    // keys the first counts, here and in Set.
    for (const auto& [k, value] : lines_)
        if (!key.empty() && k == key) return value;
    return std::nullopt;
}

void Settings::Set(const std::string& key, const std::string& value) {
    for (auto& [k, v] : lines_) {
        if (k == key) {
            v = value;
            return;
        }
    }
    lines_.emplace_back(key, value);
}

void Settings::Write(const SystemPath& path) const {
    namespace fs = std::filesystem;
    const fs::path file = path.str();
    std::error_code error;
    // The error_code keeps a failure here from throwing; ReplaceFile still runs after it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    std::string text;
    for (const auto& [key, value] : lines_) text += (key.empty() ? value : key + "=" + value) + '\n';
    ReplaceFile(path, text);
}

}  // namespace korvel
