/*
 * Answers questions about files and processes through POSIX calls, and does the few operations
 * that copy or cut a file. The queries report failure in their return value, while the reader, the
 * copy and the cut throw PlatformError with the errno of the failed call. The copy reads through
 * ReadOnlyFile, whose open goes through openRegular, as does that of the cut.
 */
#include "platform/file_facts.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

[[noreturn]] void fail(const std::string& path) {
  // Saved first, since building the exception may change errno.
  int error = errno;
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

}  // namespace

FileFacts fileFacts(const std::string& path) {
  FileFacts facts;
  struct stat link {};
  // Any lstat failure, not only a missing name, leaves exists false.
  if (::lstat(path.c_str(), &link) != 0) return facts;
  facts.exists = true;
  facts.symlink = S_ISLNK(link.st_mode);
  // Only a symlink needs the second look; a dangling one returns with exists and symlink set and
  // the rest at their defaults.
  struct stat info = link;
  if (facts.symlink && ::stat(path.c_str(), &info) != 0) return facts;  // a dangling link
  facts.regular = S_ISREG(info.st_mode);
  facts.directory = S_ISDIR(info.st_mode);
  facts.size = static_cast<std::uintmax_t>(info.st_size);
  facts.mode = info.st_mode & 07777;
  facts.owner = info.st_uid;
  facts.modified = static_cast<long long>(info.st_mtim.tv_sec);
  return facts;
}

bool isWritableDirectory(const std::string& directory) {
  std::string where = directory.empty() ? "." : directory;
  // Making an entry takes search permission as well as write.
  return ::access(where.c_str(), W_OK | X_OK) == 0;
}

bool isWritableFile(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool processRuns(long pid) {
  // Zero and negative ids would make kill address process groups.
  if (pid <= 0) return false;
  // Signal 0 delivers nothing and only probes; EPERM means the process exists but belongs to
  // another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

uid_t currentUser() { return ::geteuid(); }

long long secondsNow() { return static_cast<long long>(std::time(nullptr)); }

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : path_(path), fd_(openRegular(path, O_RDONLY)) {}

std::uintmax_t ReadOnlyFile::size() const {
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0) fail(path_);
  return static_cast<std::uintmax_t>(info.st_size);
}

std::string ReadOnlyFile::readAt(std::uintmax_t offset, std::size_t length) const {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  // pread may return less than asked, so the loop goes on until length or the end of the file.
  while (done < length) {
    ssize_t got =
        ::pread(fd_.get(), bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(path_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

void copyToNewFile(const std::string& from, const std::string& to) {
  ReadOnlyFile source(from);
  // Opened after the source, so an unreadable source leaves no new file behind.
  Descriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (target.get() < 0) fail(to);
  constexpr std::size_t piece = std::size_t{1} << 20;
  // A file of 2.5 MiB gives pieces of 1, 1 and 0.5 MiB, then an empty one at offset 3 MiB ends the
  // loop.
  for (std::uintmax_t offset = 0;; offset += piece) {
    std::string bytes = source.readAt(offset, piece);
    if (bytes.empty()) break;
    for (std::string_view rest = bytes; !rest.empty();) {
      ssize_t put = ::write(target.get(), rest.data(), rest.size());
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) fail(to);
      rest.remove_prefix(static_cast<std::size_t>(put));
    }
  }
  if (::fsync(target.get()) != 0 || !target.close()) fail(to);
}

void cutFile(const std::string& path, std::uintmax_t length) {
  Descriptor file(openRegular(path, O_WRONLY));
  if (::ftruncate(file.get(), static_cast<off_t>(length)) != 0 || ::fsync(file.get()) != 0 ||
      !file.close())
    fail(path);
}

}  // namespace qdn::platform
