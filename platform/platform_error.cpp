/*
 * Composes the message of a PlatformError and sorts errno values into failure kinds. The
 * constructor builds the what() text once and keeps the parts for the accessors.
 */
#include "platform/platform_error.hpp"

#include <cerrno>
#include <cstring>

namespace qdn::platform {

namespace {

// Why, for the failures the operating system has no word for.
const char* reasonOf(Failure failure) {
  switch (failure) {
    case Failure::notRegularFile: return "not a regular file";
    case Failure::tooLarge: return "too large for a file read whole";
    case Failure::foreignOwner: return "owned by another user; not used";
    case Failure::writableByOthers: return "writable by other users; not used";
    default: return nullptr;
  }
}

std::string describe(Failure failure, const std::string& fileName, const std::string& device,
                     int osError) {
  std::string text = device.empty() ? fileName : device;
  // The fixed reason wins over the errno text; with neither, the message is the bare name.
  if (const char* reason = reasonOf(failure)) text += std::string(": ") + reason;
  else if (osError != 0) text += std::string(": ") + std::strerror(osError);
  return text;
}

}  // namespace

// The base class is initialised first, so describe reads both strings before they are moved into
// the members.
PlatformError::PlatformError(Failure failure, std::string fileName, std::string device,
                             int osError)
    : std::runtime_error(describe(failure, fileName, device, osError)),
      failure_(failure),
      fileName_(std::move(fileName)),
      device_(std::move(device)),
      osError_(osError) {}

Failure failureFromErrno(int error) {
  switch (error) {
    // A missing directory on the way gives ENOENT too, so a caller creating a file remaps it, as
    // the preview sink does.
    case ENOENT: return Failure::fileNotFound;
    case ENOTDIR: return Failure::pathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Failure::diskFull;
    case EROFS: return Failure::writeProtected;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return Failure::accessDenied;
    case EIO: return Failure::mediaError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return Failure::notReady;
    // Unlisted values, 0 included, end here.
    default: return Failure::other;
  }
}

}  // namespace qdn::platform
