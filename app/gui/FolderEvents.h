#pragma once
// The changes the system reports under one folder: an inotify instance that watches the
// folder and every folder under it. A folder's watch reports what happens to the files
// in it by their names, so a file that an editor replaces by renaming a new one over it
// is seen as one written in place is, and a folder made later is watched once it is
// reported. Nothing waits for a change here: the caller reads them when fd() is readable.
#include <sys/inotify.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/FileDescriptor.h"
#include "base/FileName.h"

namespace korvel {

class FolderEvents {
public:
    // No more folders than this are watched: a quest kept in a large tree (a home folder)
    // costs no more than this many watches.
    static constexpr std::size_t kMostFolders = 1000;

    // passOver: the names of files and folders whose changes do not count; a folder so
    // named is not watched.
    explicit FolderEvents(std::function<bool(std::string_view name)> passOver);

    // Watches root and the folders under it from now on, instead of what was watched;
    // an empty root: nothing. Changes that waited are dropped.
    void Watch(const SystemPath& root);
    // Readable while changes wait; -1 while nothing is watched.
    int fd() const { return inotify_ ? inotify_->get() : -1; }
    // Takes every change that waits; true when one of them counts.
    bool Take();
    // Why the last Watch watches part of the folder or none of it; empty when it watches
    // all of it.
    const std::string& problem() const { return problem_; }

private:
    void WatchTree(const std::string& top);
    bool WatchFolder(const std::string& folder);
    void Forget(const std::string& folder);
    bool Counts(const inotify_event& event);

    std::function<bool(std::string_view)> passOver_;
    std::optional<FileDescriptor> inotify_;
    std::string root_;                    // as the system names it
    std::map<int, std::string> folders_;  // each watch and its folder
    std::string problem_;
};

}  // namespace korvel
