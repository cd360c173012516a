#pragma once
// A layer over the file system for a game that must leave the player's files as they
// are (a replay): while it is on, the files the game writes, appends to, removes or
// renames are copies in a private folder of its own, which the game reads back, and
// the real files are never touched. Ending it drops the copies.
//
// A name is keyed by its absolute path with its folder resolved (links and ".."), its
// last part as given; relative names start from the process's current folder, as Lua's
// io has them. Folders are not copied: a write into a folder that is not there fails
// as it would.
#include <limits.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/FileName.h"

namespace korvel {

class FileOverlay {
public:
    FileOverlay() = default;
    ~FileOverlay() { End(); }
    FileOverlay(const FileOverlay&) = delete;
    FileOverlay& operator=(const FileOverlay&) = delete;

    // Makes its folder (mode 0700, in $TMPDIR or /tmp); throws FileWriteError when it
    // cannot. While on already, it keeps what it holds.
    void Start();
    // The copies and their folder go.
    void End() noexcept;
    bool on() const { return on_; }
    // Its private folder while it is on, else empty.
    const std::string& folder() const { return folder_; }

    // The file a read of file opens: the overlay's copy when it has one, a name that is
    // not there when the overlay removed it, the file itself otherwise and while off.
    // The answer keeps file's name for messages.
    SystemPath Redirect(const SystemPath& file) const { return on_ ? Seen(file) : file; }
    // While on, the copy that a replacement of file (base/AtomicFile) writes: made
    // now, empty. Throws FileWriteError naming file.
    SystemPath ForReplacing(const SystemPath& file);

    // For Lua's file functions: names as the system spells them, "" on the left of a
    // removed name's answer. Call them only while on.
    enum class View { Real, Copy, Removed };
    // What a read of name opens; file gets the copy's name when it is a copy.
    View ForReading(const char* name, char (&file)[PATH_MAX]) const noexcept;
    // The copy a write of name opens, made now: with the bytes the name has in the
    // overlay's view when keep ("a", "r+"); a name not there in that view fails when
    // mustExist ("r+"). 0, or the error number.
    int ForWriting(const char* name, bool keep, bool mustExist, char (&file)[PATH_MAX]) noexcept;
    // os.remove and os.rename in the overlay's view: 0, or the error number the system
    // call would give there.
    int Remove(const char* name) noexcept;
    int Rename(const char* from, const char* to) noexcept;

    // While off: what a file held before the game first changes it (write, append,
    // remove, rename; nothing: it was not there) is told once per name, so that a
    // replay can start from the files as they were.
    using Origin = std::function<void(const std::string& key, const std::optional<std::string>& bytes)>;
    void SetOriginObserver(Origin origin) { origin_ = std::move(origin); }
    // A new journal: every name is told again at its first change.
    void ForgetOrigins() { told_.clear(); }
    // Before the game changes name while off.
    void Changing(const char* name) noexcept;
    // While on: the name holds bytes (or is not there), as when the journal began.
    void Seed(const std::string& key, const std::optional<std::string>& bytes);

private:
    struct Entry {
        bool removed = false;
        std::string copy;  // the file in folder_, unless removed
    };
    SystemPath Seen(const SystemPath& file) const;
    const Entry* Find(const std::string& key) const;
    std::string NewCopy();
    int MakeCopy(const std::string& key, const char* name, bool keep, std::string& copy);

    bool on_ = false;
    std::string folder_;
    std::unordered_map<std::string, Entry> entries_;
    unsigned long copies_ = 0;
    Origin origin_;
    std::unordered_map<std::string, bool> told_;
};

}  // namespace korvel
