#pragma once
// Two spellings of one file name. A host name is a std::string of bytes in the quests'
// code page, as quests, the page and the window hold it, with "/" or "\\" between
// folders. A SystemPath is the same name as the file system spells it: UTF-8, "/"
// only. Names cross between the two only through this type: one way in (FromHost,
// or FromSystem for what the system itself gives: argv, the current folder, dialogs)
// and one way out (c_str() for system calls, ToHost() for everything else).
#include <string>
#include <string_view>

namespace korvel {

class FolderListings;

class SystemPath {
public:
    SystemPath() = default;
    // A host name as the file system spells it: "\\" becomes "/", the code page UTF-8.
    // A name that is not there as written is looked up in any letter case, folder by
    // folder, as quests made on Windows write their names; what matches nothing stays
    // as written. So this is the one lookup for every file a quest names. A name that
    // is there as written costs one stat. A game's look-ups keep the folders they list
    // in its listings while the folders stay unchanged (base/FolderNames), so a miss costs
    // no reading of the folder; without listings each miss lists its folders again.
    static SystemPath FromHost(std::string_view hostName, FolderListings* listings = nullptr);
    // A host name that starts from folder (a host name of a folder that is there) when
    // it is relative: found there as FromHost finds it, and still named as it was given,
    // so that ToHost() and every message give the name the quest wrote.
    static SystemPath FromHost(std::string_view hostName, std::string_view folder,
                               FolderListings* listings = nullptr);
    // A name the system gave, as it is.
    static SystemPath FromSystem(std::string_view systemName);

    const std::string& str() const { return path_; }
    const char* c_str() const { return path_.c_str(); }
    bool empty() const { return path_.empty(); }
    // The name in the quests' code page (relative to the folder it was found from, when
    // it was given so). A character the code page lacks becomes '?', so such a name is
    // not found again.
    std::string ToHost() const;
    // The same name at another place on the disk, a copy that stands in for the file:
    // c_str() gives the copy, ToHost() the name as before.
    SystemPath StandingIn(std::string systemPath) const;

    bool operator==(const SystemPath&) const = default;

private:
    explicit SystemPath(std::string path) : path_(std::move(path)) {}
    std::string path_;
    std::size_t named_ = 0;  // where the name as it was given begins in path_
    std::string shown_;      // a stand-in's own name as it was given (UTF-8)
};

// A name the system gave, as a host name: SystemPath::FromSystem(name).ToHost().
std::string HostName(std::string_view systemName);

}  // namespace korvel
