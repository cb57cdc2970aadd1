// Advisory locks on whole records of an open record file, so that stations sharing a data
// directory take turns at a read-modify-write. They are open-file-description locks: a lock
// belongs to the open file, not to the process, so two opens of one file conflict even inside
// one process, closing the file drops its locks, and a station that dies drops all of them.
// Advisory means they bind only code that takes them. Locks are taken in both sharing modes: on
// a machine of its own a lock costs one system call and never waits.
//
// Never wait for a key while holding a record lock: every other station that needs the range
// stops until the key is typed. Read, change, write, release; show and ask afterwards.
#pragma once

#include <sys/types.h>

#include <functional>

#include "platform/record_file.hpp"

namespace qdn::platform {

enum class LockMode { shared, exclusive };

// Records first .. last, numbered from 1, or the whole file (as far as it will ever grow).
struct LockRange {
  int first = 1;
  int last = 1;
  bool whole = false;  // the whole file; first and last do not count

  static constexpr LockRange record(int n) { return {n, n, false}; }
  static constexpr LockRange records(int first, int last) { return {first, last, false}; }
  static constexpr LockRange wholeFile() { return {1, 1, true}; }
};

// A lock held on a range of one open file, released when the guard ends, however the scope
// is left. An empty guard holds nothing (a try that was refused, a wait given up). The guard
// must end before its file is closed or reopened: closing drops the lock anyway, and a later
// release would reach whatever file took the descriptor's number. Guards of one open file do
// not nest: releasing one frees its bytes for that open file even where another still covers
// them.
class RecordLock {
 public:
  RecordLock() = default;
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  RecordLock(RecordLock&& other) noexcept;
  RecordLock& operator=(RecordLock&& other) noexcept;
  ~RecordLock() { release(); }

  // The lock at once if no other open file holds a conflicting one, else an empty guard.
  [[nodiscard]] static RecordLock tryLock(RecordFile& file, LockRange range, LockMode mode);
  // Waits as long as it takes: for the short read-modify-writes of counters and headers only,
  // where the station before holds the range for a few system calls.
  [[nodiscard]] static RecordLock lock(RecordFile& file, LockRange range, LockMode mode);
  // Tries, and between tries asks keepWaiting whether to go on; an empty guard once it answers
  // false. keepWaiting must pause (a keyboard poll, which waits a few milliseconds, does), or the
  // loop spins; it is the caller's look at the keyboard, so that a screen can show a notice and
  // let Esc abandon the wait. It runs while this lock is not held; it must not wait for a key
  // while the caller holds any other record lock.
  [[nodiscard]] static RecordLock waitFor(RecordFile& file, LockRange range, LockMode mode,
                                          const std::function<bool()>& keepWaiting);
  // Each of them throws PlatformError (notReady, naming the file) when the file system refuses
  // locks: a shared file is never worked on without its lock. A range with a record below 1, or
  // last before first, throws std::out_of_range.

  bool held() const { return fd_ >= 0; }
  explicit operator bool() const { return held(); }
  // Gives the range back; nothing for an empty guard. Never throws.
  void release() noexcept;

 private:
  RecordLock(int fd, off_t start, off_t length) : fd_(fd), start_(start), length_(length) {}

  int fd_ = -1;
  off_t start_ = 0;
  off_t length_ = 0;  // 0: to the end of the file and beyond
};

}  // namespace qdn::platform
