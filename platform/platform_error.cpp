#include "platform/platform_error.hpp"

#include <cerrno>
#include <cstring>

namespace qdn::platform {

namespace {

std::string describe(Failure failure, const std::string& fileName, const std::string& device,
                     int osError) {
  std::string text = device.empty() ? fileName : device;
  if (osError != 0) text += std::string(": ") + std::strerror(osError);
  (void)failure;
  return text;
}

}  // namespace

PlatformError::PlatformError(Failure failure, std::string fileName, std::string device,
                             int osError)
    : std::runtime_error(describe(failure, fileName, device, osError)),
      failure_(failure),
      fileName_(std::move(fileName)),
      device_(std::move(device)),
      osError_(osError) {}

Failure failureFromErrno(int error) {
  switch (error) {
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
    default: return Failure::other;
  }
}

}  // namespace qdn::platform
