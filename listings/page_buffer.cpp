// A page of lines in one string, which keeps its room from page to page.
#include "listings/page_buffer.hpp"

#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"

namespace qdn::listings {

namespace {

constexpr std::string_view lineEnd = "\r\n";  // as printLine ends a line

}  // namespace

void PageBuffer::line(std::string_view text) { bytes_.append(text).append(lineEnd); }

void PageBuffer::formFeed() {
  send();
  printFormFeed(context_);
}

void PageBuffer::pollKeys() {
  if (!context_.keyboard().keyWaiting()) return;
  send();
  pollPrintKeys(context_);
}

void PageBuffer::send() {
  if (bytes_.empty()) return;
  printText(context_, bytes_);
  bytes_.clear();
}

}  // namespace qdn::listings
