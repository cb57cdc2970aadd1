// Line files on POSIX. Reading takes the whole (small) file at once; writing goes to a new file
// beside the target that is flushed to the disk and then renamed over it, so a crash leaves
// either the old file or the new one, never half of one. What a crash leaves of the new one
// (NAME.tmpPID-N) the next save of the same file removes, once nobody can still be writing it.
#include "platform/line_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>

#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

constexpr char endOfFileMark = 26;

[[noreturn]] void fail(const std::string& path, int error) {
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

// A FIFO or a device in place of the file is refused, and so is a file past the cap.
std::string readWhole(const std::string& path) { return readWholeFile(path); }

bool writeAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string temporaryPrefix(const std::string& path) { return path + ".tmp"; }

// The whole-file lock a writer holds on its temporary file until the file has its name: it
// shows a save in progress to a station whose process numbers are not the writer's.
flock wholeFile(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

// A fresh file beside path (O_EXCL, so two writers never share one), locked; its name in
// tempPath. A name left by a crashed writer is passed over.
int createTemporary(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      flock lock = wholeFile(F_WRLCK);
      ::fcntl(fd, F_OFD_SETLK, &lock);  // without locks (some shares) the process test remains
    }
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The process number in the name of a temporary file of an earlier save ("PID-N" after the
// prefix, digits only); 0 for any other name.
pid_t writerOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  if (name.find_first_not_of("0123456789", dash + 1) != std::string_view::npos) return 0;
  pid_t pid = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  if (error != std::errc{} || end != name.data() + dash) return 0;
  return pid;
}

// A leftover may go only when its writer is surely gone: no such process here (a live one,
// whoever it is, or one we may not ask about, keeps it), and no lock on it, which a writer on
// another station would hold. Only a regular file is taken, never what a link points to.
bool isStale(int directory, const char* name, pid_t writer) {
  if (writer <= 0 || ::kill(writer, 0) == 0 || errno != ESRCH) return false;
  int fd = ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  flock lock = wholeFile(F_RDLCK);
  bool stale = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
               ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
  ::close(fd);
  return stale;
}

// Removes what interrupted saves of path left in its directory. Nothing here may fail the save
// that has just succeeded: a leftover that cannot be removed stays for the next one.
void removeLeftovers(const std::string& path) {
  const std::string prefix = temporaryPrefix(path).substr(path.rfind('/') + 1);
  int directory = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  DIR* entries = ::fdopendir(directory);
  if (entries == nullptr) {
    ::close(directory);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (isStale(directory, entry->d_name, writerOf(entry->d_name, prefix)))
      ::unlinkat(directory, entry->d_name, 0);  // a name only: unlink follows no link
  }
  ::closedir(entries);
}

// The rename itself reaches the disk only when the directory is flushed; failing that is no
// reason to call the write failed, the file is in place.
void flushDirectory(const std::string& path) {
  int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

LineItemReader openLineFile(const std::string& path) {
  return LineItemReader(readWhole(path), path);
}

std::vector<std::string> splitLines(std::string_view content) {
  content = content.substr(0, content.find(endOfFileMark));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = std::min(content.find_first_of("\r\n", start), content.size());
    lines.emplace_back(content.substr(start, end - start));
    start = end + 1;
    if (end < content.size() && content[end] == '\r' && start < content.size() &&
        content[start] == '\n')
      ++start;
  }
  return lines;
}

std::vector<std::string> readLines(const std::string& path) {
  return splitLines(readWhole(path));
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  std::string tempPath;
  int fd = createTemporary(path, tempPath);
  if (fd < 0) {
    int error = errno;  // a missing file is created, so a missing name is a missing directory
    if (error == ENOENT) throw PlatformError(Failure::pathNotFound, path, {}, error);
    fail(path, error);
  }
  // Renamed while still open, so that its lock covers it until it has its name.
  bool written = writeAllTo(fd, content) && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(tempPath.c_str());
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) fail(path, error);
  flushDirectory(path);
  removeLeftovers(path);
}

}  // namespace qdn::platform
