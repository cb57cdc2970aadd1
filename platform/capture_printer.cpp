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

void CapturePrinter::passOn(Printer& next) {
  next.setLineWidth(0);
  next_ = &next;
}

void CapturePrinter::send(std::string_view bytes) {
  if (!std::exchange(inJob_, true)) jobPapers_.push_back(paper());
  std::string_view kept = bytes;
  bool failing = failureKind_ >= 0 && bytes.size() > failAt_;
  if (failing)
    kept = bytes.substr(0, failAt_);
  else if (failureKind_ >= 0)
    failAt_ -= bytes.size();
  bytes_.append(kept);
  if (next_ != nullptr) next_->write(kept, [this] { return keepWaiting(); });
  if (failing) {
    auto failure = static_cast<Failure>(std::exchange(failureKind_, -1));
    throw PlatformError(failure, {}, deviceName());
  }
}

void CapturePrinter::finishJob() {
  ++jobs_;
  inJob_ = false;
  if (next_ == nullptr) return;
  next_->setPaper(paper());
  next_->endJob([this] { return keepWaiting(); });
}

}  // namespace qdn::platform
