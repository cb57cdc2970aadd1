// File-level operations: delete, exists, and the names in a directory matching a DOS-style
// pattern ("*.LOG", "12-??-88.INV"), compared without regard to case as DOS does.
#pragma once

#include <string>
#include <vector>

namespace qdn::platform {

bool fileExists(const std::string& path);

// The running program's own file, "" when the system cannot tell.
std::string executablePath();
// The directory of the running program as a prefix ending in "/"; "" (the current directory)
// when the system cannot tell.
std::string executableDirectory();

// What tells one state of a file from another: which file it is and when it last changed. Two
// equal stamps of one path mean nobody wrote it in between, as far as the file system's clock
// tells; a missing file has the empty stamp.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0, modified = 0, changed = 0;  // bytes; nanoseconds
  bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const std::string& path);
// Throws PlatformError(fileNotFound) when the file is not there.
void deleteFile(const std::string& path);
// The file names (without directory) in directory that match pattern, sorted by name.
// An empty directory means the current one. Throws PlatformError when it cannot be read.
std::vector<std::string> listFiles(const std::string& directory, const std::string& pattern);
// The DOS wildcard rule on one name: "*" any run, "?" any one character; case-insensitive.
bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace qdn::platform
