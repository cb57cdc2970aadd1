// The checks every opener makes before it trusts what a name leads to. A file of the store, a
// settings file and a hand-over file must be a regular file: a FIFO or a device in its place
// would block the open or never end a read. A file read whole is refused past a cap, far above
// what the formats hold and far below memory. A file this program writes in a directory that
// others may write (the sort work file, the printer file) is never reached through a symlink
// and never one of another user. What decides where programs and printer commands come from
// (a settings file, a program, its directory) must be owned by the user or root and writable by
// nobody else. Every refusal is a PlatformError naming the file.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace qdn::platform {

// Bytes. The configuration, settings and hand-over files are a few KB.
inline constexpr std::size_t wholeFileCap = std::size_t{4} << 20;

// Opens path (flags as for open(2); O_CLOEXEC and O_NOCTTY added) without waiting on a FIFO or
// a device, and keeps it only when it is a regular file. The descriptor is the caller's, in
// blocking mode. Throws PlatformError(notRegularFile, path) or the failure of the open.
int openRegular(const std::string& path, int flags, mode_t mode = 0644);

// What is left to read of fd, the file path, refused with PlatformError(tooLarge, path) past
// cap: by its size first, then while reading, as a file may grow or report no size.
std::string readCapped(int fd, const std::string& path, std::size_t cap = wholeFileCap);
// openRegular and readCapped in one.
std::string readWholeFile(const std::string& path, std::size_t cap = wholeFileCap);

// A file of owner's own in a directory others may write: opened (flags O_RDWR or O_WRONLY,
// with O_APPEND if wanted) without following a symlink, and kept only when it is a regular file
// of owner with no other name. A symlink, another user's file, a FIFO or a socket in its place is
// unlinked and the file created anew, exclusively, so nothing planted is ever opened. A device
// is never unlinked: refused (notRegularFile), or with acceptDevice a character device is used
// as it is (a sink such as /dev/null; only root makes devices). Throws PlatformError naming
// path when it can be neither opened nor replaced.
int openOwnFile(const std::string& path, int flags, uid_t owner = ::geteuid(),
                bool acceptDevice = false);

// Which file a name led to, for an opener that goes by the name (a record file): the file made
// safe by openOwnFile and closed again, then once the opener has it, checked to be still there.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
};
FileIdentity prepareOwnFile(const std::string& path, uid_t owner = ::geteuid());
// Whether path, a symlink not followed, is the file of identity.
bool isStillAt(const FileIdentity& identity, const std::string& path);

// Strict modes: path (a symlink followed) and the directory that holds it are owned by owner or
// root and writable by nobody else. Throws PlatformError(foreignOwner or writableByOthers)
// naming the one that fails, or the failure of looking at it.
void checkTrusted(const std::string& path, uid_t owner = ::geteuid());
// The same for an open file (its directory by the name path).
void checkTrusted(int fd, const std::string& path, uid_t owner = ::geteuid());

}  // namespace qdn::platform
