// The file-system steps an update that must survive a crash is made of: a directory's entries
// made durable (after a file is made or removed in it), a removal that may find the file
// gone already, a folder made on first use, a file cut back to a size, and the names a folder
// holds. Each throws PlatformError naming the file or folder, but where it says otherwise.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qdn::platform {

// fsync of the directory itself, so that names made or removed in it stay so after a
// power cut. "" is the current directory.
void syncDirectory(const std::string& directory);
// unlink(2); false when the file was not there.
bool removeFileIfPresent(const std::string& path);
// mkdir(2) with the usual mode (the umask applies); nothing when the folder is there already.
void makeFolder(const std::string& path);
// truncate(2): the file cut back (or grown with zeros) to size bytes.
void cutFileTo(const std::string& path, off_t size);
// The names in a folder (no "." and ".."), unsorted; none when the folder is missing.
std::vector<std::string> namesInFolder(const std::string& folder);
// The same two for a folder looked at on every update: its descriptor is kept open for the
// process (a forked child opens its own), so a listing is a rewind and a read of its entries
// and an fsync one call. A kept folder that was removed is opened again by its name; one
// renamed away while kept is not noticed.
std::vector<std::string> namesInKeptFolder(const std::string& folder);
// The same with each name's inode number, which tells a file made anew under an old name.
struct FolderEntry {
  std::string name;
  unsigned long long inode = 0;
};
std::vector<FolderEntry> entriesInKeptFolder(const std::string& folder);
void syncKeptFolder(const std::string& folder);
// path as it stands, when it starts with "/"; else from the current directory.
std::string absolutePath(const std::string& path);
// This machine's name and this process's id, "HOST-PID", letters and digits of the name only:
// a part of a file name that no other live process on the machines sharing a folder has.
// Made once a process (a forked child makes its own).
std::string processTag();

}  // namespace qdn::platform
