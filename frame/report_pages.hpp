// The page writer of the printed reports: the page top (header and heading lines), the line
// counter, the continuation at the foot of a full page and the closing block. The reports differ
// only in their PageRules, which are data. A printed report runs chooseDestination where it
// offers the screen, checkPrinter, then inside runPrintJob the printer set-up (setUpPrinter) and
// the report variables the header shows (reportTitle, reportSubtitle; pageNumber where the report
// carries it on), then a PageWriter on a PrinterOutput: for each entry pollKeys, then its line or
// block; close after the last. The screen view writes the same blocks to a ScreenOutput.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/program_context.hpp"

namespace qdn {

// Where the lines of a report go.
class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  virtual void line(std::string_view text) = 0;
  virtual void formFeed() = 0;
  // Between lines: the hold and abort keys on paper, nothing on the screen.
  virtual void pollKeys() = 0;
  // The screen view leaves out the lines a block keeps for paper.
  virtual bool onPaper() const = 0;
};

// The printer: lines with CR LF, form feeds, and pollPrintKeys by the program's rules.
class PrinterOutput : public ReportOutput {
 public:
  explicit PrinterOutput(ProgramContext& context) : context_(context) {}
  void line(std::string_view text) override;
  void formFeed() override;
  void pollKeys() override;
  bool onPaper() const override { return true; }

 private:
  ProgramContext& context_;
};

// The printer, a piece at a time: a write a line costs more than making the line, so lines and
// form feeds are gathered and sent in one write at each form feed, before the keys are acted on
// (a hold, or Esc's form feed, follows the last line gathered), when some 64 KiB are gathered
// and at flush. The bytes and
// their order are those of PrinterOutput; only a printer failure may show later.
class GatheredPrinterOutput : public ReportOutput {
 public:
  // Whether a form feed sends what is gathered: it must where the frame prints a page top of
  // its own after it; a report that makes its own pages gathers on across its sheets.
  enum class AtFormFeed { send, gatherOn };

  explicit GatheredPrinterOutput(ProgramContext& context, AtFormFeed atFormFeed = AtFormFeed::send)
      : context_(context), atFormFeed_(atFormFeed) {}
  void line(std::string_view text) override;
  void formFeed() override;
  // Sends what is gathered only when a key is waiting, then pollPrintKeys.
  void pollKeys() override;
  bool onPaper() const override { return true; }
  // Sends what is gathered; call it after the last line.
  void flush();

 private:
  ProgramContext& context_;
  AtFormFeed atFormFeed_;
  std::string bytes_;  // keeps its room from page to page
};

// The screen: each line at column 1 of the next row, in the current colour; a line below row 25
// is dropped but still counted, so the program can tell that its screen is full. A form feed
// calls the program's hook (none: it is ignored).
class ScreenOutput : public ReportOutput {
 public:
  explicit ScreenOutput(ProgramContext& context, int firstRow = 1,
                        std::function<void()> onFormFeed = {})
      : context_(context), row_(firstRow), onFormFeed_(std::move(onFormFeed)) {}
  void line(std::string_view text) override;
  void formFeed() override;
  void pollKeys() override {}
  bool onPaper() const override { return false; }

  // The row the next line goes to.
  int row() const { return row_; }
  void moveTo(int row) { row_ = row; }

 private:
  ProgramContext& context_;
  int row_;
  std::function<void()> onFormFeed_;
};

// A piece of a report built once (an invoice) and written to the printer or the screen: its
// lines, the lines only paper gets, and the places where the keys are polled while printing.
class ReportBlock {
 public:
  ReportBlock& line(std::string text);
  ReportBlock& paperLine(std::string text);
  ReportBlock& pollKeys();
  void writeTo(ReportOutput& output) const;

 private:
  enum class Kind { line, paperLine, pollKeys };
  struct Item {
    Kind kind;
    std::string text;
  };
  std::vector<Item> items_;
};

// The block at the foot of a page or of the report: [an empty line,] a rule, an empty line, the
// words, a form feed; or the form feed alone when there are no words.
struct PageEnd {
  std::string_view words{};
  bool emptyLineFirst = false;
};

// How wide the rules of the continuation and the closing block are.
enum class RuleWidth {
  narrowPage,  // 79, condensed print or not
  headerRule,  // as the rule of the last page header of the program's run: 0 before the first
};

enum class PageNumbering {
  byContinuation,  // pageNumber + 1 at every continuation; the program sets the first
  byPageTop,       // pageNumber = the pages begun, at every page top with a header
};

// The page-break rule of a report, as data.
struct PageRules {
  int lineCounterStart = 0;     // the counter of the first line; a continuation sets it back
  int pageLength = 0;           // a page top is due before a line when the counter is this or more
  int lineCounterAfterTop = 0;  // what the page top counts for
  // Above 0: the line that takes the counter above this ends its page at once, so a full last
  // page is followed by the closing block alone. 0: a page ends only when the next line needs a
  // page top, and every page top but the first is preceded by the continuation.
  int continueAbove = 0;
  bool pageHeader = false;  // printPageHeader at the page top, then the program's heading lines
  bool emptyLineAfterHeader = false;
  PageNumbering numbering = PageNumbering::byContinuation;
  RuleWidth ruleWidth = RuleWidth::narrowPage;
  PageEnd continuation{};
  PageEnd closing{};
};

// The ranked lists of the statistics: 45 lines a page under a header, an empty line and the two
// heading lines; the page number runs on from one list to the next.
inline constexpr PageRules rankedListPages{
    .lineCounterStart = 90,
    .pageLength = 80,
    .lineCounterAfterTop = 6,
    .continueAbove = 50,
    .pageHeader = true,
    .emptyLineAfterHeader = true,
    .ruleWidth = RuleWidth::narrowPage,
    .continuation = {.words = "Continued on the next page...", .emptyLineFirst = true},
    .closing = {.words = "End of Report.", .emptyLineFirst = true},
};

// The inventory listings at 6 or 8 lines an inch (page length 54 or 76), with the header and
// three heading lines or without: 45 or 53 unit lines a page at 6, 67 or 75 at 8.
constexpr PageRules listingPages(int linesPerInch, bool headings) {
  return {
      .lineCounterStart = 100,
      .pageLength = linesPerInch == 6 ? 54 : 76,
      .lineCounterAfterTop = headings ? 9 : 1,
      .pageHeader = headings,
      .numbering = PageNumbering::byPageTop,
      .ruleWidth = RuleWidth::headerRule,
      .continuation = {.words = headings ? "Continued on next page..." : ""},
      .closing = {.words = "End of Report."},
  };
}

// A report that makes its own pages (the invoice register): no page top ever falls due, and
// the report ends with a form feed.
inline constexpr PageRules ownPages{
    .pageLength = std::numeric_limits<int>::max(),
};

// Writes a report's lines under its PageRules. Itself an output, so a block can be written to it
// and its lines are counted like any other. The page header and the form feed of an abandoned
// report go to the printer whatever the output: a report with page headers prints.
class PageWriter : public ReportOutput {
 public:
  // The listings' closing rule is as wide as the last header of the program's run, an earlier
  // report's or none (report.headerRuleWidth).
  PageWriter(ProgramContext& context, ReportOutput& output, const PageRules& rules,
             std::vector<std::string> headings = {});
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // One line of the report: the page top first when one is due, the continuation after it when
  // it fills the page.
  void line(std::string_view text) override;
  // A form feed of the report's own; the line counter is left as it is.
  void formFeed() override;
  void pollKeys() override { output_.pollKeys(); }
  bool onPaper() const override { return output_.onPaper(); }
  // The closing block.
  void close();

  int lineCounter() const { return lineCounter_; }
  int pagesBegun() const { return pagesBegun_; }

 private:
  void pageTop();
  void continuation();
  void pageEnd(const PageEnd& end);

  ProgramContext& context_;
  ReportOutput& output_;
  PageRules rules_;
  std::vector<std::string> headings_;
  int lineCounter_;
  int pagesBegun_ = 0;
};

}  // namespace qdn
