// The page writer and the two outputs of a report.
#include "frame/report_pages.hpp"

#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"

namespace qdn {

namespace {

constexpr int narrowPageWidth = 79;
// A run without form feeds (a roll of labels) is sent in pieces of about this size, so what is
// gathered stays small whatever the job.
constexpr std::size_t gatheredPiece = 64 * 1024;

}  // namespace

void PrinterOutput::line(std::string_view text) { printLine(context_, text); }

void PrinterOutput::formFeed() { printFormFeed(context_); }

void PrinterOutput::pollKeys() { pollPrintKeys(context_); }

void GatheredPrinterOutput::line(std::string_view text) {
  bytes_.append(text).append(printedLineEnd);
  if (bytes_.size() >= gatheredPiece) flush();
}

// The page top that follows is printed by the frame itself, so the page goes out now.
void GatheredPrinterOutput::formFeed() {
  bytes_.append(printedFormFeed);
  if (atFormFeed_ == AtFormFeed::send || bytes_.size() >= gatheredPiece) flush();
}

// keyWaiting leaves the key for pollPrintKeys to take. The flush comes first because the form feed
// of Esc goes straight to the printer, past bytes_, and would otherwise overtake the gathered
// lines.
void GatheredPrinterOutput::pollKeys() {
  if (!context_.keyboard().keyWaiting()) return;
  flush();
  pollPrintKeys(context_);
}

// The bytes are cleared only after the write has returned, so they are still held if it throws.
void GatheredPrinterOutput::flush() {
  if (bytes_.empty()) return;
  printText(context_, bytes_);
  bytes_.clear();
}

// Cut at the right edge, so that one line keeps to one row.
void ScreenOutput::line(std::string_view text) {
  platform::Console& console = context_.console();
  if (row_ >= 1 && row_ <= platform::Console::rows) {
    console.locate(row_, 1);
    console.write(text.substr(0, platform::Console::columns));
  }
  // Counts rows beyond the screen too: after a line on row 25, row() gives 26.
  ++row_;
  if (row_ >= 1 && row_ <= platform::Console::rows) console.locate(row_, 1);
}

void ScreenOutput::formFeed() {
  // Calling an empty std::function would throw, hence the test.
  if (onFormFeed_) onFormFeed_();
}

ReportBlock& ReportBlock::line(std::string text) {
  items_.push_back({Kind::line, std::move(text)});
  return *this;
}

ReportBlock& ReportBlock::paperLine(std::string text) {
  items_.push_back({Kind::paperLine, std::move(text)});
  return *this;
}

ReportBlock& ReportBlock::pollKeys() {
  items_.push_back({Kind::pollKeys, {}});
  return *this;
}

// Replays the items in the order they were added. When the output is a PageWriter, a page may
// break between two lines of the block.
void ReportBlock::writeTo(ReportOutput& output) const {
  for (const Item& item : items_) {
    switch (item.kind) {
      case Kind::line: output.line(item.text); break;
      case Kind::paperLine:
        if (output.onPaper()) output.line(item.text);
        break;
      case Kind::pollKeys: output.pollKeys(); break;
    }
  }
}

// Keeps references to the context and the output, so both must outlive the writer; the rules are
// copied.
PageWriter::PageWriter(ProgramContext& context, ReportOutput& output, const PageRules& rules,
                       std::vector<std::string> headings)
    : context_(context),
      output_(output),
      rules_(rules),
      headings_(std::move(headings)),
      lineCounter_(rules.lineCounterStart) {}

void PageWriter::line(std::string_view text) {
  // With rankedListPages the counter starts at 90, so the first line brings a page top, which sets
  // it to 6. The 45th line makes it 51, above 50, and the page ends at once.
  if (lineCounter_ >= rules_.pageLength) pageTop();
  output_.line(text);
  ++lineCounter_;
  if (rules_.continueAbove > 0 && lineCounter_ > rules_.continueAbove) {
    continuation();
    lineCounter_ = rules_.lineCounterStart;
  }
}

void PageWriter::formFeed() { output_.formFeed(); }

// Goes past the line counter, so the closing block never brings on a page top of its own.
void PageWriter::close() { pageEnd(rules_.closing); }

// The continuation waits here when a full page does not end at its last line.
void PageWriter::pageTop() {
  // Before the first page there is no foot to write, hence the test of pagesBegun_.
  if (rules_.continueAbove == 0 && pagesBegun_ > 0) continuation();
  ++pagesBegun_;
  if (rules_.pageHeader) {
    if (rules_.numbering == PageNumbering::byPageTop)
      context_.report.pageNumber = static_cast<Number>(pagesBegun_);
    // Goes straight to the printer and not through output_, unlike the headings below.
    printPageHeader(context_);
    if (rules_.emptyLineAfterHeader) output_.line({});
  }
  for (const std::string& heading : headings_) output_.line(heading);
  lineCounter_ = rules_.lineCounterAfterTop;
}

void PageWriter::continuation() {
  pageEnd(rules_.continuation);
  // Adds to the number in the context, so a later writer carries on from it unless the program
  // sets it anew.
  if (rules_.numbering == PageNumbering::byContinuation) context_.report.pageNumber += 1;
}

void PageWriter::pageEnd(const PageEnd& end) {
  if (end.words.empty()) {
    output_.formFeed();
    return;
  }
  int width = rules_.ruleWidth == RuleWidth::narrowPage ? narrowPageWidth
                                                        : context_.report.headerRuleWidth;
  if (end.emptyLineFirst) output_.line({});
  output_.line(std::string(static_cast<std::size_t>(width), '='));
  output_.line({});
  output_.line(end.words);
  output_.formFeed();
}

}  // namespace qdn
