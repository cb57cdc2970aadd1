// The file checks on POSIX: a non-blocking open and fstat for the kind of file, the size and
// the owner; O_NOFOLLOW and O_EXCL for the files this program writes where others may write.
#include "platform/file_checks.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>

#include "platform/platform_error.hpp"
#include "platform/descriptor.hpp"

namespace qdn::platform {

namespace {

[[noreturn]] void fail(Failure failure, const std::string& path, int error = 0) {
  throw PlatformError(failure, path, {}, error);
}

[[noreturn]] void failFromErrno(const std::string& path, int error) {
  fail(failureFromErrno(error), path, error);
}

struct stat statusOf(int fd, const std::string& path) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) failFromErrno(path, errno);
  return status;
}

// The open was made not to wait; reads and writes of the file itself should.
void makeBlocking(int fd, const std::string& path) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) failFromErrno(path, errno);
}

std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_not_of('/');
  slash = slash == std::string::npos ? std::string::npos : path.rfind('/', slash);
  if (slash == std::string::npos) return ".";
  auto end = path.find_last_not_of('/', slash);
  return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

void checkModes(const struct stat& status, const std::string& path, uid_t owner) {
  if (status.st_uid != owner && status.st_uid != 0) fail(Failure::foreignOwner, path);
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) fail(Failure::writableByOthers, path);
}

void checkDirectoryOf(const std::string& path, uid_t owner) {
  std::string directory = directoryOf(path);
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) failFromErrno(directory, errno);
  checkModes(status, directory, owner);
}

// The file at path if it may be used as it is: a regular file of owner's own with no other
// name (a hard link could lead elsewhere), or with acceptDevice a character device (only root
// makes those). -1 when what is there is to be replaced: nothing, a symlink, another user's
// file, a FIFO or a socket. A device is never replaced, only refused.
int openIfOwn(const std::string& path, int flags, uid_t owner, bool acceptDevice) {
  Descriptor file(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    int error = errno;
    struct stat status {};
    bool seen = ::lstat(path.c_str(), &status) == 0;
    // ENXIO: a FIFO with no reader, or a socket; EACCES: often another user's file.
    bool special = error == ENXIO && seen && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
    bool foreign = (error == EACCES || error == EPERM) && seen && S_ISREG(status.st_mode) &&
                   status.st_uid != owner;
    if (error == ENOENT || error == ELOOP || special || foreign) return -1;
    failFromErrno(path, error);
  }
  struct stat status = statusOf(file.get(), path);
  bool device = S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode);
  if (device && !(acceptDevice && S_ISCHR(status.st_mode))) fail(Failure::notRegularFile, path);
  bool own = S_ISREG(status.st_mode) && status.st_uid == owner && status.st_nlink == 1;
  if (!own && !device) return -1;
  makeBlocking(file.get(), path);
  return file.release();
}

}  // namespace

int openRegular(const std::string& path, int flags, mode_t mode) {
  Descriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  if (file.get() < 0) failFromErrno(path, errno);
  if (!S_ISREG(statusOf(file.get(), path).st_mode)) fail(Failure::notRegularFile, path);
  makeBlocking(file.get(), path);
  return file.release();
}

std::string readCapped(int fd, const std::string& path, std::size_t cap) {
  if (static_cast<unsigned long long>(statusOf(fd, path).st_size) > cap)
    fail(Failure::tooLarge, path);
  std::string content;
  std::array<char, 16384> buffer{};
  for (;;) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failFromErrno(path, errno);
    if (got == 0) return content;
    if (content.size() + static_cast<std::size_t>(got) > cap) fail(Failure::tooLarge, path);
    content.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

std::string readWholeFile(const std::string& path, std::size_t cap) {
  Descriptor file(openRegular(path, O_RDONLY));
  return readCapped(file.get(), path, cap);
}

int openOwnFile(const std::string& path, int flags, uid_t owner, bool acceptDevice) {
  if (int fd = openIfOwn(path, flags, owner, acceptDevice); fd >= 0) return fd;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) failFromErrno(path, errno);
  int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                  0644);
  if (fd < 0) {
    int error = errno;  // EEXIST: planted again between the two, and refused
    fail(error == ENOENT ? Failure::pathNotFound : failureFromErrno(error), path, error);
  }
  return fd;
}

FileIdentity prepareOwnFile(const std::string& path, uid_t owner) {
  Descriptor file(openOwnFile(path, O_RDWR, owner));
  struct stat status = statusOf(file.get(), path);
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

bool isStillAt(const FileIdentity& identity, const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         static_cast<unsigned long long>(status.st_dev) == identity.device &&
         static_cast<unsigned long long>(status.st_ino) == identity.inode;
}

void checkTrusted(const std::string& path, uid_t owner) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) failFromErrno(path, errno);
  checkModes(status, path, owner);
  checkDirectoryOf(path, owner);
}

void checkTrusted(int fd, const std::string& path, uid_t owner) {
  checkModes(statusOf(fd, path), path, owner);
  checkDirectoryOf(path, owner);
}

}  // namespace qdn::platform
