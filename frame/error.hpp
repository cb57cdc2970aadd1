// Errors the error screen shows: a number from the user's manual, the file involved and the
// device. Platform failures are mapped onto these numbers.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/platform_error.hpp"

namespace qdn {

namespace errors {
inline constexpr int overflow = 6;
inline constexpr int outOfMemory = 7;
inline constexpr int divisionByZero = 11;
inline constexpr int outOfStringSpace = 14;
inline constexpr int deviceTimeout = 24;
inline constexpr int deviceFault = 25;
inline constexpr int outOfPaper = 27;
inline constexpr int fileNotFound = 53;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int deviceUnavailable = 68;
inline constexpr int writeProtected = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
// Outside the message table: the screen shows the number, and the file when there is one.
inline constexpr int pathFileAccess = 75;
inline constexpr int pathNotFound = 76;
inline constexpr int unknown = 99;
}  // namespace errors

class ProgramError : public std::runtime_error {
 public:
  ProgramError(int number, std::string fileName = {}, std::string device = {});
  int number() const { return number_; }
  const std::string& fileName() const { return fileName_; }
  const std::string& device() const { return device_; }

 private:
  int number_;
  std::string fileName_;
  std::string device_;
};

int errorNumberOf(platform::Failure failure);
ProgramError toProgramError(const platform::PlatformError& error);

// The message the error screen writes after the numbers: for a number outside the table, the
// file alone when one is named, else "".
std::string errorMessage(int number, const std::string& fileName);

}  // namespace qdn
