// The kinds' writers chosen by the request, and what they share.
#include "tools/export/export_tables.hpp"

#include <filesystem>

#include "frame/dates.hpp"
#include "tools/export/export_tables_internal.hpp"

namespace qdn::exporting {

// Routes a request to the writer for its kind of record and holds the helpers those writers share.
// The dated kinds walk the list from daysFrom and open their rows with dateCell. A path that
// cannot be examined counts as absent here.
bool isPresent(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::vector<std::string> daysFrom(const HandOverState& state, const std::string& from,
                                  const std::string& to) {
  std::vector<std::string> days;
  double last = dayNumberOf(state, to);
  DateWork date;
  // Counting in day numbers leaves month ends and leap days to dayNumberText.
  for (double day = dayNumberOf(state, from); day <= last; ++day) {
    date.dateNumber = day;
    dayNumberText(state, date);
    days.push_back(date.dateResultText);
  }
  return days;
}

Cell numberCell(double value) { return Cell::ofNumber(value, 0); }

Cell dateCell(const std::string& dateText) {
  // Not passed on: this date is the exporter's own, so it stays out of the tally.
  bool damaged = false;
  return cellOf(dateText, FieldKind::date, damaged);
}

void writeRecords(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
                  ExportTally& tally) {
  switch (request.kind) {
    case ExportKind::customers: return writeCustomers(state, request, sheet, tally);
    case ExportKind::invoices: return writeInvoices(state, request, sheet, tally);
    case ExportKind::logs: return writeLogs(state, request, sheet, tally);
    default: return writeItems(state, request.kind, sheet, tally);
  }
}

}  // namespace qdn::exporting
