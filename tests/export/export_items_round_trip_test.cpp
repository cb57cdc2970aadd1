// The item files and the day logs of the demo store exported and read back by the independent
// readers, every value against the record readers: merchandise and misc. items (money, counts,
// options with their entries, a date the demo damaged on purpose) and a fortnight of day logs.
#include <gtest/gtest.h>

#include "export/export_fixture.hpp"
#include "export/read_back.hpp"
#include "platform/directory.hpp"
#include "platform/line_file.hpp"
#include "records/day_log.hpp"
#include "records/inventory_records.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"

namespace qdn::exporting::testing {
namespace {

// Both files of one request, and their rows against the expected ones.
void exportAndReadBack(const DemoExport& demo, ExportRequest request, const Expected& expected) {
  // This run uses the request as the caller gave it; only the local copy is switched to XLSX
  // afterwards.
  ExportResult csv = demo.run(request, "sheet.csv");
  request.format = SheetFormat::xlsx;
  ExportResult xlsx = demo.run(request, "sheet.xlsx");
  EXPECT_EQ(csv.tally.rows, static_cast<long long>(expected.rows.size()));
  EXPECT_EQ(xlsx.tally.rows, csv.tally.rows);
  // json() leaves its outermost object open so that a caller can add members to it; the brace
  // closes it.
  expectReadBack(demo, expected.json() + "}", csv.path, xlsx.path);
}

// One expected row as a JSON array: the number first, then the fields in the order of the span.
// itemColumns builds its header in that same order, and both must be given the same fields.
std::string rowOf(const DemoExport& demo, int number, std::span<const FieldSpec> fields,
                  const std::string& bytes) {
  std::string row = "[" + countCell(number);
  for (const FieldSpec& f : fields) row += "," + expectedCell(demo.state, f, bytes);
  return row + "]";
}

// The columns of an item sheet: the item's number, then its fields.
Expected itemColumns(std::span<const FieldSpec> fields) {
  Expected expected;
  expected.header = {"itemNumber"};
  expected.addColumns(fields);
  return expected;
}

TEST(ExportItemsRoundTrip, MerchandiseReadsBackAsTheRecordReadersGiveIt) {
  DemoExport demo;
  std::vector<FieldSpec> fields = shownFields(MerchandiseLayout::table);
  Expected expected = itemColumns(fields);
  MerchandiseFile file;
  file.openMerchandiseFile(demo.state);
  // Records count from 1 and the item number is the record's number plus 18000, so record 1 is
  // item 18001. Empty records give no row but still use up their number.
  for (int r = 1; r <= file.file().recordCount(); ++r) {
    MerchandiseRecord item = file.readMerchandise(r);
    if (!isEmptyCell(item)) expected.rows.push_back(rowOf(demo, r + 18000, fields, item.bytes()));
  }
  // Keeps the comparison from passing on a store with next to nothing in it.
  ASSERT_GT(expected.rows.size(), 10u);
  ExportRequest request;
  request.kind = ExportKind::merchandise;
  exportAndReadBack(demo, request, expected);
}

TEST(ExportItemsRoundTrip, MiscItemsReadBackWithTheirOptionsAndTheirDamagedDate) {
  DemoExport demo;
  std::vector<FieldSpec> fields = shownFields(MiscItemRecord::table);
  Expected expected = itemColumns(fields);
  InventoryFile file;
  file.openInventoryFile(demo.state, InventoryKind::miscItems);
  for (int r = 1; r <= file.recordCount(); ++r) {
    InventoryRecord unit = file.readInventoryRecord(r);
    // Misc. items number from 501, record 1 being 1 + 500. A record of blanks is left out just
    // like an empty one.
    if (!isEmptyCell(unit) && !isBlank(unit.bytes()))
      expected.rows.push_back(rowOf(demo, r + 500, fields, unit.bytes()));
  }
  ASSERT_GT(expected.rows.size(), 10u);
  ExportRequest request;
  request.kind = ExportKind::misc;
  // A run of its own for the damage count, since exportAndReadBack compares rows and values but
  // does not look at that tally.
  ExportResult counted = demo.run(request, "counted.csv");
  EXPECT_GT(counted.tally.damage.values, 0) << "the demo damages one misc. item's date";
  exportAndReadBack(demo, request, expected);
}

TEST(ExportItemsRoundTrip, DayLogsReadBackLineByLine) {
  DemoExport demo;
  Expected expected;
  expected.header = {"date"};
  // Labels are asked for from 1, while the lines of the log and logFields() below are indexed from
  // 0: label 1 belongs to lines[0].
  for (int line = 1; line <= formLines; ++line) expected.header.emplace_back(logLabel(line));
  ExportRequest request;
  request.kind = ExportKind::logs;
  // The list of days below must cover this same range, 12 days of December and 4 of January; a
  // logged day missing from it would be an exported row nobody expects.
  request.from = "12-20-2026";
  request.to = demo.today();
  int logged = 0;
  for (std::string day :
       {"12-20-2026", "12-21-2026", "12-22-2026", "12-23-2026", "12-24-2026", "12-25-2026",
        "12-26-2026", "12-27-2026", "12-28-2026", "12-29-2026", "12-30-2026", "12-31-2026",
        "01-01-2027", "01-02-2027", "01-03-2027", "01-04-2027"}) {
    const std::string path = dayFileName(demo.data.prefix(), day, ".LOG");
    // A day without a log file gives no row; logged counts the others, so that the test cannot
    // pass on skipped days alone.
    if (!platform::fileExists(path)) continue;
    ++logged;
    std::vector<std::string> lines = platform::readLines(path);
    // Checked before the loop below indexes the lines.
    ASSERT_EQ(lines.size(), 50u) << day;
    std::string row = "[{\"k\":\"date\",\"raw\":\"" + hexOf(day) + "\"}";
    for (std::size_t i = 0; i < static_cast<std::size_t>(formLines); ++i) {
      FieldKind kind = logFields()[i].kind == LogKind::money ? FieldKind::money : FieldKind::count;
      // A log line has no record layout, so a field is made up for it that starts at 0 and is as
      // wide as the line; expectedCell then reads the whole line like a record's field.
      FieldSpec line{"", 0, 0, static_cast<int>(lines[i].size()), kind};
      row += "," + expectedCell(demo.state, line, lines[i]);
    }
    expected.rows.push_back(row + "]");
  }
  EXPECT_GE(logged, 10) << "the demo logs the days before today";
  exportAndReadBack(demo, request, expected);
}

}  // namespace
}  // namespace qdn::exporting::testing
