// Record files on POSIX: one descriptor, whole records moved with pread and pwrite at
// (n - 1) x recordLength. The buffer of a read starts as blanks, so whatever the file does not
// hold (past its end, the missing tail of a short last record) reads as blanks.
#include "platform/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

// Opening with O_CREAT cannot miss the file itself, only a directory on the way to it.
Failure openFailure(int error) {
  return error == ENOENT ? Failure::pathNotFound : failureFromErrno(error);
}

off_t offsetOf(int n, int recordLength, const std::string& path) {
  if (n < 1) throw std::out_of_range("record " + std::to_string(n) + " of " + path);
  return static_cast<off_t>(n - 1) * recordLength;
}

}  // namespace

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      sharing_(other.sharing_),
      path_(std::move(other.path_)),
      readAhead_(std::exchange(other.readAhead_, 0)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    sharing_ = other.sharing_;
    path_ = std::move(other.path_);
    setReadAhead(std::exchange(other.readAhead_, 0));
  }
  return *this;
}

RecordFile::~RecordFile() { close(); }

void RecordFile::open(const std::string& path, int recordLength, Sharing sharing) {
  if (recordLength <= 0) throw std::invalid_argument("record length of " + path);
  close();
  // A FIFO or a device in place of the file is refused before it can block a read.
  try {
    fd_ = openRegular(path, O_RDWR | O_CREAT);
  } catch (const PlatformError& error) {
    if (error.osError() == 0) throw;
    throw PlatformError(openFailure(error.osError()), path, {}, error.osError());
  }
  recordLength_ = recordLength;
  sharing_ = sharing;
  path_ = path;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  setReadAhead(0);
}

void RecordFile::fetchWindowAt(int n) const {
  auto length = static_cast<std::size_t>(recordLength_);
  if (windowFirst_ == 0 || n < windowFirst_ ||
      static_cast<std::size_t>(n - windowFirst_ + 1) * length > window_.size()) {
    // Read over the last window in place: a scan reuses one buffer for all its windows.
    windowFirst_ = 0;  // no window while it is being read
    window_.resize(length * static_cast<std::size_t>(readAhead_));
    readInto(offsetOf(n, recordLength_, path_), window_);
    windowFirst_ = n;
  }
}

std::string RecordFile::read(int n) const {
  auto length = static_cast<std::size_t>(recordLength_);
  if (readAhead_ > 0) {
    fetchWindowAt(n);
    return window_.substr(static_cast<std::size_t>(n - windowFirst_) * length, length);
  }
  return readAt(offsetOf(n, recordLength_, path_), length);
}

std::string_view RecordFile::view(int n) const {
  auto length = static_cast<std::size_t>(recordLength_);
  if (readAhead_ > 0) {
    fetchWindowAt(n);
    return std::string_view(window_).substr(static_cast<std::size_t>(n - windowFirst_) * length,
                                            length);
  }
  window_ = readAt(offsetOf(n, recordLength_, path_), length);
  windowFirst_ = 0;  // no window to read from: the next read fetches again
  return window_;
}

std::string RecordFile::readRecords(int first, int count) const {
  auto length = static_cast<std::size_t>(recordLength_) * static_cast<std::size_t>(count);
  return readAt(offsetOf(first, recordLength_, path_), length);
}

std::string RecordFile::readAt(off_t offset, std::size_t length) const {
  std::string bytes(length, ' ');
  readInto(offset, bytes);
  return bytes;
}

void RecordFile::readInto(off_t offset, std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                          offset + static_cast<off_t>(done));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      throw PlatformError(failureFromErrno(error), path_, {}, error);
    }
    done += static_cast<std::size_t>(got);
  }
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(done), bytes.end(), ' ');  // past the end
}

void RecordFile::setReadAhead(int records) {
  readAhead_ = records > 0 ? records : 0;
  window_.clear();
  windowFirst_ = 0;
}

void RecordFile::writeRecords(int first, std::string_view bytes) {
  window_.clear();
  windowFirst_ = 0;
  writeAt(offsetOf(first, recordLength_, path_), bytes);
}

void RecordFile::writeBytes(int first, std::size_t offset, std::string_view bytes) {
  window_.clear();
  windowFirst_ = 0;
  if (bytes.empty()) return;
  off_t end = fileLength();
  writeRun(offsetOf(first, recordLength_, path_) + static_cast<off_t>(offset), bytes, end);
}

void RecordFile::writeByteRuns(int first, std::string_view bytes, std::span<const ByteRun> runs) {
  window_.clear();
  windowFirst_ = 0;
  if (runs.empty()) return;
  const off_t base = offsetOf(first, recordLength_, path_);
  off_t end = fileLength();
  for (const ByteRun& run : runs)
    if (run.length > 0)
      writeRun(base + static_cast<off_t>(run.start), bytes.substr(run.start, run.length), end);
}

void RecordFile::writeRun(off_t at, std::string_view bytes, off_t& end) {
  const off_t stop = at + static_cast<off_t>(bytes.size());
  if (stop <= end) return writeAt(at, bytes);
  // Growing the file: blanks before the bytes and after them to the end of their record.
  const off_t recordEnd = (stop + recordLength_ - 1) / recordLength_ * recordLength_;
  const off_t from = std::min(at, end);
  std::string grown(static_cast<std::size_t>(recordEnd - from), ' ');
  grown.replace(static_cast<std::size_t>(at - from), bytes.size(), bytes);
  writeAt(from, grown);
  end = recordEnd;
}

void RecordFile::write(int n, std::string_view data) {
  std::string record(data.substr(0, static_cast<std::size_t>(recordLength_)));
  record.resize(static_cast<std::size_t>(recordLength_), ' ');
  off_t offset = offsetOf(n, recordLength_, path_);
  window_.clear();
  windowFirst_ = 0;
  off_t end = fileLength();
  // Records skipped over by a write past the end are blank, as a read past the end is.
  if (offset > end) writeAt(end, std::string(static_cast<std::size_t>(offset - end), ' '));
  writeAt(offset, record);
}

void RecordFile::writeAt(off_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                           offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      int error = put < 0 ? errno : ENOSPC;  // nothing written and no reason: the disk is full
      throw PlatformError(failureFromErrno(error), path_, {}, error);
    }
    done += static_cast<std::size_t>(put);  // a short write is retried; a full disk says so
  }
}

off_t RecordFile::fileLength() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    int error = errno;
    throw PlatformError(failureFromErrno(error), path_, {}, error);
  }
  return status.st_size;
}

// Rounded down: a short last record (a write cut off by a crash) is no record that a walk
// over the file shows or changes; reading it by its number still gives what is there.
int RecordFile::recordCount() const {
  off_t length = recordLength_ > 0 ? recordLength_ : 1;
  return static_cast<int>(fileLength() / length);
}

void RecordFile::sync() {
  while (::fdatasync(fd_) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    throw PlatformError(failureFromErrno(error), path_, {}, error);
  }
}

}  // namespace qdn::platform
