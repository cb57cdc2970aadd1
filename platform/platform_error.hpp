// The failures the platform reports. Every backend turns what the operating system says into
// one of these kinds; the frame maps a kind onto the error number the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace qdn::platform {

enum class Failure {
  fileNotFound,       // a file or program that was to be opened or started is missing
  diskFull,
  inputPastEnd,       // a line file ended before all its items were read
  deviceTimeout,      // the printer does not answer
  deviceFault,        // the printer (or its spooler) refused or failed the job
  outOfPaper,
  deviceUnavailable,  // the printer device or spool command does not exist
  writeProtected,
  notReady,
  mediaError,
  pathNotFound,       // a directory on the way to a file is missing
  accessDenied,       // the file exists but may not be opened as asked
  notRegularFile,     // a FIFO, a device or a directory where a file should be
  tooLarge,           // a file read whole is past the cap of file_checks.hpp
  foreignOwner,       // a file that decides what runs belongs to another user
  writableByOthers,   // ... or others may write it
  other,
};

class PlatformError : public std::runtime_error {
 public:
  PlatformError(Failure failure, std::string fileName, std::string device = {}, int osError = 0);

  Failure failure() const { return failure_; }
  // The file being opened, read or written, or the program that was to be started.
  const std::string& fileName() const { return fileName_; }
  // The device involved (a printer), empty for file errors.
  const std::string& device() const { return device_; }
  int osError() const { return osError_; }

 private:
  Failure failure_;
  std::string fileName_;
  std::string device_;
  int osError_;
};

// The failure kind of an errno value from a file operation.
Failure failureFromErrno(int error);

}  // namespace qdn::platform
