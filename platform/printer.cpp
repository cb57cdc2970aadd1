// The printer's own part, the same for every sink: the automatic line break of the PC printer
// port, and the choice of a sink from a destination text.
#include "platform/printer.hpp"

#include <algorithm>
#include <stdexcept>

namespace qdn::platform {

namespace {

// The caller's look at the keyboard, for one call and forgotten after it however it ends.
class AskedMeanwhile {
 public:
  AskedMeanwhile(const std::function<bool()>*& hook, const std::function<bool()>& keepWaiting)
      : hook_(hook) {
    hook_ = &keepWaiting;
  }
  ~AskedMeanwhile() { hook_ = nullptr; }
  AskedMeanwhile(const AskedMeanwhile&) = delete;
  AskedMeanwhile& operator=(const AskedMeanwhile&) = delete;

 private:
  const std::function<bool()>*& hook_;
};

}  // namespace

// The port counted the bytes since the last CR or LF; a byte that would pass the width went to
// a new line first. Control bytes count like any other, as they did there. A run of bytes that
// ends before the width is passed on as it is, so a report's lines cost no copying.
void Printer::write(std::string_view bytes) {
  if (bytes.empty()) return;
  std::string out;         // what is sent when a line had to be broken
  std::size_t copied = 0;  // bytes before this are in out
  bool broken = false;
  std::size_t column = static_cast<std::size_t>(column_);
  const auto width = static_cast<std::size_t>(std::max(lineWidth_, 0));
  // The next CR and the next LF, each looked for again only once the run has passed it, so
  // every byte is looked at twice at most.
  auto next = [&bytes](char c, std::size_t from) {
    std::size_t at = bytes.find(c, from);
    return at == std::string_view::npos ? bytes.size() : at;
  };
  std::size_t nextReturn = next('\r', 0), nextFeed = next('\n', 0);
  for (std::size_t start = 0; start < bytes.size();) {
    if (nextReturn < start) nextReturn = next('\r', start);
    if (nextFeed < start) nextFeed = next('\n', start);
    std::size_t end = std::min(nextReturn, nextFeed);
    // The bytes start..end hold no line end: break them where they pass the width.
    while (width > 0 && column + (end - start) > width) {
      std::size_t room = column < width ? width - column : 0;
      out.append(bytes.substr(copied, start + room - copied)).append("\r\n");
      copied = start += room;
      broken = true;
      column = 0;
    }
    column += end - start;
    if (end < bytes.size()) column = 0;
    start = end + 1;
  }
  std::string_view sent = broken ? std::string_view(out.append(bytes.substr(copied))) : bytes;
  if (tap_) tap_(sent);
  send(sent);
  column_ = static_cast<int>(column);
}

void Printer::write(std::string_view bytes, const std::function<bool()>& keepWaiting) {
  AskedMeanwhile asked(keepWaiting_, keepWaiting);
  write(bytes);
}

void Printer::endJob() {
  column_ = 0;
  finishJob();
}

void Printer::endJob(const std::function<bool()>& keepWaiting) {
  AskedMeanwhile asked(keepWaiting_, keepWaiting);
  endJob();
}

std::unique_ptr<Printer> makePrinter(const std::string& destination,
                                     const PreviewCalibration& calibration) {
  auto colon = destination.find(':');
  if (colon == std::string::npos || colon + 1 == destination.size())
    throw std::invalid_argument("printer destination \"" + destination + "\"");
  std::string kind = destination.substr(0, colon), target = destination.substr(colon + 1);
  if (kind == "file") return makeFilePrinter(target);
  if (kind == "device") return makeDevicePrinter(target);
  if (kind == "command") return makeSpoolPrinter(target);
  if (kind == "preview") return makePreviewPrinter({target, {}, {}, calibration});
  throw std::invalid_argument("printer destination \"" + destination + "\"");
}

}  // namespace qdn::platform
