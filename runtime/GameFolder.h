#pragma once
// The folder a game's relative file names start from: the folder of the file its last
// load opened (the quest, a save's quest, a script), however it was opened (the command
// line, the open dialog, the intro page's link, a drop, a restored save). Every name a
// quest gives for a file (sounds, includes, proc files, modules, saves, images, the
// page's sounds) is taken from here, so it means the same file after any way of opening;
// the process's current folder is not consulted once a game is loaded.
#include <string>
#include <string_view>

#include "base/FileName.h"

namespace korvel {

class FileOverlay;
class FolderListings;

class GameFolder {
public:
    // listings: the game's, through which names in another letter case are found; none
    // where each look-up may list its folders anew. overlay: the game's, whose copies
    // File gives while it is on.
    explicit GameFolder(FolderListings* listings = nullptr, const FileOverlay* overlay = nullptr)
        : listings_(listings), overlay_(overlay) {}

    // A host name ending in "/"; empty before the first load.
    const std::string& name() const { return folder_; }
    // The folder of file, a name HostName gave.
    void SetToFolderOf(std::string_view file);
    // The name as the game means it: itself when absolute, else within the folder (the
    // current folder's before the first load; as given when that is not known either).
    std::string HostName(std::string_view name) const;
    // The file the name means, as the file system spells it; it keeps the name as given
    // for messages (SystemPath::ToHost). This is what the game reads: while the file
    // overlay is on, the overlay's copy when it has one, a missing file when it removed it.
    SystemPath File(std::string_view name) const;
    // The same name where it is on the disk, whatever the overlay holds: for Lua's own
    // file functions, which ask the overlay themselves, and for writers.
    SystemPath DiskFile(std::string_view name) const { return SystemPath::FromHost(name, folder_, listings_); }
    FolderListings* listings() const { return listings_; }

private:
    FolderListings* listings_;
    const FileOverlay* overlay_;
    std::string folder_;
};

}  // namespace korvel
