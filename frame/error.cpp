/*
 * Platform failures become numbered errors here, and numbers become the text shown to the user.
 * toProgramError takes the number from errorNumberOf and carries the failure's file and device
 * along; the constructor then builds what() with the same errorMessage the error screen calls, so
 * both word an error alike. The functions keep no state between calls.
 */
#include "frame/error.hpp"

namespace qdn {

using platform::Failure;

// The base is initialised before the members, so errorMessage reads fileName while it still holds
// its text; the moves come after. Number 53 with file A.DAT makes what() "error 53 FILE NOT FOUND
// - A.DAT ", and number 75 without a file just "error 75".
ProgramError::ProgramError(int number, std::string fileName, std::string device)
    : std::runtime_error("error " + std::to_string(number) + errorMessage(number, fileName)),
      number_(number),
      fileName_(std::move(fileName)),
      device_(std::move(device)) {}

int errorNumberOf(Failure failure) {
  switch (failure) {
    case Failure::fileNotFound: return errors::fileNotFound;
    case Failure::diskFull: return errors::diskFull;
    case Failure::inputPastEnd: return errors::inputPastEnd;
    case Failure::tooLarge: return errors::outOfMemory;  // no such file would fit
    case Failure::deviceTimeout: return errors::deviceTimeout;
    case Failure::deviceFault: return errors::deviceFault;
    case Failure::outOfPaper: return errors::outOfPaper;
    case Failure::deviceUnavailable: return errors::deviceUnavailable;
    case Failure::writeProtected: return errors::writeProtected;
    case Failure::notReady: return errors::diskNotReady;
    case Failure::mediaError: return errors::diskMediaError;
    case Failure::pathNotFound: return errors::pathNotFound;
    case Failure::accessDenied:
    case Failure::notRegularFile:
    case Failure::foreignOwner:
    case Failure::writableByOthers: return errors::pathFileAccess;
    case Failure::other: return errors::unknown;
  }
  // Reached only by a value that matches no case above; it gets 99, as Failure::other does.
  return errors::unknown;
}

ProgramError toProgramError(const platform::PlatformError& error) {
  return ProgramError(errorNumberOf(error.failure()), error.fileName(), error.device());
}

std::string errorMessage(int number, const std::string& fileName) {
  switch (number) {
    case errors::overflow: return " OVERFLOW ";
    case errors::outOfMemory:
      return fileName.empty() ? " OUT OF MEMORY " : " OUT OF MEMORY - " + fileName + " ";
    case errors::divisionByZero: return " DIVISION BY ZERO ";
    case errors::outOfStringSpace: return " OUT OF STRING SPACE ";
    case errors::deviceTimeout: return " DEVICE TIMEOUT ";
    case errors::deviceFault: return " DEVICE FAULT ";
    case errors::outOfPaper: return " OUT OF PAPER ";
    case errors::fileNotFound: return " FILE NOT FOUND - " + fileName + " ";
    case errors::diskFull: return " DISK FULL - " + fileName + " ";
    case errors::inputPastEnd: return " INPUT PAST END - " + fileName + " ";
    case errors::deviceUnavailable: return " DEVICE UNAVAILABLE ";
    case errors::writeProtected: return " DISK WRITE PROTECT ";
    case errors::diskNotReady: return " DISK NOT READY - " + fileName + " ";
    case errors::diskMediaError: return " DISK MEDIA ERROR - " + fileName + " ";
    default: break;
  }
  // Past the table, a failure of a file still names it.
  if (fileName.empty()) return "";
  // Number 99 with file A.DAT ends as " FILE - A.DAT "; without a file the return above has
  // already given "", which writeMessage takes as nothing to show.
  switch (number) {
    case errors::pathFileAccess: return " PATH/FILE ACCESS ERROR - " + fileName + " ";
    case errors::pathNotFound: return " PATH NOT FOUND - " + fileName + " ";
    default: return " FILE - " + fileName + " ";
  }
}

}  // namespace qdn
