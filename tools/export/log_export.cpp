// Day logs of a range of days: a row per day with a log, its date and the 40 figures under the
// labels of the day's form. A log too short to be one, or anything in its place that is not a
// file, is passed over and left as it is (removing it is the log program's business).
#include "records/day_log.hpp"
#include "records/invoice_record.hpp"
#include "tools/export/export_tables_internal.hpp"

namespace qdn::exporting {

namespace {

FieldKind kindOf(LogKind kind) {
  return kind == LogKind::money ? FieldKind::money : FieldKind::count;
}

}  // namespace

void writeLogs(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
               ExportTally& tally) {
  std::vector<Column> columns;
  addColumn(columns, "date", FieldKind::date, 11);
  for (int line = 1; line <= formLines; ++line) {
    std::string_view label = logLabel(line);
    addColumn(columns, std::string(label), kindOf(logField(line).kind),
              static_cast<int>(label.size()) + 1);
  }
  sheet.header(columns);
  Row row;
  for (const std::string& day : daysFrom(state, request.from, request.to)) {
    DayLog log = readDayLog(state, day);
    if (log.found != DayLog::Found::log) continue;
    row.clear();
    row.push_back(dateCell(day));
    for (int line = 1; line <= formLines; ++line) {
      bool damaged = false;
      row.push_back(cellOf(log.values[line], kindOf(logField(line).kind), damaged));
      if (damaged) ++tally.damage.values;
    }
    sheet.row(row);
    ++tally.rows;
  }
}

}  // namespace qdn::exporting
