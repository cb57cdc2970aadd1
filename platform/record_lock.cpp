// Record locks through fcntl with F_OFD_SETLK and F_OFD_SETLKW. A range of records is the byte
// range (first - 1) x recordLength for (last - first + 1) x recordLength bytes; the whole file
// is length 0 from byte 0, which covers records appended while the lock is held.
#include "platform/record_lock.hpp"

#include <fcntl.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

struct ByteRange {
  off_t start;
  off_t length;
};

ByteRange byteRangeOf(LockRange range, int recordLength, const std::string& path) {
  if (range.whole) return {0, 0};
  if (range.first < 1 || range.last < range.first)
    throw std::out_of_range("records " + std::to_string(range.first) + " to " +
                            std::to_string(range.last) + " of " + path);
  return {static_cast<off_t>(range.first - 1) * recordLength,
          static_cast<off_t>(range.last - range.first + 1) * recordLength};
}

// An open file description owns the lock, so l_pid stays 0.
struct flock lockRequest(short type, ByteRange bytes) {
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = bytes.start;
  request.l_len = bytes.length;
  return request;
}

short typeOf(LockMode mode) {
  return static_cast<short>(mode == LockMode::shared ? F_RDLCK : F_WRLCK);
}

// A file system without locks, or any answer we do not expect, must stop the work: running on
// without the lock would lose the other stations' updates without a word.
[[noreturn]] void throwRefused(const RecordFile& file, int error) {
  throw PlatformError(Failure::notReady, file.path(), {}, error);
}

}  // namespace

RecordLock::RecordLock(RecordLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), start_(other.start_), length_(other.length_) {}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    start_ = other.start_;
    length_ = other.length_;
  }
  return *this;
}

RecordLock RecordLock::tryLock(RecordFile& file, LockRange range, LockMode mode) {
  ByteRange bytes = byteRangeOf(range, file.recordLength(), file.path());
  for (;;) {
    struct flock request = lockRequest(typeOf(mode), bytes);
    if (::fcntl(file.fd_, F_OFD_SETLK, &request) == 0)
      return RecordLock(file.fd_, bytes.start, bytes.length);
    if (errno == EAGAIN || errno == EACCES) return {};  // another open file holds it
    if (errno != EINTR) throwRefused(file, errno);
  }
}

RecordLock RecordLock::lock(RecordFile& file, LockRange range, LockMode mode) {
  ByteRange bytes = byteRangeOf(range, file.recordLength(), file.path());
  for (;;) {
    struct flock request = lockRequest(typeOf(mode), bytes);
    if (::fcntl(file.fd_, F_OFD_SETLKW, &request) == 0)
      return RecordLock(file.fd_, bytes.start, bytes.length);
    if (errno != EINTR) throwRefused(file, errno);
  }
}

RecordLock RecordLock::waitFor(RecordFile& file, LockRange range, LockMode mode,
                               const std::function<bool()>& keepWaiting) {
  for (;;) {
    if (RecordLock taken = tryLock(file, range, mode)) return taken;
    if (!keepWaiting()) return {};
  }
}

void RecordLock::release() noexcept {
  if (fd_ < 0) return;
  struct flock request = lockRequest(F_UNLCK, {start_, length_});
  // An unlock never conflicts; should it fail all the same, closing the file frees the range.
  ::fcntl(fd_, F_OFD_SETLK, &request);
  fd_ = -1;
}

}  // namespace qdn::platform
