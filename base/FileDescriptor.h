#pragma once
// An open file descriptor that closes itself, so a throw between open and close
// leaks nothing.
#include <unistd.h>

namespace korvel {

class FileDescriptor {
public:
    // Takes fd as it comes from open(); a negative one (a failed open) owns nothing.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor back, for a close whose result matters.
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

}  // namespace korvel
