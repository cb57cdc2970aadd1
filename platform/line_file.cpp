// Line files on POSIX. Reading takes the whole (small) file at once; writing goes to a new file
// beside the target that is flushed to the disk and then renamed over it, so a crash leaves
// either the old file or the new one, never half of one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/file_checks.hpp"
#include "platform/line_file.hpp"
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

// A fresh file beside path (O_EXCL, so two writers never share one); its name in tempPath.
// A name left by a crashed writer is passed over.
int createTemporary(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
  bool written = writeAllTo(fd, content) && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath.c_str());
    fail(path, error);
  }
  flushDirectory(path);
}

}  // namespace qdn::platform
