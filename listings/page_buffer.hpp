// The printer output of a listing, gathered and sent a page at a time: to a file printer a
// line each is a system call each, the most of a listing's time. The frame prints two things
// itself, past any output: a page header, which follows a page's form feed, and what a key
// does (Esc's form feed, a hold), which waits until the lines before it are sent. So the bytes
// and their order are those of PrinterOutput; only a printer failure may show a page later.
#pragma once

#include <string>
#include <string_view>

#include "frame/program_context.hpp"
#include "frame/report_pages.hpp"

namespace qdn::listings {

class PageBuffer : public ReportOutput {
 public:
  explicit PageBuffer(ProgramContext& context) : context_(context) {}

  void line(std::string_view text) override;
  // Sends the page with its form feed.
  void formFeed() override;
  // pollPrintKeys, once the lines gathered are sent when a key is waiting.
  void pollKeys() override;
  bool onPaper() const override { return true; }

 private:
  void send();

  ProgramContext& context_;
  std::string bytes_;
};

}  // namespace qdn::listings
