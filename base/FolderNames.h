#pragma once
// The entries of folders by their names in any letter case, listed once and kept
// while the folder stays unchanged, so that a name written in another case costs a
// look-up in a sorted list, not a reading of the whole folder, each time it is opened.
#include <memory>
#include <string>
#include <string_view>

namespace korvel {

// The kept listings of one game's folders. Look-ups may come from any thread (the page's
// file requests come on the web engine's); the owner decides how long listings last.
class FolderListings {
public:
    FolderListings();
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    // The entry of folder (as the file system spells it, "" for the current one) whose
    // host name is hostName in another letter case: the first in sorted order when
    // several are; empty when none is (or the folder cannot be read).
    std::string Find(const std::string& folder, std::string_view hostName);
    // Drops every kept listing.
    void Forget();

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// Find without keeping anything: the folder is listed for this one look-up.
std::string FindInFolderOnce(const std::string& folder, std::string_view hostName);

}  // namespace korvel
