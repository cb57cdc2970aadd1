// Directory operations on POSIX. Names are compared the DOS way, without regard to case, so
// "*.LOG" finds 12-25-88.LOG and 12-25-88.log alike; the listing holds files, not directories.
#include "platform/directory.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

// Only a to z change, whatever the locale; bytes above 127 compare as they are.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), upper);
  return text;
}

bool isDirectory(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

FileStamp fileStamp(const std::string& path) {
  struct stat status {};
  // Any failure of stat gives the empty stamp, not only a missing file.
  if (::stat(path.c_str(), &status) != 0) return {};
  auto nanoseconds = [](const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino), static_cast<long long>(status.st_size),
          nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

bool fileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string executablePath() {
  std::string path(4096, '\0');
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path without an error, so a result that fills the buffer counts as
  // unknown.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string executableDirectory() {
  std::string path = executablePath();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so an unknown path yields the empty
  // prefix.
  return path.substr(0, path.rfind('/') + 1);
}

void deleteFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return;
  // Saved first, as building the exception may change errno.
  int error = errno;
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

// Backtracking over the last "*" seen: linear in practice for names of a few dozen characters.
bool matchesPattern(const std::string& name, const std::string& pattern) {
  std::size_t n = 0, p = 0;
  // resumeAt is where the name goes on after the run the last star covers. A mismatch lets that
  // star take one more character: AAB against *AB fails at the second A, goes back to n = 1 and p
  // = 1, and then matches.
  std::size_t starAt = std::string::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
      ++n;
      ++p;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, so anything left but stars fails: an empty name matches * but not ?.
  return p == pattern.size();
}

std::vector<std::string> listFiles(const std::string& directory, const std::string& pattern) {
  std::string where = directory.empty() ? "." : directory;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(where.c_str()), ::closedir);
  if (!dir) {
    int error = errno;
    // ENOENT means the directory itself is missing, hence pathNotFound.
    throw PlatformError(error == ENOENT ? Failure::pathNotFound : failureFromErrno(error), where,
                        {}, error);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || !matchesPattern(name, pattern)) continue;
    // A name whose stat fails, such as a dangling link, counts as no directory and stays listed.
    if (!isDirectory(where + "/" + name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = upperText(a), ub = upperText(b);
    // Names that differ only in case fall back to byte order, so the result does not depend on the
    // order readdir gives.
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

}  // namespace qdn::platform
