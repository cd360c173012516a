#pragma once
// The player's own settings (the page's zoom), in a text file of lines "key=value"
// beside the state file, in the same folder (StateFolderFor). The state file keeps its
// 16 bytes: nothing else goes into it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/FileName.h"

namespace korvel {

// The settings file beside StateFilePath(programDir). programDir is a host name.
SystemPath SettingsFilePath(const std::string& programDir);

class Settings {
public:
    // A missing or unreadable file has no settings.
    static Settings Read(const SystemPath& path);

    std::optional<std::string> Get(const std::string& key) const;
    void Set(const std::string& key, const std::string& value);
    // Replaces the file whole (base/AtomicFile), creating its folder; lines that are no
    // setting of ours stay as they were. Throws std::runtime_error naming the file.
    void Write(const SystemPath& path) const;

private:
    // Each line: its key and value, or an empty key and the line as it was.
    std::vector<std::pair<std::string, std::string>> lines_;
};

}  // namespace korvel
