// The capture printer of the tests. A failure set with failAfter strikes once, part-way through
// the send that crosses the mark: the bytes before the mark are kept, as a printer would have
// printed them before it stopped. The mark counts bytes still to come, so clear() leaves it be.
#include <utility>

#include "platform/platform_error.hpp"
#include "platform/printer.hpp"

namespace qdn::platform {

void CapturePrinter::failAfter(std::size_t bytes, int failureKind) {
  failAt_ = bytes;
  failureKind_ = failureKind;
}

void CapturePrinter::send(std::string_view bytes) {
  if (failureKind_ < 0) {
    bytes_.append(bytes);
  } else if (bytes.size() <= failAt_) {
    bytes_.append(bytes);
    failAt_ -= bytes.size();
  } else {
    bytes_.append(bytes.substr(0, failAt_));
    auto failure = static_cast<Failure>(std::exchange(failureKind_, -1));
    throw PlatformError(failure, {}, deviceName());
  }
}

}  // namespace qdn::platform
