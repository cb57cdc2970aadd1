// The printer's own part, the same for every sink: the automatic line break of the PC printer
// port, and the choice of a sink from a destination text.
#include "platform/printer.hpp"

#include <stdexcept>

namespace qdn::platform {

// The port counted the bytes since the last CR or LF; a byte that would pass the width went to
// a new line first. Control bytes count like any other, as they did there.
void Printer::write(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  int column = column_;
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      column = 0;
    } else {
      if (lineWidth_ > 0 && column >= lineWidth_) {
        out += "\r\n";
        column = 0;
      }
      ++column;
    }
    out += c;
  }
  if (out.empty()) return;
  send(out);
  column_ = column;
}

void Printer::endJob() {
  column_ = 0;
  finishJob();
}

std::unique_ptr<Printer> makePrinter(const std::string& destination) {
  auto colon = destination.find(':');
  if (colon == std::string::npos || colon + 1 == destination.size())
    throw std::invalid_argument("printer destination \"" + destination + "\"");
  std::string kind = destination.substr(0, colon), target = destination.substr(colon + 1);
  if (kind == "file") return makeFilePrinter(target);
  if (kind == "device") return makeDevicePrinter(target);
  if (kind == "command") return makeSpoolPrinter(target);
  throw std::invalid_argument("printer destination \"" + destination + "\"");
}

}  // namespace qdn::platform
