// What a checker of the store needs to know of a file without ever changing it: what stands at a
// name (kind, size, owner, modes, age), whether a directory may be written, whether a process
// still runs; a file opened for reading only, so that looking at a file never creates it; and
// the few plain file operations a careful repair is made of (a copy beside it, a cut, a
// removal).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/descriptor.hpp"

namespace qdn::platform {

struct FileFacts {
  bool exists = false;
  bool regular = false;
  bool directory = false;
  bool symlink = false;  // the name itself is a symlink (the rest describes its target)
  std::uintmax_t size = 0;
  unsigned mode = 0;  // permission bits
  uid_t owner = 0;
  long long modified = 0;  // seconds since the epoch
};

// The facts of path, a symlink followed; exists false when nothing is there.
FileFacts fileFacts(const std::string& path);
// Whether this process may create files in the directory (an empty name: the current one).
bool isWritableDirectory(const std::string& directory);
// Whether this process may write the file at path.
bool isWritableFile(const std::string& path);
// Whether path is a file this process may execute.
bool isExecutableFile(const std::string& path);
// Whether a process of that id runs (of any user).
bool processRuns(long pid);
// The user this process acts as.
uid_t currentUser();
// Seconds since the epoch, now.
long long secondsNow();

// A regular file opened for reading only. Throws PlatformError naming the file.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  std::uintmax_t size() const;
  // length bytes from offset, fewer at the end of the file.
  std::string readAt(std::uintmax_t offset, std::size_t length) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Descriptor fd_;
};

// A copy of from as a new file to (refused when to exists), made durable. Throws PlatformError.
void copyToNewFile(const std::string& from, const std::string& to);
// Cuts the file to length bytes and makes it durable. Throws PlatformError.
void cutFile(const std::string& path, std::uintmax_t length);

}  // namespace qdn::platform
