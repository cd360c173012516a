#pragma once
// Whether a quest or save file opens in the sandbox. A file the player chose in the
// program (the open dialog, the command line) is trusted, and its folder counts as
// played from. A file handed over from elsewhere (the desktop, a drop onto the window)
// is trusted when its folder was played from before; from any other folder the player
// is asked, and a file they do not trust plays in the sandbox. --sandbox puts every
// file in the sandbox; --trust trusts every file without asking; given both, the
// sandbox wins.
#include <functional>
#include <optional>
#include <string>

#include "app/core/PlayedFolders.h"

namespace korvel {

// How a file to open reached the program.
enum class FileSource { Chosen, Handed };

// What the command line said about trust.
enum class TrustOption { Ask, Trust, Sandbox };
TrustOption TrustOptionOf(bool sandbox, bool trust);

enum class TrustVerdict { Trusted, Sandboxed, Ask };
// The rule alone; folder: the file's canonical folder, nothing when it cannot be
// resolved (a handed file then plays in the sandbox unasked); played: whether the
// list has it.
TrustVerdict JudgeFile(FileSource source, TrustOption option, const std::optional<std::string>& folder,
                       bool played);

class FileTrust {
public:
    FileTrust(PlayedFolders folders, TrustOption option) : folders_(std::move(folders)), option_(option) {}

    TrustOption option() const { return option_; }
    void setOption(TrustOption option) { option_ = option; }

    // Whether file (a host name; relative: from the current folder) opens in the
    // sandbox. trustAsked asks the player and says whether they trust the file; it is
    // called only when the rule wants an answer. A file opened trusted puts its folder
    // on the list; a list that cannot be written is reported on standard error and the
    // file opens as decided.
    bool Sandboxed(const std::string& file, FileSource source, const std::function<bool()>& trustAsked) const;

private:
    PlayedFolders folders_;
    TrustOption option_;
};

}  // namespace korvel
