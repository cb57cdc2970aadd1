// The lock is F_OFD_SETLKW for the writer (a looker holds its shared lock for a moment only)
// and F_OFD_SETLK for a looker, which must never wait on a live writer; a watcher only asks
// (F_OFD_GETLK), which costs no open.
#include "platform/locked_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

// 0, or the errno of the refusal.
int lockWhole(int fd, short type, int command) {
  // The zeroed start and length mean from the first byte to whatever end the file grows to, so a
  // lock taken on an empty file covers bytes written later. The OFD commands also require l_pid to
  // be 0.
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, command, &request) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

// The source is left at -1, so its destructor closes nothing and the lock lives on in the new
// object.
LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

LockedFile LockedFile::create(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) fail(path, errno);
  // From here the object owns the descriptor, so a throw or an early return closes it.
  LockedFile file(fd, path);
  // The name is visible before the lock is taken, so a looker may hold its shared lock just now;
  // this waits for it. On failure the name is removed, or the unlocked file would look like one
  // whose writer is gone.
  if (int error = lockWhole(fd, F_WRLCK, F_OFD_SETLKW); error != 0) {
    file.close();
    ::unlink(path.c_str());
    throw PlatformError(Failure::notReady, path, {}, error);
  }
  return file;
}

LockedFile LockedFile::openIfUnlocked(const std::string& path) {
  // O_NOFOLLOW turns a symlink into ELOOP, and O_NONBLOCK keeps a FIFO from blocking the open
  // until fstat can rule it out.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return {};  // gone, or a symlink: not a journal
    fail(path, errno);
  }
  LockedFile file(fd, path);
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(path, errno);
  if (!S_ISREG(status.st_mode)) return {};
  const int error = lockWhole(fd, F_RDLCK, F_OFD_SETLK);
  if (error == EAGAIN || error == EACCES) return {};
  if (error != 0) throw PlatformError(Failure::notReady, path, {}, error);
  return file;
}

LockedFile LockedFile::openToWatch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return {};
    fail(path, errno);
  }
  LockedFile file(fd, path);
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(path, errno);
  if (!S_ISREG(status.st_mode)) return {};
  return file;
}

// pwrite leaves the file position alone, so a later write() goes on where the last one ended.
// After a short write the rest follows: of 10 bytes at 100, if 4 are taken, 6 go to 104.
void LockedFile::writeAt(long long offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(path_, errno);
    }
    if (written == 0) fail(path_, ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
}

void LockedFile::syncData() {
  while (::fdatasync(fd_) != 0)
    if (errno != EINTR) fail(path_, errno);
}

// Asks whether a shared lock could be placed; the kernel sets F_UNLCK if so, else describes the
// lock in the way. Lookers' shared locks don't conflict, nor does a lock held through this same
// open file.
bool LockedFile::heldByWriter() const {
  struct flock request {};
  request.l_type = F_RDLCK;
  request.l_whence = SEEK_SET;
  while (::fcntl(fd_, F_OFD_GETLK, &request) != 0)
    if (errno != EINTR) fail(path_, errno);
  return request.l_type != F_UNLCK;
}

unsigned long long LockedFile::inode() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) fail(path_, errno);
  return status.st_ino;
}

void LockedFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(path_, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Reads whole blocks and cuts at the end: with cap 5000 and a longer file, two full reads give
// 8192 bytes, cut to 5000.
std::string LockedFile::readAll(std::size_t cap) const {
  std::string bytes;
  char buffer[4096];
  off_t offset = 0;
  while (bytes.size() < cap) {
    const ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(path_, errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  if (bytes.size() > cap) bytes.resize(cap);
  return bytes;
}

bool LockedFile::linked() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) fail(path_, errno);
  return status.st_nlink > 0;
}

// Resetting to -1 makes a second close, such as the destructor's, do nothing.
void LockedFile::close() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace qdn::platform
