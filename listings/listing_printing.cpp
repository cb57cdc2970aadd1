// The listing on the frame's page writer: the records of the range in order, read a window at
// a time, each listed unit one printed line, sent to the printer a page at a time. The range
// ends at the last record the file holds: units past it do not exist, however high KEYS.FIL
// puts the highest number.
#include "listings/listing_printing.hpp"

#include <algorithm>

#include "frame/numbers.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_pages.hpp"
#include "frame/report_printer.hpp"
#include "frame/step_location.hpp"
#include "listings/listing_steps.hpp"
#include "listings/unit_lines.hpp"

namespace qdn::listings {

namespace {

constexpr int lineWidth = 230;

// A unit number of the criteria, held to what an int counts.
int criterionNumber(const ListingProgram& program, int k) {
  double value = textToNumber(program.criteria[static_cast<std::size_t>(k)]);
  return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

bool criterionIs(const ListingProgram& program, int k, const char* value) {
  return program.criteria[static_cast<std::size_t>(k)] == value;
}

void printUnits(ProgramContext& context, ListingProgram& program) {
  const ListingKind& kind = program.kind;
  int linesPerInch = criterionIs(program, criterion::linesPerInch, "6") ? 6 : 8;
  bool headings = criterionIs(program, criterion::headings, "Y");
  GatheredPrinterOutput printer(context);
  PageWriter writer(context, printer, listingPages(linesPerInch, headings),
                    headings ? headingLines(program) : std::vector<std::string>{});
  UnitLines lines(context, program);
  program.units.readInOrder();
  // Records run from 1 to the file's last; none lies outside.
  int first = std::max(criterionNumber(program, criterion::firstUnit) - kind.offset, 1);
  int last = std::min(criterionNumber(program, criterion::lastUnit) - kind.offset,
                      program.units.recordCount());
  for (int record = first; record <= last; ++record) {
    printer.pollKeys();
    InventoryRecord unit = program.units.readInventoryRecord(record);
    if (!isListed(program, unit)) continue;
    writer.line(lines.lineOf(unit, recordToItemNumber(kind.inventory, record)));
  }
  writer.close();
  printer.flush();
}

}  // namespace

std::vector<std::string> headingLines(const ListingProgram& program) {
  std::vector<std::string> lines{"ITEM", "  NO", "----"};
  for (int k = 1; k <= columnCount; ++k) {
    if (!isSelected(program, k)) continue;
    const ListingColumn& column = program.columns[static_cast<std::size_t>(k - 1)];
    for (std::size_t h = 0; h < lines.size(); ++h) lines[h].append(column.heading[h]);
  }
  return lines;
}

bool isListed(const ListingProgram& program, const InventoryRecord& unit) {
  if (isEmptyCell(unit)) return false;
  int k = statusCriterion(unit.view(unit.status)[0]);
  return k == 0 || !criterionIs(program, k, "N");
}

void printListing(ProgramContext& context, ListingProgram& program) {
  context.report.reportName = Text(program.kind.reportName);
  atStep(context, step::printerCheck, [&] { checkPrinter(context); });
  atStep(context, step::printing, [&] {
    runPrintJob(context, [&] {
      PrinterSetUp setUp;
      setUp.lineWidth = lineWidth;
      setUp.condensed = criterionIs(program, criterion::condensedPrint, "Y");
      setUp.lineSpacing8 = criterionIs(program, criterion::linesPerInch, "8");
      setUp.specialPrint = criterionIs(program, criterion::specialPrint, "Y");
      setUpPrinter(context, setUp);
      context.report.reportTitle = Text(program.kind.reportTitle);
      context.report.reportSubtitle.clear();
      printUnits(context, program);
    });
  });
}

}  // namespace qdn::listings
