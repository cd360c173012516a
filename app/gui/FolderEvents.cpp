/*
 * Keeps one inotify instance with a map from watch numbers to folder paths, and boils its events
 * down to whether anything that counts has changed. Watch starts the instance afresh and WatchTree
 * fills the map; Take drains the queue and passes every event to Counts, which also adds folders
 * that appear and forgets those moved away. The map has to follow the tree because an event
 * carries only a watch number and a bare name.
 */
#include "app/gui/FolderEvents.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvel {
namespace {

// A folder's own attributes and its own removal are not asked for: the folder that
// holds it reports those by name. A file's time set alone is a modification.
const std::uint32_t kFolderMask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW;

std::string Reason(int error) {
    if (error == ENOSPC) return "the system's limit of watches is reached (fs.inotify.max_user_watches)";
    return std::strerror(error);
}

// The folders in folder, not through links.
std::vector<std::string> SubfoldersOf(const std::string& folder) {
    std::vector<std::string> found;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        // Some file systems leave the type unknown, so lstat settles it; it does not follow links,
        // so a link to a folder is left out either way.
        const bool isFolder = entry->d_type == DT_DIR ||
                              (entry->d_type == DT_UNKNOWN && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
        if (isFolder) found.push_back(name);
    }
    ::closedir(listing);
    return found;
}

}  // namespace

FolderEvents::FolderEvents(std::function<bool(std::string_view name)> passOver) : passOver_(std::move(passOver)) {}

void FolderEvents::Watch(const SystemPath& root) {
    inotify_.reset();
    folders_.clear();
    problem_.clear();
    root_ = root.str();
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    if (root_.empty()) return;
    inotify_.emplace(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (inotify_->get() < 0) {
        problem_ = "cannot watch the files of \"" + root_ + "\": " + Reason(errno);
        inotify_.reset();
        return;
    }
    WatchTree(root_);
}

// Each folder is watched before it is listed, so a folder made meanwhile is reported.
void FolderEvents::WatchTree(const std::string& top) {
    std::vector<std::string> waiting{top};
    while (!waiting.empty()) {
        const std::string folder = std::move(waiting.back());
        waiting.pop_back();
        // A folder that cannot be watched is skipped with all below it, and the walk goes on with
        // the others.
        if (!WatchFolder(folder)) continue;
        for (const std::string& name : SubfoldersOf(folder))
            if (!passOver_(name)) waiting.push_back(folder + "/" + name);
    }
}

bool FolderEvents::WatchFolder(const std::string& folder) {
    if (folders_.size() >= kMostFolders) {
        if (problem_.empty())
            problem_ = "only the first " + std::to_string(kMostFolders) + " folders of \"" + root_ + "\" are watched";
        return false;
    }
    const int watch = ::inotify_add_watch(inotify_->get(), folder.c_str(), kFolderMask);
    if (watch < 0) {
        if (problem_.empty()) problem_ = "cannot watch \"" + folder + "\": " + Reason(errno);
        return false;
    }
    // A folder already watched gets its old number back, so walking a tree again renews its path
    // instead of adding a second entry.
    folders_[watch] = folder;
    return true;
}

// A folder moved out of the tree keeps its watches; what happens there no longer counts.
void FolderEvents::Forget(const std::string& folder) {
    // The slash keeps "a/bc" watched when "a/b" is forgotten.
    const std::string inside = folder + "/";
    for (auto it = folders_.begin(); it != folders_.end();) {
        if (it->second == folder || it->second.compare(0, inside.size(), inside) == 0) {
            ::inotify_rm_watch(inotify_->get(), it->first);
            it = folders_.erase(it);
        } else {
            ++it;
        }
    }
}

bool FolderEvents::Take() {
    if (!inotify_) return false;
    bool counted = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t size = ::read(inotify_->get(), buffer, sizeof buffer);
        if (size <= 0) break;  // EAGAIN: all taken
        for (const char* at = buffer; at < buffer + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Counts stands first because it must run for every event, even after one has counted:
            // it keeps the map up to date.
            counted = Counts(*event) || counted;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return counted;
}

bool FolderEvents::Counts(const inotify_event& event) {
    // This event carries no valid watch number, so it is handled before the lookup.
    if (event.mask & IN_Q_OVERFLOW) {  // changes were lost, a new folder's among them maybe
        WatchTree(root_);
        return true;
    }
    if (event.mask & IN_IGNORED) {
        // Sent once a watch has ended, as when its folder is deleted; after Forget the entry is
        // already gone and the erase does nothing.
        folders_.erase(event.wd);
        return false;
    }
    const auto folder = folders_.find(event.wd);
    if (folder == folders_.end() || event.len == 0) return false;
    const std::string_view name(event.name);
    if (passOver_(name)) return false;
    if (!(event.mask & IN_ISDIR)) return true;
    const std::string path = folder->second + "/" + std::string(name);
    // A folder renamed from "img" to "pic" comes as two events: the first forgets "img" and all
    // below it, the second walks "pic" under its new path.
    if (event.mask & (IN_CREATE | IN_MOVED_TO)) WatchTree(path);
    if (event.mask & IN_MOVED_FROM) Forget(path);
    // A folder's changed attributes alone do not count; its coming or going does.
    return !(event.mask & IN_ATTRIB);
}

}  // namespace korvel
