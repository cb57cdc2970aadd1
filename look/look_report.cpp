/*
 * Prints the findings as a paged report. Inside the print job the printer is set up first; then
 * each finding becomes text, is wrapped to the page width and goes through the page writer to the
 * gathered output, which is flushed at the end.
 */
#include "look/look_report.hpp"

#include "frame/report_frame.hpp"
#include "frame/report_pages.hpp"
#include "frame/report_printer.hpp"

namespace qdn::look {

namespace {

constexpr int printedWidth = 79;

constexpr PageRules checkListPages{
    .lineCounterStart = 90,
    .pageLength = 56,
    .lineCounterAfterTop = 7,
    .pageHeader = true,
    .emptyLineAfterHeader = true,
    .ruleWidth = RuleWidth::narrowPage,
    .continuation = {.words = "Continued on the next page...", .emptyLineFirst = true},
    .closing = {.words = "End of Report.", .emptyLineFirst = true},
};

// A line longer than the page goes on below, indented under its words.
void printLine(PageWriter& writer, const std::string& text) {
  constexpr std::size_t indent = 6;
  std::size_t width = printedWidth;
  std::string rest = text;
  bool first = true;
  while (!rest.empty()) {
    std::string head = first ? "" : std::string(indent, ' ');
    std::size_t room = width - head.size();
    // The blank may stand right at room, since it is not printed. A text of 100 whose last blank
    // within the limit is at 70 prints 70 characters, then the other 29 under the indent.
    std::size_t cut = rest.size() <= room ? rest.size() : rest.rfind(' ', room);
    // A word too long for the line is cut at the width; a cut at 0 would print a line with no
    // words.
    if (cut == std::string::npos || cut == 0) cut = std::min(room, rest.size());
    writer.line(head + rest.substr(0, cut));
    rest = rest.substr(cut);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    first = false;
  }
}

}  // namespace

void printCheckList(ProgramContext& context, const CheckLines& lines) {
  context.report.reportName = reportTitle;
  context.report.reportDestination = "P";
  checkPrinter(context);
  runPrintJob(context, [&] {
    setUpPrinter(context, {});
    context.report.reportTitle = reportTitle;
    context.report.reportSubtitle = context.state.dataDirectory.empty()
                                        ? Text("the current directory")
                                        : context.state.dataDirectory;
    context.report.pageNumber = 1;
    GatheredPrinterOutput printer(context);
    PageWriter writer(context, printer, checkListPages);
    for (const CheckLine& line : lines) {
      printer.pollKeys();
      printLine(writer, lineText(line));
    }
    // Closed before the flush, so that what the writer adds at the end goes out too.
    writer.close();
    printer.flush();
  });
}

}  // namespace qdn::look
