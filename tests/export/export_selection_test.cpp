// What the command line asks for and what a run selects: the options each kind takes, the
// store and members-only choice of customers, the days of invoices and logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/export_fixture.hpp"
#include "frame/keys_file.hpp"
#include "platform/line_file.hpp"
#include "records/invoice_record.hpp"

namespace qdn::exporting::testing {
namespace {

// Splits on runs of whitespace and knows no quotes, so a case line cannot carry an argument that
// holds a blank.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

TEST(ExportArguments, EachKindTakesItsOwnOptions) {
  struct Case {
    const char* line;
    bool accepted;
  };
  // An option refused on one line is accepted for another kind elsewhere in the table: --store
  // goes with customers but not merchandise, --items with invoices but not misc. Dates are checked
  // against the calendar, so 02-29-2024 passes and 02-29-2023 does not, as 2023 is no leap year.
  const Case cases[] = {
      {"customers -o a.csv", true},
      {"customers --store 4 --members-only -o a.xlsx", true},
      {"customers --store A -o a.csv --excel", true},
      {"customers --store 5 -o a.csv", false},
      {"customers --store 0 -o a.csv", false},
      {"customers", false},           // no file
      {"customers -o a.txt", false},  // no format
      {"customers -o a.txt --format csv", true},
      {"customers -o a.xlsx --excel", false},  // a BOM is for CSV
      {"invoices --from 12-01-2026 --to 12-31-2026 --items -o i.csv", true},
      {"invoices --from 12-01-2026 -o i.csv", false},  // no --to
      {"invoices --from 02-30-2026 --to 03-01-2026 -o i.csv", false},
      {"invoices --from 12-31-2026 --to 12-01-2026 -o i.csv", false},  // backwards
      {"logs --from 02-29-2024 --to 03-01-2024 -o l.csv", true},
      {"logs --from 02-29-2023 --to 03-01-2023 -o l.csv", false},
      {"merchandise --store 1 -o m.csv", false},
      {"players --from 01-01-2026 --to 01-02-2026 -o p.csv", false},
      {"misc --items -o m.csv", false},
      {"titles -o t.CSV", true},
      {"movies -o m.csv", false},
      {"titles -o t.csv --colour", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = words(c.line);
    // A refusal has to be a std::invalid_argument or a type derived from it; an exception of
    // another kind fails the case.
    if (c.accepted)
      EXPECT_NO_THROW(parseExportArguments(arguments)) << c.line;
    else
      EXPECT_THROW(parseExportArguments(arguments), std::invalid_argument) << c.line;
  }
  // With no --format the file's extension decides, and its letter case does not matter.
  ExportRequest request = parseExportArguments(words("customers --store 2 -o x.XLSX"));
  EXPECT_EQ(request.store, 2);
  EXPECT_EQ(request.format, SheetFormat::xlsx);
}

// The header is counted too, so a CSV of n one-line rows gives n + 1.
int lineCount(const std::string& path) {
  return static_cast<int>(platform::readLines(path).size());
}

TEST(ExportSelection, ACustomerStoreAndMembersOnlyChooseTheRowsTheReadersWould) {
  DemoExport demo;
  KeysFile keys;
  keys.open(demo.state);
  int all = 0, members = 0;
  // Customer numbers start at 1 and the highest one is included. Empty cells within that range are
  // skipped, because the export gives them no row.
  for (int n = 1; n <= highestCustomerNumber(keys, 2); ++n) {
    CustomerAddressRecord address = demo.address(2, n);
    if (isEmptyCell(address)) continue;
    ++all;
    if (labelMembershipState(demo.state, demo.account(2, n), 0) != MembershipState::nonMember)
      ++members;
  }
  // If every customer were a member, or none, a members-only option that did nothing, or dropped
  // everything, could still match the counts.
  ASSERT_GT(all, members);
  ASSERT_GT(members, 0);
  // The kind is left at the request's default, and the customer counts below depend on it.
  ExportRequest request;
  request.store = 2;
  EXPECT_EQ(demo.run(request, "all.csv").tally.rows, all);
  request.membersOnly = true;
  ExportResult result = demo.run(request, "members.csv");
  EXPECT_EQ(result.tally.rows, members);
  EXPECT_EQ(lineCount(result.path), members + 1);
  std::vector<std::string> lines = platform::readLines(result.path);
  // Starts at 1 to pass over the header. rfind with position 0 compares only the start of the
  // line, and the comma keeps a store such as 21 from matching.
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("2,", 0), 0u) << lines[i];
}

// One row a day that has a file; a day log cut short is no log (and stays on disk: the export
// only reads).
TEST(ExportSelection, DaysWithoutAFileGiveNoRowsAndAShortLogIsNone) {
  DemoExport demo;
  ExportRequest request;
  request.kind = ExportKind::logs;
  request.from = "12-01-2026";
  request.to = demo.today();
  // Counts the .LOG files whatever their day, so the comparison holds only while all the demo's
  // logs lie between the two dates of the request.
  int logs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(demo.data.path()))
    if (entry.path().extension() == ".LOG") ++logs;
  // With two or more logs, the run after the cut still expects a row, which tells one skipped day
  // from an export that gives nothing.
  ASSERT_GT(logs, 1);
  EXPECT_EQ(demo.run(request, "logs.csv").tally.rows, logs);

  // This day must have a log inside the requested range, or the count below would not fall by
  // exactly one.
  std::string cut = dayFileName(demo.data.prefix(), "01-01-2027", ".LOG");
  std::vector<std::string> lines = platform::readLines(cut);
  lines.pop_back();
  platform::writeLines(cut, lines);
  EXPECT_EQ(demo.run(request, "cut.csv").tally.rows, logs - 1);
  EXPECT_TRUE(std::filesystem::exists(cut));

  // The same request goes on with another kind and a month before the demo's invoices; the sheet
  // is still written, with its header.
  request.kind = ExportKind::invoices;
  request.from = "11-01-2026";
  request.to = "11-30-2026";
  ExportResult none = demo.run(request, "none.csv");
  EXPECT_EQ(none.tally.rows, 0);
  EXPECT_EQ(lineCount(none.path), 1) << "the header alone";
  EXPECT_FALSE(std::filesystem::exists(invoiceFileName(demo.state, "11-15-2026")))
      << "a day without invoices is not made";
}

}  // namespace
}  // namespace qdn::exporting::testing

namespace qdn::exporting::testing {
namespace {

TEST(ExportCsv, AByteOrderMarkOnlyWhenExcelAsksAndLinesEndCrLf) {
  DemoExport demo;
  ExportRequest request;
  request.kind = ExportKind::titles;
  std::string plain = demo.run(request, "plain.csv").path;
  request.excel = true;
  std::string excel = demo.run(request, "excel.csv").path;
  // Binary mode keeps a platform from turning CR LF into a bare line feed, which would hide the
  // line ends under test.
  std::ifstream plainIn(plain, std::ios::binary), excelIn(excel, std::ios::binary);
  std::string p{std::istreambuf_iterator<char>(plainIn), {}};
  std::string e{std::istreambuf_iterator<char>(excelIn), {}};
  EXPECT_EQ(p.rfind("titleRecord,titleText\r\n", 0), 0u);
  // Comparing the whole files shows that the three bytes in front are the only difference the
  // option makes.
  EXPECT_EQ(e, "\xEF\xBB\xBF" + p);
  EXPECT_EQ(p.substr(p.size() - 2), "\r\n");
}

}  // namespace
}  // namespace qdn::exporting::testing
