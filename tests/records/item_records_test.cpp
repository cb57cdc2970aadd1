// The item files: merchandise cells and counters, movie titles, player and misc. item units.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/error.hpp"
#include "record_fixtures.hpp"
#include "records/inventory_records.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"

namespace qdn {
namespace {

using testing::RawRecord;
using testing::TempDirectory;

// These tests pin down the byte layout of the item files and how their readers treat blank,
// damaged and missing data. Most build a record byte by byte with RawRecord and read it back
// through the typed field handles, so a shifted offset shows as a wrong value. The tests on this
// fixture write whole files into a temporary directory, open them through the state that points
// there, and then compare values or raw bytes. A file rewritten in mid-test is opened again before
// the next read.
class ItemFilesTest : public ::testing::Test {
 protected:
  TempDirectory data;
  // Must stay below data: members are initialised in declaration order, and recordState takes the
  // directory's prefix from it.
  HandOverState state = testing::recordState(data);
  KeysFile keys;
};

TEST(MerchandiseRecord, FieldsAndStockLevelsLieWhereTheEditorPutsThem) {
  // The three stock levels repeat every 11 bytes from 184: the cost starts 7 bytes before its
  // quantity, and the next level 4 bytes after that. So level B is at 195 and 202, and level C at
  // 206 and 213.
  MerchandiseRecord item(RawRecord(277)
                             .put(0, "POPCORN")
                             .put(50, "BX")
                             .put(94, "3.49")
                             .put(184, "1.2345")
                             .put(191, "12")
                             .put(195, "1.30")
                             .put(202, "999")
                             .put(206, ".9")
                             .put(213, "4")
                             .put(221, "17")
                             .put(245, "99999.99")
                             .put(269, "5.5")
                             .bytes());
  // text gives the field at its full width, padding included: 7 letters and 13 blanks make 20.
  EXPECT_EQ(item.text(item.description), "POPCORN             ");
  EXPECT_EQ(item.text(item.unitOfMeasure), "BX");
  EXPECT_NEAR(item.number(item.retailPrice), 3.49, 1e-9);
  EXPECT_NEAR(item.number(item.levelCost[Period::A]), 1.2345, 1e-9);
  EXPECT_EQ(item.number(item.levelQuantity[Period::A]), 12);
  EXPECT_NEAR(item.number(item.levelCost[Period::B]), 1.3, 1e-9);
  EXPECT_EQ(item.number(item.levelQuantity[Period::B]), 999);
  EXPECT_NEAR(item.number(item.levelCost[Period::C]), .9, 1e-9);
  EXPECT_EQ(item.number(item.levelQuantity[Period::C]), 4);
  EXPECT_EQ(item.number(item.unitsSold[Period::B]), 17);
  EXPECT_NEAR(item.number(item.salesDollars[Period::C]), 99999.99, 1e-9);
  // 5.5 has an exact binary form, so plain equality holds here, where values such as 3.49 need a
  // tolerance.
  EXPECT_EQ(item.number(item.costOfSales[Period::C]), 5.5);
  EXPECT_FALSE(isEmptyCell(item));
}

TEST(MerchandiseRecord, AnEmptyCellIsAllXAndRecognisedByItsUnitOfMeasureAlone) {
  MerchandiseRecord cell = emptyCell();
  EXPECT_EQ(cell.bytes(), std::string(277, 'X'));
  EXPECT_TRUE(isEmptyCell(cell));
  // A record with a description still counts as an empty cell once its unit of measure is XX.
  EXPECT_TRUE(
      isEmptyCell(MerchandiseRecord(RawRecord(277).put(0, "AN ITEM").put(50, "XX").bytes())));
  EXPECT_FALSE(isEmptyCell(MerchandiseRecord()));  // past the end: neither item nor cell
  // The converse case: X everywhere else does not make a cell empty when the unit reads XY.
  EXPECT_FALSE(isEmptyCell(MerchandiseRecord(RawRecord(277, 'X').put(50, "XY").bytes())));
  // Item numbers are the record number plus 18000, so record 1 is item 18001 and item 18005 is
  // record 5.
  EXPECT_EQ(recordToItemNumber(1), 18001);
  EXPECT_EQ(itemNumberToRecord(18005), 5);
}

TEST_F(ItemFilesTest, MerchandiseCountersAreFieldsOneToFourOfKeysRecordSix) {
  // Four counters of 10 bytes each, then 40 bytes that are not counters. The bytes B3 and 01 among
  // them would show up any conversion of text on the way through.
  std::string record6 =
      "100       9         2         7         FIVE      SIX       "
      "\xB3SEVEN    EIGHT  \x01  ";
  // Five blank records of 80 bytes put this one at byte 400. The record of 7s after it catches a
  // write that runs too far.
  data.write("KEYS.FIL", std::string(5 * 80, ' ') + record6 + std::string(80, '7'));
  keys.open(state);
  EXPECT_EQ(readMerchandiseCounters(keys), (MerchandiseCounters{100, 9, 2, 7}));

  writeMerchandiseCounters(keys, state, {100, 12, 4, 1});
  // The write has to leave keys open, because the next read goes through the same object.
  ASSERT_TRUE(keys.isOpen());
  EXPECT_EQ(readMerchandiseCounters(keys), (MerchandiseCounters{100, 12, 4, 1}));
  // The new counters replace bytes 0 to 39 of the record; everything from byte 40 on must come
  // back unchanged.
  std::string expected = std::string(5 * 80, ' ') + "100       12        4         1         " +
                         record6.substr(40) + std::string(80, '7');
  EXPECT_EQ(data.read("KEYS.FIL"), expected);
}

TEST_F(ItemFilesTest, MissingOrDamagedCountersReadAsWholeNumbers) {
  // No KEYS.FIL has been written yet, so this covers a missing file: four zeros rather than an
  // error.
  keys.open(state);
  EXPECT_EQ(readMerchandiseCounters(keys), (MerchandiseCounters{0, 0, 0, 0}));
  // The record stops after its 40 counter bytes. ABC reads as 0, 12.75 loses its fraction, -3
  // keeps its sign and 1E30 is held to 9,999,999.
  data.write("KEYS.FIL", std::string(5 * 80, ' ') + "ABC       12.75     -3        1E30      ");
  keys.open(state);
  EXPECT_EQ(readMerchandiseCounters(keys), (MerchandiseCounters{0, 12, -3, 9'999'999}));
  // A value wider than its field is refused rather than cut.
  EXPECT_THROW(writeMerchandiseCounters(keys, state, {0, 0, -2'000'000'000, 0}), ProgramError);
}

TEST_F(ItemFilesTest, AMovieNamesItsTitleRecord) {
  // Bytes from 153 hold the title's record number. The three movies carry a usable number,
  // letters, and a negative number.
  data.write("MOVIES.FIL", RawRecord(158).put(153, "2").bytes() +
                               RawRecord(158).put(0, "ZZ").put(153, "ABCDE").bytes() +
                               RawRecord(158).put(153, "-4").bytes());
  // The mark in byte 194, the last of the second title, fills the record to its very end.
  data.write("TITLES.FIL", RawRecord(195).put(0, "FIRST TITLE").bytes() +
                               RawRecord(195).put(0, "CASABLANCA").put(194, "!").bytes());
  MovieFiles movies;
  movies.open(state);
  EXPECT_EQ(titleRecordOf(movies.readMovie(1)), 2);
  TitleRecord title = movies.readMovieTitle(1);
  EXPECT_EQ(title.text(title.titleText), "CASABLANCA" + std::string(25, ' '));
  EXPECT_EQ(movies.readMovieTitle(2), TitleRecord());  // no number: record 0, blanks
  // -4 does parse as a number but names no record, so the blank title comes back here as well.
  EXPECT_EQ(movies.readMovieTitle(3), TitleRecord());
  EXPECT_EQ(movies.readMovieTitle(4), TitleRecord());  // past the end of MOVIES.FIL
}

// Each repair entry takes 37 bytes, in parts of 20, 10 and 7. They start at 104, 141 and 178, and
// the third ends just before the status at 215.
std::string playerBytes() {
  return RawRecord(312)
      .put(0, "VCR PORTABLE")
      .put(20, "SN-1234")
      .put(40, "3 ")
      .put(42, "B")
      .put(43, "2")
      .put(45, "01-05-1990")
      .put(104, "HEADS CLEANED")
      .put(141, "BELT")
      .put(178, "REPAIR 3 PART 1")
      .put(198, "PART 2")
      .put(208, "PART 3")
      .put(215, "O")
      .put(254, "02-01-1990")
      .put(282, "12")
      .put(305, "310.50")
      .bytes();
}

// Description, price code, purchase and rental fields recur here, but mostly at other offsets than
// in a player: the price code is at 40 instead of 42, the status at 219 instead of 215.
std::string miscBytes() {
  return RawRecord(316)
      .put(0, "CAMCORDER")
      .put(20, "WITH BAG")
      .put(40, "C")
      .put(41, "15.00")
      .put(47, "4")
      .put(49, "01-05-1990")
      .put(219, "4")
      .put(289, "7")
      .put(309, "99.95")
      .bytes();
}

// The same handle name must resolve to a different offset depending on the kind the record was
// built with.
TEST(InventoryRecord, BothKindsReadTheirFieldsByTheSameNames) {
  InventoryRecord player(InventoryKind::players, playerBytes());
  EXPECT_EQ(player.text(player.description), "VCR PORTABLE        ");
  EXPECT_EQ(player.text(player.serialNumber), "SN-1234             ");
  EXPECT_EQ(player.number(player.playerType), 3);
  EXPECT_EQ(player.text(player.rentalPriceCode), "B");
  EXPECT_EQ(player.number(player.purchaseLocation), 2);
  EXPECT_EQ(player.text(player.purchaseDate), "01-05-1990");
  EXPECT_EQ(player.text(player.repair[1].part1), "HEADS CLEANED       ");
  EXPECT_EQ(player.text(player.repair[2].part1), "BELT                ");
  EXPECT_EQ(player.text(player.repair[3].part2), "PART 2    ");
  EXPECT_EQ(player.text(player.repair[3].part3), "PART 3 ");
  EXPECT_EQ(player.text(player.status), "O");
  EXPECT_EQ(player.text(player.lastRentDate), "02-01-1990");
  EXPECT_EQ(player.number(player.timesRented[Period::A]), 12);
  EXPECT_EQ(player.number(player.dollarsGenerated[Period::C]), 310.5);

  InventoryRecord misc(InventoryKind::miscItems, miscBytes());
  EXPECT_EQ(misc.text(misc.description), "CAMCORDER           ");
  EXPECT_EQ(misc.text(misc.notes), "WITH BAG            ");
  EXPECT_EQ(misc.text(misc.rentalPriceCode), "C");
  EXPECT_EQ(misc.number(misc.flatRentalPrice), 15);
  EXPECT_EQ(misc.number(misc.purchaseLocation), 4);
  EXPECT_EQ(misc.text(misc.purchaseDate), "01-05-1990");
  EXPECT_EQ(misc.text(misc.status), "4");  // at store 4
  EXPECT_EQ(misc.number(misc.timesRented[Period::B]), 7);
  EXPECT_NEAR(misc.number(misc.dollarsGenerated[Period::C]), 99.95, 1e-9);
}

// Both kinds share one record type, so a handle the kind lacks still compiles. It is refused at
// run time, for reading as text or number and for writing alike.
TEST(InventoryRecord, AFieldTheKindDoesNotHaveIsRefused) {
  InventoryRecord misc(InventoryKind::miscItems, miscBytes());
  EXPECT_THROW(misc.text(misc.serialNumber), std::invalid_argument);
  EXPECT_THROW(misc.setText(misc.playerType, "1"), std::invalid_argument);
  InventoryRecord player(InventoryKind::players, playerBytes());
  EXPECT_THROW(player.number(player.flatRentalPrice), std::invalid_argument);
  EXPECT_EQ(player.bytes(), playerBytes());
}

TEST(InventoryRecord, TheEmptyCellMarkerIsFieldThreeOfAPlayerAndFieldFiveOfAMiscItem) {
  struct Case {
    InventoryKind kind;
    std::size_t offset;
    bool empty;
  };
  // Each kind is tried with XX in its own marker field and in the field that marks the other kind.
  // Offset 43 is field five of a player and 40 is field three of a misc. item, and neither may
  // count.
  const Case cases[] = {{InventoryKind::players, 40, true},
                        {InventoryKind::players, 43, false},
                        {InventoryKind::miscItems, 47, true},
                        {InventoryKind::miscItems, 40, false}};
  for (const Case& c : cases) {
    std::string bytes = c.kind == InventoryKind::players ? playerBytes() : miscBytes();
    // Copies the filled record first and then lays XX over it, so the marker is the sole
    // difference from a unit in use.
    InventoryRecord record(c.kind,
                           RawRecord(bytes.size()).put(0, bytes).put(c.offset, "XX").bytes());
    EXPECT_EQ(isEmptyCell(record), c.empty) << c.offset;
  }
  EXPECT_TRUE(isEmptyCell(InventoryRecord(InventoryKind::players, std::string(312, 'X'))));
  EXPECT_TRUE(isEmptyCell(InventoryRecord(InventoryKind::miscItems, std::string(316, 'X'))));
  // A blank record is not an empty cell; the marker has to be there.
  EXPECT_FALSE(isEmptyCell(InventoryRecord(InventoryKind::players)));
}

TEST_F(ItemFilesTest, HighestUnitNumbersComeFromKeysRecordsFourAndFive) {
  // The numbers stand in field 2, at byte 10 of records four and five. Misc. items are stored less
  // 500, so 37 means unit 537, while a player's 40 is taken as it is. The ZZ in field 1 must not
  // matter.
  data.write("KEYS.FIL", std::string(3 * 80, ' ') + "ZZ        40        " + std::string(60, ' ') +
                             "          37        " + std::string(60, ' '));
  keys.open(state);
  EXPECT_EQ(highestUnitNumber(keys, InventoryKind::players), 40);
  EXPECT_EQ(highestUnitNumber(keys, InventoryKind::miscItems), 537);
  data.write("KEYS.FIL", "");
  keys.open(state);
  EXPECT_EQ(highestUnitNumber(keys, InventoryKind::players), 0);
  // With nothing stored the offset still applies, so the highest misc. number is 500 and the first
  // unit is 501.
  EXPECT_EQ(highestUnitNumber(keys, InventoryKind::miscItems), 500);
  EXPECT_EQ(recordToItemNumber(InventoryKind::miscItems, 1), 501);
  EXPECT_EQ(itemNumberToRecord(InventoryKind::players, 7), 7);
}

TEST(InventoryRecord, UnitDaysCountOnlyFullTenCharacterDates) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  double today = dayNumberOf(state, "03-01-1990");
  struct Case {
    std::string date;
    double days;
  };
  // From 01-05 to 03-01 is 26 days of January, 28 of February and 1 more: 55. A date after today
  // gives a negative count, not 0. The last three have ten characters but years that are not plain
  // digits, and count as 0.
  const Case cases[] = {{"01-05-1990", 55},
                        {"03-01-1990", 0},
                        {"03-02-1990", -1},
                        {"1-5-1990  ", 0},
                        {"1-5-1990", 0},
                        {"          ", 0},
                        {"", 0},
                        {"02-28-1989", 366},
                        {"03-01-9E99", 0},
                        {"03-01--999", 0},
                        {"03-01-1E30", 0}};
  for (const Case& c : cases) EXPECT_EQ(unitDays(state, today, c.date), c.days) << c.date;
  // Ten characters that are no date still give a number, not a failure.
  EXPECT_TRUE(std::isfinite(unitDays(state, today, "13-45-ABCD")));
  // The length is passed because a plain literal would end at its zero byte, after two characters.
  EXPECT_TRUE(std::isfinite(unitDays(state, today, std::string("\xFF\xFE\x00-99-9999", 10))));
}

TEST_F(ItemFilesTest, TheUnitFileOfEachKindIsOpenedWithItsRecordLength) {
  // The second player is cut off after 100 bytes, short of its status at byte 215.
  data.write("PLAYERS.FIL", playerBytes() + playerBytes().substr(0, 100));
  data.write("MISC.FIL", miscBytes());
  InventoryFile units;
  units.openInventoryFile(state, InventoryKind::players);
  EXPECT_EQ(units.readInventoryRecord(1), InventoryRecord(InventoryKind::players, playerBytes()));
  // A short last record still gives the fields it holds, and those beyond the cut read as blanks.
  InventoryRecord shortOne = units.readInventoryRecord(2);
  EXPECT_EQ(shortOne.text(shortOne.description), "VCR PORTABLE        ");
  EXPECT_TRUE(shortOne.isBlank(shortOne.status));
  // Record 0 yields a blank record of the file's kind instead of failing.
  EXPECT_EQ(units.readInventoryRecord(0), InventoryRecord(InventoryKind::players));

  // The same object is opened again for the other kind, so the record length has to change with
  // it, from 312 to 316 bytes.
  units.openInventoryFile(state, InventoryKind::miscItems);
  EXPECT_EQ(units.kind(), InventoryKind::miscItems);
  EXPECT_EQ(units.readInventoryRecord(1), InventoryRecord(InventoryKind::miscItems, miscBytes()));
  EXPECT_EQ(units.readInventoryRecord(2), InventoryRecord(InventoryKind::miscItems));
}

}  // namespace
}  // namespace qdn
