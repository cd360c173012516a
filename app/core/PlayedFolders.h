#pragma once
// The folders the player has played from: a file opened from one of them, from the
// desktop or dropped on the window, is trusted without asking. A file of its own in the
// state folder (StateFolderFor), one folder a line, each its canonical system name
// (absolute, links and ".." resolved, ending in "/"), so a damaged list costs the list
// alone: it reads as empty, and the state file and settings beside it are never read
// or written here.
//
// Only the folder itself counts, not the folders under it: a folder played from once
// (a downloads folder, the home folder) would otherwise trust whatever is unpacked
// beneath it later.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/FileName.h"

namespace korvel {

// The list's file beside StateFilePath(programDir). programDir is a host name.
SystemPath PlayedFoldersPath(const std::string& programDir);

// The canonical folder of file, as the list keeps it; nothing when the folder is not
// there or cannot be resolved.
std::optional<std::string> CanonicalFolderOf(const SystemPath& file);

class PlayedFolders {
public:
    // The most the list keeps: a new folder beyond them pushes the longest unused out.
    static constexpr std::size_t kMost = 256;

    explicit PlayedFolders(SystemPath file) : file_(std::move(file)) {}
    const SystemPath& file() const { return file_; }

    // Each call reads the file afresh, so two windows open at once see each other's.
    bool Has(const std::string& folder) const;
    // The folders, the least recently added first; a missing or damaged file: none.
    std::vector<std::string> Read() const;
    // Adds folder (a canonical name, as CanonicalFolderOf gives it) as the most recent,
    // dropping the oldest beyond kMost, and replaces the file whole (base/AtomicFile),
    // creating its folder. Throws FileWriteError, leaving the file as it was.
    void Add(const std::string& folder) const;

private:
    SystemPath file_;
};

}  // namespace korvel
