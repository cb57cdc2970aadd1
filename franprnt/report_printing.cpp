// Each section has its own PageWriter, so that its heading lines follow every page header of
// the section; the page number runs on from one section to the next.
#include "franprnt/report_printing.hpp"

#include "frame/report_frame.hpp"
#include "frame/report_pages.hpp"
#include "frame/report_printer.hpp"
#include "frame/step_location.hpp"
#include "franprnt/report_steps.hpp"

namespace qdn::franprnt {

namespace {

constexpr int lineWidth = 132;
constexpr int pageLength = 60;  // lines a page at 6 lines an inch, the foot's block left over
constexpr int headerLines = 7;  // the page header with its subtitle, and an empty line

PageRules sectionPages(const ReportSection& section, bool last) {
  return {
      .lineCounterStart = pageLength,
      .pageLength = pageLength,
      .lineCounterAfterTop = headerLines + static_cast<int>(section.headings.size()),
      .pageHeader = true,
      .emptyLineAfterHeader = true,
      .numbering = PageNumbering::byContinuation,
      .ruleWidth = RuleWidth::headerRule,
      .continuation = {.words = "Continued on the next page...", .emptyLineFirst = true},
      .closing = last ? PageEnd{.words = "End of Report.", .emptyLineFirst = true} : PageEnd{},
  };
}

}  // namespace

void writeFranchiseReport(ProgramContext& context, const FranchiseReport& report) {
  PrinterSetUp setUp;
  setUp.lineWidth = lineWidth;
  setUp.condensed = true;
  setUpPrinter(context, setUp);
  context.report.reportTitle = report.title;
  context.report.reportSubtitle = report.subtitle;
  context.report.pageNumber = 1;
  GatheredPrinterOutput printer(context);
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const ReportSection& section = report.sections[s];
    bool last = s + 1 == report.sections.size();
    PageWriter writer(context, printer, sectionPages(section, last), section.headings);
    for (const std::string& line : section.lines) {
      printer.pollKeys();
      writer.line(line);
    }
    writer.close();
    if (!last) context.report.pageNumber += 1;
  }
  printer.flush();
}

void printFranchiseReport(ProgramContext& context, const FranchiseReport& report) {
  context.report.reportName = report.title;
  atStep(context, step::printerCheck, [&] { checkPrinter(context); });
  atStep(context, step::printing,
         [&] { runPrintJob(context, [&] { writeFranchiseReport(context, report); }); });
}

}  // namespace qdn::franprnt
