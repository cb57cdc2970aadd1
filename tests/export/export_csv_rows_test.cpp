// The CSV sheet writes the fields of records straight from their bytes, without cells; every
// byte must be what the cells give. Both ways are run here side by side: a field at a time over
// a table of tricky values and over every short string of number characters, and a whole store
// (the demo's, and one whose customers hold the tricky values in every field).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "export/export_fixture.hpp"
#include "tools/export/csv_straight.hpp"
#include "tools/export/csv_text.hpp"
#include "tools/export/export_tables.hpp"

namespace qdn::exporting::testing {
namespace {

constexpr FieldKind allKinds[] = {FieldKind::text,  FieldKind::number, FieldKind::money,
                                  FieldKind::count, FieldKind::date,   FieldKind::option};

const std::string trickyValues[] = {"O'NEIL, \"BO\"",
                                    "M\x81LLER",
                                    "J\x82R\x93ME",
                                    "\x80\xFF\x01\x0D\x0A\x7F",
                                    "A,B",
                                    "\"",
                                    "  LEFT",
                                    "-12.5",
                                    "-12.345",
                                    "-0.00",
                                    "-0",
                                    "0.125",
                                    "0.005",
                                    "-0.005",
                                    "2.5",
                                    "12.0",
                                    "007.10",
                                    "1E5",
                                    "+3",
                                    ".5",
                                    "5.",
                                    "-.5",
                                    "12AB",
                                    "1,5",
                                    "99999999999.99",
                                    "999999999999",
                                    "1234567890123",
                                    "9999999999999.99",
                                    "123456789012345678",
                                    "30",
                                    "-1",
                                    "3.5",
                                    "25",
                                    "26",
                                    "0",
                                    "",
                                    "   ",
                                    std::string("\0\0", 2),
                                    std::string("4\0", 2),
                                    "00-00-0000",
                                    "02-29-2023",
                                    "02-29-2024",
                                    "13-01-2020",
                                    "12-31-1999",
                                    "1-1-2020",
                                    "07-04-1850",
                                    "01-01-0000",
                                    "  42  ",
                                    "4 2",
                                    "--5",
                                    "1e400",
                                    "1e-400",
                                    "nan",
                                    "inf",
                                    "0x10",
                                    "1.7976931348623157e308"};

// The field through a cell, and straight from the bytes.
std::string throughCell(std::string_view bytes, FieldKind kind, bool& damaged) {
  return csvField(cellOf(bytes, kind, damaged));
}
std::string straight(std::string_view bytes, FieldKind kind, bool& damaged) {
  std::string out = "x";  // after other fields, as in a line
  appendValue(out, valueOf(bytes, kind, damaged));
  return out.substr(1);
}

// The field as putStraight writes it from the record's bytes, between the bytes of other fields
// (`neighbours` on both sides, straightPadding of them) as the sheet gives them; none where it
// leaves the field to the full reading.
std::optional<std::string> putStraightly(std::string_view bytes, FieldKind kind,
                                         std::string_view neighbours) {
  std::string record(neighbours);
  record += bytes;
  record += neighbours;
  std::string out(straightRoom(bytes.size()), '#');
  StraightField field =
      putStraight(out.data(), record.data() + neighbours.size(), bytes.size(), kind);
  if (field.end == nullptr) return std::nullopt;
  return out.substr(0, static_cast<std::size_t>(field.end - out.data()));
}

// What may lie around a field in its record: blanks, digits, quotes, zero bytes, mixed.
const std::string_view neighbourBytes[] = {"99999999",
                                           "        ",
                                           "9       ",
                                           "       9",
                                           "9 9 9 9 ",
                                           "\"\"\"\"\"\"\"\"",
                                           std::string_view("\0\0\0\0\0\0\0\x39", 8)};

void expectSameField(std::string_view bytes) {
  for (FieldKind kind : allKinds) {
    bool cellDamaged = false, straightDamaged = false;
    std::string cell = throughCell(bytes, kind, cellDamaged);
    EXPECT_EQ(straight(bytes, kind, straightDamaged), cell)
        << "\"" << bytes << "\" as kind " << static_cast<int>(kind);
    EXPECT_EQ(straightDamaged, cellDamaged) << "\"" << bytes << "\"";
    for (std::string_view neighbours : neighbourBytes) {
      std::optional<std::string> put = putStraightly(bytes, kind, neighbours);
      if (!put) continue;
      EXPECT_EQ(*put, cell) << "\"" << bytes << "\" as kind " << static_cast<int>(kind)
                            << " put straight beside \"" << neighbours << "\"";
      EXPECT_FALSE(cellDamaged) << "\"" << bytes << "\" put straight though damaged";
    }
  }
}

TEST(ExportCsvRows, TrickyFieldsGiveTheBytesOfTheirCells) {
  for (const std::string& value : trickyValues) expectSameField(value);
  // And what the table means, so that a fault of both ways shows too.
  bool damaged = false;
  EXPECT_EQ(straight("-12.345", FieldKind::money, damaged), "-12.35");
  EXPECT_EQ(straight("-0.00", FieldKind::money, damaged), "0.00");
  EXPECT_EQ(straight("007.10", FieldKind::money, damaged), "7.10");
  EXPECT_EQ(straight("12.0", FieldKind::count, damaged), "12");
  EXPECT_EQ(straight("2.5", FieldKind::count, damaged), "2.5");
  EXPECT_EQ(straight("O'NEIL, \"BO\"", FieldKind::text, damaged), "\"O'NEIL, \"\"BO\"\"\"");
  EXPECT_EQ(straight("M\x81LLER  ", FieldKind::text, damaged), "M\u00fcLLER");
  EXPECT_EQ(straight("02-29-2024", FieldKind::date, damaged), "2024-02-29");
  EXPECT_EQ(straight("02-29-2023", FieldKind::date, damaged), "02-29-2023");
  EXPECT_TRUE(damaged);
  EXPECT_EQ(straight("1,5", FieldKind::money, damaged), "\"1,5\"");
  EXPECT_TRUE(damaged);
  // A huge whole count is all its digits, not what lay past a short buffer.
  std::string huge = straight("1E300", FieldKind::count, damaged);
  EXPECT_EQ(huge.size(), 301u);
  EXPECT_EQ(huge.find_first_not_of("0123456789"), std::string::npos) << huge;
}

// The values a store's files mostly hold go the straight way, whatever their width: a field
// taking the full reading gives the same bytes, only slower, so nothing else would show it.
TEST(ExportCsvRows, CommonValuesAreWrittenStraightFromTheirBytes) {
  struct Common {
    std::string_view bytes;
    FieldKind kind;
    std::string_view field;
  };
  const Common commons[] = {
      {"ORTIZ       ", FieldKind::text, "ORTIZ"},
      {"11093 RED ROCKS WAY           ", FieldKind::text, "11093 RED ROCKS WAY"},
      {"  8 ", FieldKind::text, "8"},
      {"                              ", FieldKind::text, ""},
      {"04-25-1965", FieldKind::date, "1965-04-25"},
      {"02-29-2024", FieldKind::date, "2024-02-29"},
      {"00-00-0000", FieldKind::date, ""},
      {"          ", FieldKind::date, ""},
      {"  0.00", FieldKind::money, "0.00"},
      {"605.62 ", FieldKind::money, "605.62"},
      {"12345.67", FieldKind::money, "12345.67"},
      {" -4.50", FieldKind::money, "-4.50"},
      {"  5", FieldKind::money, "5.00"},
      {"0 ", FieldKind::count, "0"},
      {"237", FieldKind::count, "237"},
      {"007", FieldKind::count, "7"},
      {"20", FieldKind::option, "20"},
      {" 4", FieldKind::option, "4"}};
  for (const Common& common : commons) {
    std::optional<std::string> put = putStraightly(common.bytes, common.kind, "77777777");
    ASSERT_TRUE(put.has_value()) << "\"" << common.bytes << "\"";
    EXPECT_EQ(*put, common.field);
    expectSameField(common.bytes);
  }
}

// Every string of up to four of these characters, blank-padded or not: signs, points,
// exponents and digits in every order, where the two ways of reading a number could part.
TEST(ExportCsvRows, EveryShortNumberTextGivesTheBytesOfItsCell) {
  const std::string_view letters = "059-.E+ ";
  std::vector<std::string> texts = {""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts)
      for (char c : letters) longer.push_back(text + c);
    for (const std::string& text : longer) {
      expectSameField(text);
      expectSameField(text + "00");
    }
    texts = std::move(longer);
  }
}

// A sheet that takes rows of cells only, so that record rows reach the CSV sheet as cells.
class ThroughCells : public SheetWriter {
 public:
  explicit ThroughCells(std::unique_ptr<SheetWriter> csv) : csv_(std::move(csv)) {}
  void header(const std::vector<Column>& columns) override { csv_->header(columns); }
  void row(const Row& cells) override { csv_->row(cells); }
  void finish() override { csv_->finish(); }

 private:
  std::unique_ptr<SheetWriter> csv_;
};

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expectSameSheets(const DemoExport& demo, ExportKind kind) {
  ExportRequest request;
  request.kind = kind;
  std::string straightPath = demo.out.file("straight.csv");
  std::string cellsPath = demo.out.file("cells.csv");
  ExportTally straightTally, cellsTally;
  std::unique_ptr<SheetWriter> direct = csvWriter(straightPath, false);
  writeRecords(demo.state, request, *direct, straightTally);
  direct->finish();
  ThroughCells cells(csvWriter(cellsPath, false));
  writeRecords(demo.state, request, cells, cellsTally);
  cells.finish();
  std::string bytes = contentsOf(straightPath);
  EXPECT_GT(straightTally.rows, 0) << kindName(kind);
  EXPECT_EQ(straightTally.rows, cellsTally.rows);
  EXPECT_EQ(straightTally.damage.values, cellsTally.damage.values) << kindName(kind);
  std::string throughCells = contentsOf(cellsPath);
  auto [at, _] =
      std::mismatch(bytes.begin(), bytes.end(), throughCells.begin(), throughCells.end());
  std::size_t line = bytes.rfind('\n', static_cast<std::size_t>(at - bytes.begin()));
  line = line == std::string::npos ? 0 : line + 1;
  EXPECT_TRUE(bytes == throughCells)
      << kindName(kind) << " sheets part in the line\n  straight: " << bytes.substr(line, 300)
      << "\n  cells:    " << throughCells.substr(line, 300);
}

TEST(ExportCsvRows, TheDemoStoreGivesTheBytesOfItsCells) {
  DemoExport demo;
  for (ExportKind kind : {ExportKind::customers, ExportKind::merchandise, ExportKind::players,
                          ExportKind::misc, ExportKind::titles})
    expectSameSheets(demo, kind);
}

// Every field of both records of store 1's first customers holds one of the tricky values,
// each customer shifted by one, so that every kind of field meets every value.
template <class Record>
Record withTrickyFields(const Record& record, int shift) {
  std::string bytes = record.bytes();
  int i = shift;
  for (const FieldSpec& field : Record::table) {
    if (field.name == "cityCode") continue;  // "XX" there is no customer
    std::string value = trickyValues[static_cast<std::size_t>(i++) % std::size(trickyValues)];
    value.resize(static_cast<std::size_t>(field.width), ' ');
    bytes.replace(static_cast<std::size_t>(field.offset), value.size(), value);
  }
  return Record(bytes);
}

TEST(ExportCsvRows, CustomersOfTrickyFieldsGiveTheBytesOfTheirCells) {
  DemoExport demo;
  for (int customer = 1; customer <= static_cast<int>(std::size(trickyValues)); ++customer) {
    CustomerAddressRecord address = demo.address(1, customer);
    if (isEmptyCell(address)) continue;
    demo.write(1, customer, withTrickyFields(address, customer));
    demo.write(1, customer, withTrickyFields(demo.account(1, customer), customer));
  }
  // City codes that read (or not) only by the full reading, each with its entry beside it.
  const std::string_view cityCodes[] = {"+3", "3.", "-0", "-1", "26", "7 ", " 0", "1A", "\0\0"};
  int customer = static_cast<int>(std::size(trickyValues));
  for (std::string_view code : cityCodes) {
    CustomerAddressRecord address = demo.address(1, ++customer);
    if (isEmptyCell(address)) continue;
    std::string bytes = address.bytes();
    bytes.replace(static_cast<std::size_t>(CustomerAddressLayout::cityCode.offset), code.size(),
                  code);
    demo.write(1, customer, CustomerAddressRecord(bytes));
  }
  expectSameSheets(demo, ExportKind::customers);
  std::string bytes = contentsOf(demo.out.file("straight.csv"));
  EXPECT_NE(bytes.find("\"O'NEIL, \"\"BO\"\"\""), std::string::npos);
  EXPECT_NE(bytes.find(",-12.35,"), std::string::npos);
}

}  // namespace
}  // namespace qdn::exporting::testing
