// Day logs of a range of days: a row per day with a log, its date and the 40 figures under
// their labels. A log of fewer than 50 lines counts as none, as the log program takes it; the
// exporter leaves it on disk (removing it is the log program's business).
#include "platform/line_file.hpp"
#include "records/invoice_record.hpp"
#include "tools/export/export_tables_internal.hpp"
#include "tools/export/log_fields.hpp"

namespace qdn::exporting {

void writeLogs(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
               ExportTally& tally) {
  std::vector<Column> columns;
  addColumn(columns, "date", FieldKind::date, 11);
  for (const LogField& field : logFields)
    addColumn(columns, std::string(field.label), field.kind,
              static_cast<int>(field.label.size()) + 1);
  sheet.header(columns);
  Row row;
  for (const std::string& day : daysFrom(state, request.from, request.to)) {
    std::string path = dayFileName(state.dataDirectory, day, ".LOG");
    if (!isPresent(path)) continue;
    std::vector<std::string> lines = platform::readLines(path);
    if (lines.size() < static_cast<std::size_t>(logLineCount)) continue;
    row.clear();
    row.push_back(dateCell(day));
    for (std::size_t i = 0; i < logFields.size(); ++i) {
      bool damaged = false;
      row.push_back(cellOf(lines[i], logFields[i].kind, damaged));
      if (damaged) ++tally.damage.values;
    }
    sheet.row(row);
    ++tally.rows;
  }
}

}  // namespace qdn::exporting
