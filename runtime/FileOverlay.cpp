/*
 * Keeps a map from resolved file names to entries, each either a numbered copy in a temporary
 * folder or a mark that the name is removed. Calls that take a name turn it into a key with KeyOf,
 * and while the overlay is on they consult the real file only where the map has no entry. Start
 * must come first, as copies need its folder; End deletes them and empties the map. While the
 * overlay is off, Changing reports a file's bytes before its first change, under keys that Seed
 * accepts later.
 */
#include "runtime/FileOverlay.h"

#include <fstream>
#include <iterator>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"

namespace korvel {
namespace {

// The key of a name: its folder's real path and its last part, or the real path of
// the whole when the last part names a folder ("", ".", "..").
bool KeyOf(const char* name, std::string& key, int& error) {
    const char* slash = std::strrchr(name, '/');
    const char* leaf = slash ? slash + 1 : name;
    char resolved[PATH_MAX];
    if (!*leaf || std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) {
        if (!::realpath(name, resolved)) return error = errno, false;
        key = resolved;
        return true;
    }
    // "a.sav" resolves ".", "/a.sav" resolves "/" and "dir/a.sav" resolves "dir". Only the folder
    // has to exist, so a file about to be created gets a key too, and a link in the last part is
    // keyed as itself, not as its target.
    const std::string folder = !slash ? std::string(".") : slash == name ? std::string("/") : std::string(name, slash);
    if (!::realpath(folder.c_str(), resolved)) return error = errno, false;
    key = resolved;
    if (key != "/") key += '/';
    key += leaf;
    return true;
}

// 0, or the error number of the failed step.
int CopyBytes(const char* from, const std::string& to) {
    FileDescriptor in(::open(from, O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return errno;
    struct stat st;
    // A folder can be opened for reading and would fail only at the read, so it is turned away
    // here, before the target file is made.
    if (::fstat(in.get(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0) return errno;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take fewer bytes than offered: after 40000 of 65536, the next starts at
        // offset 40000 with 25536 left. An interrupted write adds nothing and is tried again.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer + done, std::size_t(got - done));
            if (put < 0 && errno != EINTR) return errno;
            if (put > 0) done += put;
        }
    }
}

int MakeEmpty(const std::string& file) {
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    return out.get() < 0 ? errno : 0;
}

void Put(const std::string& file, char (&out)[PATH_MAX]) {
    std::strncpy(out, file.c_str(), PATH_MAX - 1);
    out[PATH_MAX - 1] = '\0';
}

std::string TemporaryFolder() {
    const char* folder = ::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

}  // namespace

void FileOverlay::Start() {
    if (on_) return;
    std::string pattern = TemporaryFolder() + "/korvel-overlay-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the folder's real name; on_ is set
    // last, and a throw here leaves the overlay off.
    if (!::mkdtemp(pattern.data())) throw FileWriteError(SystemPath::FromSystem(pattern), errno);
    folder_ = std::move(pattern);
    on_ = true;
}

void FileOverlay::End() noexcept {
    if (!on_) return;
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::closedir(dir);
    }
    ::rmdir(folder_.c_str());
    entries_.clear();
    folder_.clear();
    on_ = false;
}

const FileOverlay::Entry* FileOverlay::Find(const std::string& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

std::string FileOverlay::NewCopy() { return folder_ + "/" + std::to_string(++copies_); }

SystemPath FileOverlay::Seen(const SystemPath& file) const {
    std::string key;
    int error = 0;
    const Entry* entry = KeyOf(file.c_str(), key, error) ? Find(key) : nullptr;
    if (!entry) return file;
    // Copies are numbered, so this name is never one.
    return file.StandingIn(entry->removed ? folder_ + "/removed" : entry->copy);
}

SystemPath FileOverlay::ForReplacing(const SystemPath& file) {
    char copy[PATH_MAX];
    const int error = ForWriting(file.c_str(), false, false, copy);
    if (error) throw FileWriteError(file, error);
    return file.StandingIn(copy);
}

FileOverlay::View FileOverlay::ForReading(const char* name, char (&file)[PATH_MAX]) const noexcept {
    try {
        std::string key;
        int error = 0;
        const Entry* entry = KeyOf(name, key, error) ? Find(key) : nullptr;
        if (!entry) return View::Real;
        if (entry->removed) return View::Removed;
        Put(entry->copy, file);
        return View::Copy;
    } catch (...) {
        return View::Real;  // no memory for the key: the name cannot have been copied either
    }
}

// A new copy for key: name's bytes in it when keep and the name is there.
int FileOverlay::MakeCopy(const std::string& key, const char* name, bool keep, std::string& copy) {
    const Entry* entry = Find(key);
    copy = NewCopy();
    struct stat st;
    // An entry found here is a removal mark, since callers deal with a live copy themselves. The
    // real file then stays hidden, and appending to a removed name starts from an empty copy
    // instead of the old bytes.
    const bool real = !entry && ::stat(name, &st) == 0;
    if (real && S_ISDIR(st.st_mode)) return EISDIR;
    const int error = keep && real ? CopyBytes(name, copy) : MakeEmpty(copy);
    if (error) {
        ::unlink(copy.c_str());
        return error;
    }
    // Recorded only once the copy is complete, so a failed step leaves the name's entry as it was;
    // a removal mark is replaced here.
    entries_[key] = Entry{false, copy};
    return 0;
}

int FileOverlay::ForWriting(const char* name, bool keep, bool mustExist, char (&file)[PATH_MAX]) noexcept {
    try {
        std::string key;
        int error = 0;
        if (!KeyOf(name, key, error)) return error;
        if (const Entry* entry = Find(key); entry && !entry->removed) {
            Put(entry->copy, file);
            return 0;
        }
        if (mustExist) {
            struct stat st;
            if (Find(key)) return ENOENT;  // removed here
            if (::stat(name, &st) != 0) return errno;
        }
        std::string copy;
        if ((error = MakeCopy(key, name, keep, copy)) != 0) return error;
        Put(copy, file);
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

int FileOverlay::Remove(const char* name) noexcept {
    try {
        std::string key;
        int error = 0;
        if (!KeyOf(name, key, error)) return error;
        if (const Entry* entry = Find(key)) {
            if (entry->removed) return ENOENT;
            ::unlink(entry->copy.c_str());
        } else {
            struct stat st;
            // lstat does not follow a link in the last part, so a link whose target is gone still
            // counts as there, as it does for the system's own remove.
            if (::lstat(name, &st) != 0) return errno;
        }
        entries_[key] = Entry{true, {}};
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

int FileOverlay::Rename(const char* from, const char* to) noexcept {
    try {
        std::string source, target;
        int error = 0;
        if (!KeyOf(from, source, error) || !KeyOf(to, target, error)) return error;
        const Entry* entry = Find(source);
        struct stat st;
        if (entry && entry->removed) return ENOENT;
        if (!entry && ::lstat(from, &st) != 0) return errno;
        // Comes after the checks, so a missing name still fails. Without this return, the steps
        // below would delete the very copy being renamed and leave the name marked removed.
        if (source == target) return 0;
        std::string copy;
        if (entry) {
            copy = entry->copy;
        } else if ((error = MakeCopy(source, from, true, copy)) != 0) {
            return error;
        }
        if (const Entry* old = Find(target); old && !old->removed) ::unlink(old->copy.c_str());
        // Only the key changes, not the copy: if a.sav stands on copy 3, b.sav now stands on copy
        // 3 and a.sav is marked removed, which hides the real a.sav.
        entries_[target] = Entry{false, copy};
        entries_[source] = Entry{true, {}};
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

void FileOverlay::Changing(const char* name) noexcept {
    if (on_ || !origin_ || !name) return;
    try {
        std::string key;
        int error = 0;
        if (!KeyOf(name, key, error) || told_.count(key)) return;
        // Marked before the read, so the name is not told again even if reading or the observer
        // throws; the exception stops in this method and the game's change goes on.
        told_[key] = true;
        std::ifstream in(key, std::ios::binary);
        std::optional<std::string> bytes;
        if (in) bytes = std::string(std::istreambuf_iterator<char>(in), {});
        origin_(key, bytes);
    } catch (...) {
    }
}

void FileOverlay::Seed(const std::string& key, const std::optional<std::string>& bytes) {
    if (!on_ || entries_.count(key)) return;
    Entry entry;
    // No bytes means the name was not there, and the mark hides any real file now under it; an
    // empty string gives an empty copy instead.
    entry.removed = !bytes;
    if (bytes) {
        entry.copy = NewCopy();
        std::ofstream(entry.copy, std::ios::binary) << *bytes;
    }
    entries_[key] = entry;
}

}  // namespace korvel
