#pragma once
// The player's state file: the window's outer bounds when it was last closed,
// 16 bytes: top, left, width, height as 32-bit little-endian integers.
#include <string>

#include "base/FileName.h"
#include "runtime/Shell.h"

namespace korvel {

// The program's folder when it is writable (a copy run from its build or unpack
// folder), else $XDG_STATE_HOME/korvel/ (default ~/.local/state/korvel/) for an
// installed program. Reading and writing both use this place. programDir is a host
// name.
SystemPath StateFilePath(const std::string& programDir);

// Applies top, left, width and height to the window in that order, each before the
// next is read. Throws std::runtime_error naming the file when it cannot be opened
// for reading and writing, or at the first value that is missing (the values before
// it stay applied). Bytes after the first 16 are not read.
void ApplyStateFile(const SystemPath& path, Shell& shell);

// Replaces the file atomically (temporary file in the same folder, flushed to disk,
// then renamed over it), creating the folder when needed; a failed or interrupted
// write leaves the earlier file as it was. Throws std::runtime_error on failure.
void WriteStateFile(const SystemPath& path, const WindowBounds& bounds);

}  // namespace korvel
