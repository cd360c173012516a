#pragma once
// The player's state file: the window's outer bounds when it was last closed,
// 16 bytes: top, left, width, height as 32-bit little-endian integers.
#include <string>

#include "base/FileName.h"
#include "runtime/Window.h"
#include "runtime/WindowFit.h"

namespace korvel {

// state.stat in StateFolderFor(programDir). Reading and writing both use this place.
// programDir is a host name.
SystemPath StateFilePath(const std::string& programDir);

// Reads top, left, width and height and gives the window those bounds fitted on the
// screen's available area (FitOnScreen): a damaged file must not make a window larger
// than the screen or one off every screen. Throws std::runtime_error naming the file
// when it is no regular file, cannot be opened for reading and writing or read, or
// holds fewer than 16 bytes; the window is then left as it was. Bytes after the
// first 16 are not read.
void ApplyStateFile(const SystemPath& path, Window& window);

// Replaces the file whole (base/AtomicFile), creating the folder when needed; a failed
// or interrupted write leaves the earlier file as it was. Throws std::runtime_error
// naming the file (never a temporary one) on failure.
void WriteStateFile(const SystemPath& path, const WindowBounds& bounds);

}  // namespace korvel
