// Every layout keeps what it does not change: a record of arbitrary bytes is read from a file,
// one field is changed and the record written back; every other byte of the file, the fields
// nobody interprets included, is as it was. The widths themselves are proven at compile time
// (each layout's table must tile its record).
#include <gtest/gtest.h>

#include <string>

#include "record_fixtures.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"

namespace qdn {
namespace {

using testing::arbitraryBytes;
using testing::TempDirectory;

// Each byte moved to another value, so a changed field always differs from the original.
std::string shifted(std::string_view text) {
  // Going through unsigned char makes 255 wrap to 0, so no byte value maps to itself. The length
  // stays the same, so setText has nothing to pad or cut.
  std::string changed(text);
  for (char& c : changed) c = static_cast<char>(static_cast<unsigned char>(c) + 1);
  return changed;
}

// Labels a failure. Index 0 marks a field outside any run and is left out; element 2 of a run
// named counts at offset 14 reads "counts[2] at 14".
std::string nameOf(const FieldSpec& tableField) {
  return std::string(tableField.name) + (tableField.index ? "[" + std::to_string(tableField.index) + "]" : "") +
         " at " + std::to_string(tableField.offset);
}

// Record 2 of a three-record file is rewritten once per field of the layout.
template <class R>
void expectEveryFieldRewriteKeepsTheRest(std::uint32_t seed) {
  TempDirectory data;
  const std::size_t length = R::length;
  // A record before and one after the rewritten one expose a write at the wrong position or of the
  // wrong length.
  const std::string before = arbitraryBytes(3 * length, seed);
  data.write("ROUND.FIL", before);
  LayoutFile<R> file;
  file.openPlain(data.file("ROUND.FIL"));

  R unchanged = file.read(2);
  ASSERT_EQ(unchanged.bytes(), before.substr(length, length));
  file.write(2, unchanged);
  // Stops the test here on a mismatch, because the comparisons in the loop would then fail for a
  // reason unrelated to their field.
  ASSERT_EQ(data.read("ROUND.FIL"), before) << "an unchanged record must write back as it was";

  // The table tiles the whole record and lists the kept fields too, so the loop reaches all of its
  // bytes.
  for (const FieldSpec& tableField : R::table) {
    // The handle takes offset, width and index in that order, while a table entry stores index,
    // offset and width; the entry's members are therefore passed by name.
    typename R::Handle field(tableField.name, tableField.offset, tableField.width, tableField.index);
    R record = file.read(2);
    std::string changed = shifted(record.view(field));
    record.setText(field, changed);
    file.write(2, record);
    std::string expected = before;
    // Record 2 starts at byte length, so the field's offset is counted from there.
    expected.replace(length + static_cast<std::size_t>(tableField.offset), changed.size(), changed);
    EXPECT_EQ(data.read("ROUND.FIL"), expected) << nameOf(tableField);
    // Puts the original record back; otherwise the changes would add up and the next comparison
    // with before would fail.
    file.write(2, R(before.substr(length, length)));
  }
}

TEST(LayoutRoundTrip, CustomerRecordsKeepEveryOtherByte) {
  expectEveryFieldRewriteKeepsTheRest<CustomerAddressRecord>(1);
  expectEveryFieldRewriteKeepsTheRest<CustomerAccountRecord>(2);
}

TEST(LayoutRoundTrip, InvoiceRecordsKeepEveryOtherByte) {
  expectEveryFieldRewriteKeepsTheRest<InvoiceRecord>(3);
  expectEveryFieldRewriteKeepsTheRest<InvoiceFileHeader>(4);
  expectEveryFieldRewriteKeepsTheRest<InvoiceItem>(5);
  expectEveryFieldRewriteKeepsTheRest<ItemReturn>(6);
}

TEST(LayoutRoundTrip, MovieMerchandiseRecordsKeepEveryOtherByte) {
  expectEveryFieldRewriteKeepsTheRest<MovieRecord>(7);
  expectEveryFieldRewriteKeepsTheRest<TitleRecord>(8);
  expectEveryFieldRewriteKeepsTheRest<MerchandiseRecord>(9);
}

// The unit files are never written by this system; their record keeps its bytes in memory.
TEST(LayoutRoundTrip, UnitRecordsOfBothKindsKeepEveryOtherByte) {
  // The table is taken as auto so that one body serves both kinds, whose tables are listed
  // separately.
  auto check = [](InventoryKind kind, const auto& table, std::uint32_t seed) {
    const std::string before = arbitraryBytes(static_cast<std::size_t>(recordLength(kind)), seed);
    for (const FieldSpec& tableField : table) {
      // Both offsets start as absent; the assignment below fills in the one for the kind being
      // tested and leaves the other absent.
      UnitField field{tableField.name, UnitField::absent, UnitField::absent, tableField.width, tableField.index};
      (kind == InventoryKind::players ? field.playerOffset : field.miscOffset) = tableField.offset;
      InventoryRecord record(kind, before);
      std::string changed = shifted(record.view(field));
      record.setText(field, changed);
      std::string expected = before;
      expected.replace(static_cast<std::size_t>(tableField.offset), changed.size(), changed);
      EXPECT_EQ(record.bytes(), expected) << nameOf(tableField);
    }
  };
  check(InventoryKind::players, PlayerRecord::table, 10);
  check(InventoryKind::miscItems, MiscItemRecord::table, 11);
}

TEST(LayoutRoundTrip, ItemSlotsWrittenBackKeepTheRestOfTheInvoice) {
  const std::string before = arbitraryBytes(InvoiceRecord::length, 12);
  for (int k = 1; k <= invoiceSlots; ++k) {
    // A fresh invoice for every slot, so expected differs from before in that slot alone.
    InvoiceRecord invoice(before);
    InvoiceItem item = invoice.item(k);
    item.setText(item.itemState, "i");
    // The item is a record of its own; its change reaches the invoice through setItem, as the
    // return's does through setItemReturn.
    invoice.setItem(k, item);
    ItemReturn back = invoice.itemReturn(k);
    back.setText(back.returnDate, "01-05-1989");
    invoice.setItemReturn(k, back);

    std::string expected = before;
    // Items start at 32 and take 39 bytes, with the state at byte 31 of the item: slot 2 has it at
    // 32 + 39 + 31 = 102.
    expected[32 + 39 * static_cast<std::size_t>(k - 1) + 31] = 'i';
    // Returns start at 590 and take 52 bytes, with the date at byte 3: for slot 2 that is 590 + 52
    // + 3 = 645.
    expected.replace(590 + 52 * static_cast<std::size_t>(k - 1) + 3, 10, "01-05-1989");
    EXPECT_EQ(invoice.bytes(), expected) << "slot " << k;
  }
}

TEST(LayoutRoundTrip, TheInvoiceFileRewritesOneInvoiceInPlace) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  const std::string before = arbitraryBytes(4 * InvoiceRecord::length, 13);
  // The file name is the invoice date with a two-digit year, so opening 01-05-1989 must find this
  // file.
  data.write("01-05-89.INV", before);
  InvoiceFile file;
  file.openInvoiceFile(state, "01-05-1989");
  InvoiceRecord invoice = file.readInvoice(2);
  // Invoice n starts at byte n * 1112, so one record's length lies ahead of invoice 1. Merchandise
  // differs: its record n starts at (n - 1) * 277.
  ASSERT_EQ(invoice.bytes(), before.substr(2 * 1112, 1112));
  invoice.setText(invoice.invoiceStatus, InvoiceStatusCode::bad);
  file.writeInvoice(2, invoice);

  std::string expected = before;
  // The status is two bytes at offset 30, so the one-letter code is stored with a blank behind it.
  expected.replace(2 * 1112 + 30, 2, "B ");
  EXPECT_EQ(data.read("01-05-89.INV"), expected);
}

TEST(LayoutRoundTrip, AMerchandiseRewriteKeepsTheRestAndTheFileStaysOpen) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  const std::string before = arbitraryBytes(3 * 277, 14);
  data.write("MERCH.FIL", before);
  MerchandiseFile file;
  file.openMerchandiseFile(state);
  MerchandiseRecord item = file.readMerchandise(3);
  item.setText(item.salePrice, "4.99");
  file.writeMerchandise(3, item);

  std::string expected = before;
  // Record 3 starts at 554 and the sale price at 655; its seven bytes take 4.99 and three blanks.
  expected.replace(2 * 277 + 101, 7, "4.99   ");
  EXPECT_EQ(data.read("MERCH.FIL"), expected);
  ASSERT_TRUE(file.isOpen());
  // salePrice is a handle that names a place and holds no value, so the one from item also reads
  // the newly fetched record.
  EXPECT_EQ(file.readMerchandise(3).text(item.salePrice), "4.99   ");
}

}  // namespace
}  // namespace qdn
