// An open file descriptor owned by one scope: closed when the scope is left, however it is left,
// unless it is handed on (release) or closed earlier to see the close's own error (close).
#pragma once

#include <unistd.h>

namespace qdn::platform {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // The descriptor, no longer closed here.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; false (errno kept) when the close failed.
  bool close() { return ::close(release()) == 0; }

 private:
  int fd_;
};

}  // namespace qdn::platform
