// Files hold whatever a crash, a bad disk or another program left in them. Records of arbitrary
// bytes, files whose length is no multiple of the record length and KEYS.FIL of noise are read
// by the rules, and every count or record number taken from them stays within its bounds.
#include <gtest/gtest.h>

#include <cmath>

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

// Serves as the number of seeds per test and also as a distance between seeds: adding it gives the
// account records seeds 300 to 599, clear of the 0 to 299 used for the addresses.
constexpr std::uint32_t rounds = 300;

// Walks the record's own field table and reads each entry as text, as a number and as a blank
// test. The text must have the field's full width even when the record was built from too few
// bytes. The other two results are dropped, since with noise it matters only that the calls
// return. R must offer table and Handle.
template <class R>
void expectEveryFieldReads(const R& record) {
  for (const FieldSpec& tableField : R::table) {
    typename R::Handle field(tableField.name, tableField.offset, tableField.width, tableField.index);
    EXPECT_EQ(record.text(field).size(), static_cast<std::size_t>(tableField.width));
    (void)record.number(field);
    (void)record.isBlank(field);
  }
}

// Lengths around the record length, so records come short, whole and too long.
std::string someRecordBytes(std::size_t length, std::uint32_t seed) {
  // seed % 3 chooses nothing, half or the whole length, and seed % 7 adds up to 6 bytes. For
  // length 264, seed 1 gives 132 + 1 = 133 bytes, seed 2 gives 266 and seed 14 exactly 264.
  // Multiplying before halving keeps an odd length such as 277 whole.
  return arbitraryBytes(length * (seed % 3) / 2 + seed % 7, seed);
}

TEST(GarbageRecords, CustomersReadByTheRules) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  // All 26 cities share one text, so whatever code the noise holds, the answer is either this text
  // or empty, and anything else is an error.
  for (int i = 0; i <= 25; ++i) state.optionText[6][i] = "CITY";
  double today = dayNumberOf(state, "06-15-1995");
  for (std::uint32_t seed = 0; seed < rounds; ++seed) {
    CustomerAddressRecord address(someRecordBytes(264, seed));
    CustomerAccountRecord account(someRecordBytes(336, seed + rounds));
    expectEveryFieldReads(address);
    expectEveryFieldReads(account);
    std::string city = cityName(state, address);
    EXPECT_TRUE(city.empty() || city == "CITY");
    (void)labelMembershipState(state, account, today);
    (void)statisticsMembershipState(state, account, today);
  }
}

TEST(GarbageRecords, InvoicesGiveCountsAndRecordNumbersWithinBounds) {
  for (std::uint32_t seed = 0; seed < rounds; ++seed) {
    InvoiceRecord invoice(someRecordBytes(1112, seed));
    // The same noise is read under both layouts, because record 1 of an invoice file is a header
    // of the same length as an invoice.
    InvoiceFileHeader header(invoice.bytes());
    expectEveryFieldReads(invoice);
    expectEveryFieldReads(header);
    EXPECT_GE(invoiceCountOf(header), 0);
    int used = usedItemCount(invoice);
    // These two stop the test on failure, unlike the expectations around them, because used bounds
    // the loop below and item(k) throws for a slot outside 1 to 10.
    ASSERT_GE(used, 0);
    ASSERT_LE(used, invoiceSlots);
    for (int k = 1; k <= used; ++k) {
      InvoiceItem item = invoice.item(k);
      expectEveryFieldReads(item);
      expectEveryFieldReads(invoice.itemReturn(k));
      EXPECT_GE(catalogEntryOf(item.number(item.itemNumber)).record, 0);
      (void)isStillOut(invoice.itemReturn(k));
    }
    (void)invoiceTotal(invoice);
    (void)paymentMethodOf(invoice);
    // Starts at 2 because chargeIsTaxable throws for category 1.
    for (int c = 2; c <= 5; ++c) (void)chargeIsTaxable(invoice, c);
  }
}

TEST(GarbageRecords, ItemRecordsReadByTheRules) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  double today = dayNumberOf(state, "06-15-1995");
  for (std::uint32_t seed = 0; seed < rounds; ++seed) {
    MerchandiseRecord item(someRecordBytes(277, seed));
    expectEveryFieldReads(item);
    (void)isEmptyCell(item);
    MovieRecord movie(someRecordBytes(158, seed));
    expectEveryFieldReads(movie);
    EXPECT_GE(titleRecordOf(movie), 0);
    expectEveryFieldReads(TitleRecord(someRecordBytes(195, seed)));
    for (InventoryKind kind : {InventoryKind::players, InventoryKind::miscItems}) {
      // Both kinds get the same bytes, and the kind decides the record's length. The input must
      // therefore be cut or padded to recordLength(kind) whatever its size.
      InventoryRecord unit(kind, someRecordBytes(316, seed));
      EXPECT_EQ(unit.bytes().size(), static_cast<std::size_t>(recordLength(kind)));
      (void)isEmptyCell(unit);
      EXPECT_TRUE(std::isfinite(unitDays(state, today, unit.view(unit.purchaseDate))));
      EXPECT_TRUE(std::isfinite(unitDays(state, today, unit.view(unit.lastRentDate))));
    }
  }
}

TEST(GarbageRecords, KeysOfNoiseGiveCountersWithinBounds) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    // Ten records of 80 bytes are followed by 0 to 49 more, so the file mostly ends in a broken
    // eleventh record.
    data.write("KEYS.FIL", arbitraryBytes(800 + seed, seed));
    KeysFile keys;
    keys.open(state);
    for (int store = 0; store <= 4; ++store) {
      int highest = highestCustomerNumber(keys, store);
      EXPECT_GE(highest, 0);
      EXPECT_LE(highest, maxCustomerNumber);
    }
    MerchandiseCounters counters = readMerchandiseCounters(keys);
    // The counters may come out negative, so the bound is put on the size of the number and not on
    // its sign.
    for (int counter : {counters.capacity, counters.highestRecord, counters.emptyCellCount,
                        counters.firstEmptyHint})
      EXPECT_LE(std::abs(counter), 9'999'999);
    EXPECT_GE(highestUnitNumber(keys, InventoryKind::players), 0);
    // Miscellaneous items are numbered from 501, so 500 stands for none of them and is the floor
    // even when the field holds noise.
    EXPECT_GE(highestUnitNumber(keys, InventoryKind::miscItems), 500);
  }
}

// Every file read record by record up to past its end, whatever its length.
TEST(GarbageRecords, FilesOfAnyLengthReadToTheirEnd) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    // Seed 0 gives exactly three invoice records, 3336 bytes; each further seed adds 97 bytes, so
    // the files end at changing places within a record.
    std::size_t length = 1112 * 3 + seed * 97;
    for (const char* name : {"CUSTA-1.FIL", "CUSTB-1.FIL", "01-05-89.INV", "MERCH.FIL",
                             "MOVIES.FIL", "TITLES.FIL", "PLAYERS.FIL", "MISC.FIL"})
      data.write(name, arbitraryBytes(length, seed));
    CustomerFiles customers;
    customers.openCustomerFiles(state, 1);
    InvoiceFile invoices;
    invoices.openInvoiceFile(state, "01-05-1989");
    MerchandiseFile merchandise;
    merchandise.openMerchandiseFile(state);
    MovieFiles movies;
    movies.open(state);
    InventoryFile players, misc;
    players.openInventoryFile(state, InventoryKind::players);
    misc.openInventoryFile(state, InventoryKind::miscItems);
    (void)invoiceCountOf(invoices.readInvoiceHeader());
    // 158 is the length of a movie record, the shortest of those whose fields are read here, so
    // the loop passes the end of these files. With 3336 bytes it runs from 0 to 23, where the
    // movie file has 21 whole records and a rest of 18 bytes.
    for (int n = 0; n <= static_cast<int>(length / 158) + 2; ++n) {
      expectEveryFieldReads(customers.readCustomer(n).address);
      expectEveryFieldReads(invoices.readInvoice(n));
      expectEveryFieldReads(merchandise.readMerchandise(n));
      expectEveryFieldReads(movies.readMovieTitle(n));
      (void)isEmptyCell(players.readInventoryRecord(n));
      (void)isEmptyCell(misc.readInventoryRecord(n));
    }
    // One past the possible short record: 3336 / 264 is 12, record 13 is the broken one and 14
    // lies beyond the end. Account records are longer, so their file has ended by then too.
    EXPECT_EQ(customers.readCustomer(static_cast<int>(length / 264) + 2).account,
              CustomerAccountRecord());
  }
}

}  // namespace
}  // namespace qdn
