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

// Reads top, left, width and height and gives the window those bounds fitted on the
// screen's available area (FitOnScreen): a damaged file must not make a window larger
// than the screen or one off every screen. Throws std::runtime_error naming the file
// when it is no regular file, cannot be opened for reading and writing or read, or
// holds fewer than 16 bytes; the window is then left as it was. Bytes after the
// first 16 are not read.
void ApplyStateFile(const SystemPath& path, Shell& shell);

// Width and height at most the screen's (and at least 100 pixels, or the screen's
// size if smaller), then left and top moved the least distance that puts the whole
// window on the screen.
WindowBounds FitOnScreen(WindowBounds bounds, const WindowBounds& screen);

// Replaces the file whole (base/AtomicFile), creating the folder when needed; a failed
// or interrupted write leaves the earlier file as it was. Throws std::runtime_error
// naming the file (never a temporary one) on failure.
void WriteStateFile(const SystemPath& path, const WindowBounds& bounds);

}  // namespace korvel
