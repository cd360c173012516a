#pragma once
// A folder of the process's own, in $TMPDIR (or /tmp), for what a confined process must
// still write besides its game (the file overlay's copies of a replay): made before the
// limits, so it can be named writable, and removed once the process has gone, by a
// small process forked for that alone before the limits, since the confined one may
// not remove anything in the folder that holds it.
#include "base/FileName.h"

namespace korvel::confine {

class PrivateFolder {
public:
    // Makes the folder (mode 0700) and the process that removes it; empty() when either
    // could not be had. Call it before any thread is started: the fork copies one.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const SystemPath& path() const { return path_; }
    bool empty() const { return path_.empty(); }

private:
    SystemPath path_;
    int lifeline_ = -1;  // the remover waits for this pipe to close
};

}  // namespace korvel::confine
