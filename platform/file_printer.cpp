// The file sink: every job is appended to one file. The file is opened at the first byte of a
// job and closed at its end, so another program may move or read it between two reports. It
// may lie in a directory others write, so it is opened by the rule of openOwnFile: a symlink or
// another user's file in its place is replaced, never written through; a character device such
// as /dev/null is written as it is.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"
#include "platform/printer.hpp"
#include "platform/write_all.hpp"

namespace qdn::platform {

namespace {

// The file is opened blocking, so a write never waits for room and this never runs out.
constexpr std::chrono::seconds patience{30};

class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string deviceName() const override { return path_; }

 protected:
  void send(std::string_view bytes) override {
    if (fd_ < 0) open();
    if (int error = writeAll(fd_, bytes, patience); error != 0) {
      ::close(std::exchange(fd_, -1));
      fail(failureFromErrno(error), error);
    }
  }

  void finishJob() override {
    if (fd_ < 0) return;
    // A file system may report a failed write only now (a full disk on a network share).
    if (::close(std::exchange(fd_, -1)) != 0) fail(failureFromErrno(errno), errno);
  }

 private:
  void open() {
    try {
      fd_ = openOwnFile(path_, O_WRONLY | O_APPEND, ::geteuid(), true);
    } catch (const PlatformError& error) {
      // The file is created when missing: a missing name is a directory.
      int code = error.osError();
      fail(code == ENOENT ? Failure::pathNotFound : error.failure(), code);
    }
  }

  [[noreturn]] void fail(Failure failure, int error) const {
    throw PlatformError(failure, path_, path_, error);
  }

  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<Printer> makeFilePrinter(const std::string& path) {
  return std::make_unique<FilePrinter>(path);
}

}  // namespace qdn::platform
