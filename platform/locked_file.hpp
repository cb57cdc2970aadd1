// A small file whose lock shows that its writer is alive: the writer creates it and locks it
// whole before writing a byte, and holds the lock for as long as it may write the file; the
// lock is an open-file-description lock (record_lock.hpp), so a writer that dies drops it.
// Anyone else opens the file only to look or to watch: a free lock and a name still linked
// mean a writer that is gone.
#pragma once

#include <string>
#include <string_view>

namespace qdn::platform {

class LockedFile {
 public:
  LockedFile() = default;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  ~LockedFile() { close(); }

  // A new file (never one that is there: O_EXCL), locked whole for writing. The mode is that of
  // record files (0644, the umask applies). Throws PlatformError naming path.
  static LockedFile create(const std::string& path);
  // An existing file opened for reading with a shared lock tried at once. Not open when the
  // file is missing, is no regular file (a symlink, a FIFO, a folder) or another open file
  // holds a write lock on it (a live writer). Throws PlatformError for any other failure.
  static LockedFile openIfUnlocked(const std::string& path);
  // An existing regular file opened for reading, without a lock, to ask heldByWriter later as
  // often as needed. Not open when missing or no regular file. Throws PlatformError otherwise.
  static LockedFile openToWatch(const std::string& path);

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Appends every byte; every byte at offset; fdatasync (the bytes and the length, not the
  // file's times). Throw PlatformError.
  void write(std::string_view bytes);
  void writeAt(long long offset, std::string_view bytes);
  void syncData();
  // The whole file from its start, at most cap bytes (more is cut). Throws PlatformError.
  std::string readAll(std::size_t cap) const;
  // The file still has a name: false once its writer (or anyone) has removed it.
  bool linked() const;
  // Another open file holds its write lock: its writer is alive.
  bool heldByWriter() const;
  // The file's inode number, as a listing of its folder gives it.
  unsigned long long inode() const;
  // Closing drops the lock.
  void close() noexcept;

 private:
  LockedFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_ = -1;
  std::string path_;
};

}  // namespace qdn::platform
