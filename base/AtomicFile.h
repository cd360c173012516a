#pragma once
// Replacing a file whole. The new bytes go to a temporary file beside the target,
// made for this one write (so two writers of one name never share it), are flushed to
// the disk, renamed over the target, and the rename is flushed too: a crash, a power
// cut or a second writer leaves the old file or the new one, never a torn or empty one.
//
// The temporary name is the target's name, ".korvel-", the writer's process id, "-",
// a random number in hexadecimal and ".tmp". A writer that was killed leaves its file;
// the next write of the same target removes those whose process is gone, and any that
// is ten minutes old.
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/FileName.h"
#include "base/ProgramError.h"

namespace korvel {

// The message is CannotWrite's "... NAME: REASON", NAME the target's host name (never
// the temporary one), REASON the system's message, which reason() gives alone.
class FileWriteError : public ProgramError {
public:
    FileWriteError(const SystemPath& target, int error);
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Replaces (or creates) the file at path with bytes. Its folder must be there. A new
// file gets mode 0644 less the umask; a replaced one keeps its mode. Throws
// FileWriteError, leaving the file as it was and no temporary file behind.
void ReplaceFile(const SystemPath& path, std::string_view bytes);

}  // namespace korvel
