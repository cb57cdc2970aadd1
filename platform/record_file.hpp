// Fixed-length record files: records numbered from 1, read and written whole. Opening a missing
// file creates it; a record read past the end is all blanks. Both sharing modes open the file
// for reading and writing: single-user is the DOS default, which enforces nothing on a machine
// of its own; deny-none lets other workstations read and write the same file at the same time.
// Neither takes a lock by itself; record_lock.hpp locks ranges of records.
#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>

namespace qdn::platform {

enum class Sharing { singleUser, denyNone };

// Bytes start .. start + length - 1 of a span of records.
struct ByteRun {
  std::size_t start = 0, length = 0;
};

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();

  // Closes what is open, then opens (creating) the file. Throws PlatformError.
  void open(const std::string& path, int recordLength, Sharing sharing);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Record n (1-based) as recordLength bytes; blanks past the end of the file. A short last
  // record (a file whose length is not a multiple) is padded with blanks.
  std::string read(int n) const;
  // The same bytes where they lie in memory: in the read-ahead window (fetched as read does),
  // or, without a read-ahead, in a buffer of one record. Valid until this file is read,
  // written or closed again.
  std::string_view view(int n) const;
  // Writes record n; data shorter than a record is blank-padded, longer is cut. Records between
  // the old end and n are written as blanks.
  void write(int n, std::string_view data);
  // Records first .. first + count - 1 in one read, blanks past the end; and whole records
  // written in one go from record first (bytes a multiple of the record length).
  std::string readRecords(int first, int count) const;
  void writeRecords(int first, std::string_view bytes);
  // Bytes at offset from the start of record first, the bytes around them untouched: for
  // writing back only what a change altered. Past the end of the file, whatever lies between
  // the old end and the bytes, and the rest of the record they end in, is written as blanks,
  // so the file still ends on a whole record.
  void writeBytes(int first, std::size_t offset, std::string_view bytes);
  // The same for several runs of bytes (of the records from first), each run one write, with
  // one look at the file's length for them all.
  void writeByteRuns(int first, std::string_view bytes, std::span<const ByteRun> runs);

  // For a scan in record order: each read past the window fetches this many records at once,
  // and later reads inside the window come from memory. Writes through this file drop the
  // window; closing ends the read-ahead. Off (0) by default: a file that another station
  // updates, such as a counter, must be read afresh each time.
  void setReadAhead(int records);

  // fdatasync: what was written, and the length, is on the disk before this returns (the
  // times of the file are left to the system). Throws PlatformError.
  void sync();

  // Whole records in the file (a short last record is not counted).
  int recordCount() const;

  int recordLength() const { return recordLength_; }
  const std::string& path() const { return path_; }
  Sharing sharing() const { return sharing_; }

 private:
  friend class RecordLock;  // locks act on the descriptor

  void writeAt(off_t offset, std::string_view bytes);
  // One run at byte at of the file, growing it as writeBytes says; end is the file's length,
  // kept up to date.
  void writeRun(off_t at, std::string_view bytes, off_t& end);
  std::string readAt(off_t offset, std::size_t length) const;
  // Fills bytes from offset; what lies past the end of the file is blanks.
  void readInto(off_t offset, std::string& bytes) const;
  off_t fileLength() const;
  // The window holding record n, fetched afresh when n lies outside it.
  void fetchWindowAt(int n) const;

  int fd_ = -1;
  int recordLength_ = 0;
  Sharing sharing_ = Sharing::singleUser;
  std::string path_;
  int readAhead_ = 0;
  mutable std::string window_;  // records windowFirst_ .. of the last read-ahead
  mutable int windowFirst_ = 0;
};

}  // namespace qdn::platform
