#pragma once
// The folders a quest in the sandbox may reach, and the one way to reach a file in them:
// a name is taken to the folder that holds it, and then opened, removed or renamed
// relative to a descriptor of that folder with the kernel resolving every part beneath
// it (openat2 with RESOLVE_BENEATH and no magic links; where the kernel has no openat2,
// a walk part by part that follows no link). A link swapped in after the name was
// mapped can therefore lead nowhere outside: the open and the resolution are one step.
#include <sys/types.h>

#include <cerrno>

#include <functional>
#include <string>
#include <vector>

namespace korvel {

class SandboxFolders {
public:
    // folders: system names; those that cannot be opened are left out.
    explicit SandboxFolders(const std::vector<std::string>& folders);
    ~SandboxFolders();
    SandboxFolders(const SandboxFolders&) = delete;
    SandboxFolders& operator=(const SandboxFolders&) = delete;

    // The errno of a name outside every folder, or one whose resolution would leave it.
    static constexpr int kOutside = EXDEV;

    // A descriptor of name opened with flags (open(2)'s, O_CLOEXEC added), or -1 with
    // errno set; kOutside when it is not beneath a folder.
    int Open(const char* name, int flags, mode_t mode = 0666) const;
    // Whether name is beneath a folder: the file itself when it is there, else its folder.
    bool Holds(const char* name) const;
    // remove(3) and rename(2) beneath the folders: 0, or the error number.
    int Remove(const char* name) const;
    int Rename(const char* from, const char* to) const;

    // Tests: runs after a name is mapped to its folder and before the kernel opens it.
    void SetBeforeOpen(std::function<void()> hook) { beforeOpen_ = std::move(hook); }
    // Tests: the walk part by part, as on a kernel without openat2.
    void SetWalkOnly(bool on) { walkOnly_ = on; }

private:
    struct Folder {
        std::string real;  // its real path, without a "/" at the end but for "/"
        int fd = -1;
    };
    // The folder that holds name's folder, and name's path relative to it.
    const Folder* Map(const char* name, std::string& relative) const;
    int OpenBeneath(const Folder& folder, const std::string& relative, int flags, mode_t mode) const;
    // The descriptor of name's folder opened beneath, and name's last part.
    int OpenParent(const char* name, std::string& leaf) const;

    std::vector<Folder> folders_;
    std::function<void()> beforeOpen_;
    bool walkOnly_ = false;
};

}  // namespace korvel
