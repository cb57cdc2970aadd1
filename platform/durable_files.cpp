// POSIX calls with their errno turned into PlatformError. A directory is opened read-only for
// its fsync, which Linux allows and which makes its entries durable.
#include "platform/durable_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>

#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

[[noreturn]] void fail(const std::string& path) {
  const int error = errno;
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

std::string folderName(const std::string& folder) { return folder.empty() ? "." : folder; }

}  // namespace

void syncDirectory(const std::string& directory) {
  const std::string where = folderName(directory);
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(where);
  int result = 0;
  while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  const int error = errno;
  ::close(fd);
  // A file system that cannot sync a directory (some network mounts) says EINVAL: its names
  // are as durable as it makes them.
  if (result != 0 && error != EINVAL) {
    errno = error;
    fail(where);
  }
}

bool removeFileIfPresent(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  fail(path);
}

void makeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return;
  fail(path);
}

void cutFileTo(const std::string& path, off_t size) {
  if (::truncate(path.c_str(), size) != 0) fail(path);
}

std::vector<std::string> namesInFolder(const std::string& folder) {
  const std::string where = folderName(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(where.c_str()), ::closedir);
  if (!dir) {
    if (errno == ENOENT) return {};
    fail(where);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

std::string absolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  char here[4096];
  if (::getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

namespace {

std::string hostTag() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  std::string tag;
  for (const char* c = name; *c != '\0' && *c != '.' && tag.size() < 32; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) tag += *c;
  return tag.empty() ? "HOST" : tag;
}

}  // namespace

// The host's name is read once; the process id each time, as a forked child has its own.
std::string processTag() {
  static const std::string host = hostTag();
  return host + "-" + std::to_string(::getpid());
}

}  // namespace qdn::platform
