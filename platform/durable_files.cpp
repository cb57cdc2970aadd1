// POSIX calls with their errno turned into PlatformError. A directory is opened read-only for
// its fsync, which Linux allows and which makes its entries durable.
#include "platform/durable_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

[[noreturn]] void fail(const std::string& path) {
  const int error = errno;
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

std::string folderName(const std::string& folder) { return folder.empty() ? "." : folder; }

void syncFolderDescriptor(int fd, const std::string& where) {
  int result = 0;
  while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  // A file system that cannot sync a directory (some network mounts) says EINVAL: its names
  // are as durable as it makes them.
  if (result != 0 && errno != EINVAL) fail(where);
}

// What a process made once and a forked child must make again (its own descriptors, its own
// id): the child handler counts forks, and a cache made in an earlier count is stale. The lock
// is held across fork, so no child starts with it taken.
std::mutex keptLock;
std::atomic<unsigned> forks{0};

void registerForkHandlers() {
  static const int registered = ::pthread_atfork([] { keptLock.lock(); }, [] { keptLock.unlock(); },
                                                 [] {
                                                   keptLock.unlock();
                                                   ++forks;
                                                 });
  (void)registered;
}

// The kept folders of this process, by name; each descriptor open for reading its entries.
constexpr std::size_t keptAtMost = 8;
struct KeptFolders {
  unsigned madeAt = 0;
  std::map<std::string, int> descriptors;
};

void closeAll(std::map<std::string, int>& descriptors) {
  for (const auto& [name, fd] : descriptors) ::close(fd);
  descriptors.clear();
}

KeptFolders& keptFolders() {
  registerForkHandlers();
  static KeptFolders kept;
  if (kept.madeAt != forks) {
    // The parent's descriptors: its files, whose offsets a listing here would move.
    closeAll(kept.descriptors);
    kept.madeAt = forks;
  }
  return kept;
}

// The kept descriptor, opened now when there is none; -1 when the folder is missing. A
// relative name is kept by the folder it names now, as the process may change its directory.
int keptDescriptor(const std::string& where, bool reopen) {
  auto& descriptors = keptFolders().descriptors;
  const std::string key = absolutePath(where);
  auto found = descriptors.find(key);
  if (found != descriptors.end()) {
    if (!reopen) return found->second;
    ::close(found->second);
    descriptors.erase(found);
  }
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return -1;
    fail(where);
  }
  // A program keeps one or two; a process that goes through many stores (the tests) lets the
  // old ones go rather than hold a descriptor for each.
  if (descriptors.size() >= keptAtMost) closeAll(descriptors);
  descriptors.emplace(key, fd);
  return fd;
}

// The entries from the start; false when the folder was removed since it was opened (Linux
// refuses to read a removed directory with ENOENT, where readdir(3) would say "no more").
bool readEntries(int fd, const std::string& where, std::vector<FolderEntry>& names) {
  names.clear();
  if (::lseek(fd, 0, SEEK_SET) != 0) fail(where);
  alignas(dirent64) char buffer[16384];
  for (;;) {
    const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOENT) return false;
      fail(where);
    }
    for (ssize_t at = 0; at < got;) {
      dirent64 entry;
      std::memcpy(&entry, buffer + at, offsetof(dirent64, d_name));
      const char* name = buffer + at + offsetof(dirent64, d_name);
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        names.push_back({name, entry.d_ino});
      at += entry.d_reclen;
    }
  }
}

}  // namespace

std::vector<FolderEntry> entriesInKeptFolder(const std::string& folder) {
  const std::string where = folderName(folder);
  std::lock_guard<std::mutex> hold(keptLock);
  std::vector<FolderEntry> names;
  for (bool reopen : {false, true}) {
    const int fd = keptDescriptor(where, reopen);
    if (fd < 0) return {};
    if (readEntries(fd, where, names)) return names;
  }
  return {};  // removed again at once: as missing
}

std::vector<std::string> namesInKeptFolder(const std::string& folder) {
  std::vector<std::string> names;
  for (FolderEntry& entry : entriesInKeptFolder(folder)) names.push_back(std::move(entry.name));
  return names;
}

void syncKeptFolder(const std::string& folder) {
  const std::string where = folderName(folder);
  std::lock_guard<std::mutex> hold(keptLock);
  const int fd = keptDescriptor(where, false);
  if (fd < 0) fail(where);
  syncFolderDescriptor(fd, where);
}

void syncDirectory(const std::string& directory) {
  const std::string where = folderName(directory);
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(where);
  try {
    syncFolderDescriptor(fd, where);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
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

// The host's name is read once; the process id once a process, as a forked child has its own.
std::string processTag() {
  static const std::string host = hostTag();
  registerForkHandlers();
  static unsigned madeAt = 0;
  static std::string tag;
  std::lock_guard<std::mutex> hold(keptLock);
  if (tag.empty() || madeAt != forks) {
    tag = host + "-" + std::to_string(::getpid());
    madeAt = forks;
  }
  return tag;
}

}  // namespace qdn::platform
