// The empty-cell search and the counter rules, as one table over small stores written by code:
// each case runs one operation and checks its result, the four counters, the record it touched
// and that fields 5 to 8 of the counters record are as they were.
#include "merch/item_cells.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <ostream>
#include <optional>
#include <string>
#include <thread>

#include "item_store.hpp"
#include "platform/record_lock.hpp"

namespace qdn {
namespace {

using merch::SaveResult;
using testing::ItemStore;
using testing::StationFiles;

// The two ways of looking for a cell differ near the end of the file. find takes the cell the
// search gives, while offer answers "full" when that cell lies above the capacity less 3, although
// the hint has moved by then. With a capacity of 100, cell 97 is offered and cell 98 is not.
enum class Operation { find, offer, saveNew, saveEdited, remove };

// Rows fill the members by position, so a new member belongs at the end, with a default. The
// counters before are texts in the order capacity, highest record, empty cells, hint, so that a
// row can hold blanks or garbage. The counters after are the numbers read back.
struct CellCase {
  const char* name;
  std::string picture;
  std::array<std::string, 4> countersBefore;
  Operation operation;
  int station = 1;  // find, offer
  int record = 0;   // the saves and the removal
  int found = 0;    // find, offer: the cell, 0 for "full"
  SaveResult result = SaveResult::saved;
  MerchandiseCounters countersAfter;
  // The find and offer rows name no record and leave this ' ', so no record contents are compared
  // for them.
  char recordAfter = ' ';  // 'I' the new item, '.' an empty cell, ' ' not looked at
};

// A case prints as its name: the test's name says it already, and raw bytes would put memory
// addresses into the names the test runner lists.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

// The top is the highest record ever used, and a removal never lowers it. The empty cells up to it
// are counted, those above it are not. Saving at 12 with the top at 9 puts cells 10 and 11 below
// the new top, so 2 empty cells become 4. A removal lowers the hint when it frees a lower cell (7
// to 5), and a save leaves the hint alone. Only station 1's search moves it to the cell found;
// station 2 takes the third empty cell, so that two stations searching together get different
// ones.
const CellCase cellCases[] = {
    {"FirstItemOfANewFile",
     "..........",
     {"10", "0", "0", "0"},
     Operation::saveNew,
     1,
     1,
     0,
     SaveResult::saved,
     {10, 1, 0, 1},
     'I'},
    {"SearchOnANewFileMovesTheHintToOne",
     "..........",
     {"10", "0", "0", "0"},
     Operation::find,
     1,
     0,
     1,
     SaveResult::saved,
     {10, 0, 0, 1}},
    {"RemovalBelowTheHintLowersIt",
     "IIIIII.II...",
     {"12", "9", "1", "7"},
     Operation::remove,
     1,
     5,
     0,
     SaveResult::saved,
     {12, 9, 2, 5},
     '.'},
    {"RemovalOfTheTopItemKeepsTheTop",
     "IIIIIIIII...",
     {"12", "9", "0", "10"},
     Operation::remove,
     1,
     9,
     0,
     SaveResult::saved,
     {12, 9, 1, 9},
     '.'},
    {"NewItemAboveTheTopCountsTheSkippedCells",
     "II.I.IIII......",
     {"15", "9", "2", "3"},
     Operation::saveNew,
     1,
     12,
     0,
     SaveResult::saved,
     {15, 12, 4, 3},
     'I'},
    {"NewItemBelowTheTopFillsACountedCell",
     "III.III...",
     {"10", "7", "1", "4"},
     Operation::saveNew,
     1,
     4,
     0,
     SaveResult::saved,
     {10, 7, 0, 4},
     'I'},
    {"StationTwoTakesTheThirdCellAndLeavesTheHint",
     "II.II.I.II.I....",
     {"16", "12", "4", "1"},
     Operation::find,
     2,
     0,
     8,
     SaveResult::saved,
     {16, 12, 4, 1}},
    {"StationOneMovesTheHintToWhatItFound",
     "III.I.....",
     {"10", "5", "2", "2"},
     Operation::find,
     1,
     0,
     4,
     SaveResult::saved,
     {10, 5, 2, 4}},
    {"ACellWithinThreeOfTheCapacityIsAFullFile",
     std::string(97, 'I') + "..",
     {"100", "97", "0", "1"},
     Operation::offer,
     1,
     0,
     0,
     SaveResult::saved,
     {100, 97, 0, 98}},
    {"ACellFourBelowTheCapacityIsOffered",
     std::string(96, 'I') + "...",
     {"100", "96", "0", "1"},
     Operation::offer,
     1,
     0,
     97,
     SaveResult::saved,
     {100, 96, 0, 97}},
    {"AnXXRecordHoldingDataIsAnEmptyCell",
     "IIxI",
     {"4", "4", "1", "1"},
     Operation::find,
     1,
     0,
     3,
     SaveResult::saved,
     {4, 4, 1, 3}},
    {"ABlankCountersRecordMakesEverySearchFull",
     "....",
     {"", "", "", ""},
     Operation::offer,
     1,
     0,
     0,
     SaveResult::saved,
     {0, 0, 0, 1}},
    {"GarbageCountersReadAsTheirNumbers",
     "....",
     {"4X", "ZZ", "-", "?"},
     Operation::offer,
     1,
     0,
     1,
     SaveResult::saved,
     {4, 0, 0, 1}},
    {"HugeCountersAreClamped",
     "..........",
     {"99999999999", "0", "0", "1"},
     Operation::find,
     1,
     0,
     1,
     SaveResult::saved,
     {9'999'999, 0, 0, 1}},
    {"AHintBelowOneCountsAsOne",
     "I.I.",
     {"4", "4", "2", "-5"},
     Operation::find,
     1,
     0,
     2,
     SaveResult::saved,
     {4, 4, 2, 2}},
    {"AShortFileIsFullPastItsEnd",
     "IIII",
     {"10", "4", "0", "1"},
     Operation::offer,
     1,
     0,
     0,
     SaveResult::saved,
     {10, 4, 0, 1}},
    {"AStationBeyondItsCellsFindsNone",
     "I.I.I.",
     {"20", "6", "3", "1"},
     Operation::find,
     3,
     0,
     0,
     SaveResult::saved,
     {20, 6, 3, 1}},
    {"ANewItemIntoATakenCellWritesNothing",
     "III...",
     {"6", "3", "0", "4"},
     Operation::saveNew,
     1,
     2,
     0,
     SaveResult::cellInUse,
     {6, 3, 0, 4}},
    {"ANewItemPastTheEndOfAShortFileIsRefused",
     "III",
     {"10", "3", "0", "4"},
     Operation::saveNew,
     1,
     8,
     0,
     SaveResult::cellInUse,
     {10, 3, 0, 4}},
    {"ARemovalDoneTwiceCountsOnce",
     "II.I..",
     {"6", "4", "1", "3"},
     Operation::remove,
     1,
     3,
     0,
     SaveResult::alreadyEmpty,
     {6, 4, 1, 3},
     '.'},
    {"AnEditAfterARemovalCountsTheItemAgain",
     "II.I..",
     {"6", "4", "1", "3"},
     Operation::saveEdited,
     1,
     3,
     0,
     SaveResult::saved,
     {6, 4, 0, 3},
     'I'},
    {"AnEditOfAnItemLeavesTheCounters",
     "II.I..",
     {"6", "4", "1", "3"},
     Operation::saveEdited,
     1,
     2,
     0,
     SaveResult::saved,
     {6, 4, 1, 3},
     'I'},
};

class CellAndCounterRules : public ::testing::TestWithParam<CellCase> {};

// The store is first built with zero counters, then the row's raw texts replace them, because
// ItemStore takes numbers and could not write "" or "4X". The texts go in before the station under
// test opens its files.
TEST_P(CellAndCounterRules, LeaveTheCountersAsTheRulesSay) {
  const CellCase& c = GetParam();
  ItemStore store(c.picture, {});
  testing::writeCounterTexts(testing::stationOn(store.directory.prefix()), c.countersBefore);
  StationFiles station(store.directory.prefix());
  const MerchandiseRecord item = testing::testItem("NEW ITEM");
  // find and offer return no SaveResult, so this start value is what their rows are compared with.
  SaveResult result = SaveResult::saved;
  std::optional<int> found;
  switch (c.operation) {
    case Operation::find: found = merch::findEmptyCell(station.files(), c.station); break;
    case Operation::offer: found = merch::offeredCell(station.files(), c.station); break;
    case Operation::saveNew: result = merch::saveNewItem(station.files(), c.record, item); break;
    case Operation::saveEdited:
      result = merch::saveEditedItem(station.files(), c.record, item);
      break;
    case Operation::remove: result = merch::removeItem(station.files(), c.record); break;
  }
  // An empty optional means no cell; it becomes 0, which the rows use for "full".
  if (c.operation == Operation::find || c.operation == Operation::offer) {
    EXPECT_EQ(found.value_or(0), c.found);
  }
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(station.counters(), c.countersAfter);
  // The counters share their record with fields 5 to 8, so an operation that rewrote the whole
  // record from its four numbers would fail here.
  EXPECT_EQ(station.marker(), testing::counterMarker);
  MerchandiseRecord after = station.items.readMerchandise(c.record);
  const int size = static_cast<int>(c.picture.size());
  if (c.recordAfter == 'I') {
    EXPECT_EQ(after, item);
  }
  // The whole record has to match, not just the "XX" unit: a removal must leave nothing of the old
  // item behind.
  if (c.recordAfter == '.') {
    EXPECT_EQ(after, emptyCell());
  }
  // A refused save must leave the item that was there, "ITEM 2" and not "NEW ITEM". The row that
  // saves at 8 in a file of 3 is left out, having no old record to compare; the size check below
  // covers it.
  if (result == SaveResult::cellInUse && c.record <= size) {
    EXPECT_EQ(after.text(after.description).substr(0, 5), "ITEM ");
  }
  EXPECT_FALSE(station.items.file().recordCount() > size)
      << "a refused or counted save grew the file";
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CellAndCounterRules, ::testing::ValuesIn(cellCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The station number arrives as text. Blank, zero, negative and non-numeric texts all count as
// station 1, and a leading blank is skipped.
TEST(SearchStation, CountsAStationBelowOneAsOne) {
  const std::pair<const char*, int> cases[] = {{"1", 1},  {"3", 3},  {"", 1},  {"0", 1},
                                               {"AB", 1}, {"-2", 1}, {" 2", 2}};
  for (const auto& [text, station] : cases) EXPECT_EQ(merch::searchStation(text), station) << text;
}

TEST(FindEmptyCell, TurnsTheReadAheadOffAndReadsTheFileAfresh) {
  ItemStore store("I...", {4, 4, 3, 1});
  StationFiles station(store.directory.prefix());
  // The hint is 1, which holds an item, so the search goes on to cell 2. The rest of the test
  // relies on that cell, hence the ASSERT.
  ASSERT_EQ(merch::findEmptyCell(station.files(), 1), 2);
  // Another station fills cell 2 behind this one's back; a window kept from the scan would
  // still show it empty.
  StationFiles other(store.directory.prefix());
  other.items.writeMerchandise(2, testing::testItem("OTHER"));
  EXPECT_FALSE(isEmptyCell(station.items.readMerchandise(2)));
  // The save looks at the cell again instead of relying on the earlier search, so the other
  // station's item survives.
  EXPECT_EQ(merch::saveNewItem(station.files(), 2, testing::testItem("MINE")),
            SaveResult::cellInUse);
}

TEST(FindEmptyCell, WorksInSingleUserModeWithoutALock) {
  ItemStore store("I.I.", {4, 4, 2, 1});
  StationFiles station(store.directory.prefix(), false);
  EXPECT_EQ(merch::findEmptyCell(station.files(), 1), 2);
  EXPECT_EQ(merch::saveNewItem(station.files(), 2, testing::testItem("NEW")), SaveResult::saved);
  // Cell 2 is filled, yet the hint still says 2. That is allowed: the hint is only where the next
  // search starts.
  EXPECT_EQ(station.counters(), (MerchandiseCounters{4, 4, 1, 2}));
}

TEST(SaveNewItem, WaitsAsLongAsAnotherStationHoldsTheCounters) {
  ItemStore store("I...", {4, 1, 0, 2});
  StationFiles other(store.directory.prefix());
  // This is a handle of its own on KEYS.FIL, opened deny-none so that the saving station can still
  // open the same file.
  other.lockFile.open(store.directory.prefix() + "KEYS.FIL", KeysFile::recordLength,
                      platform::Sharing::denyNone);
  // Record 6 holds the merchandise counters, so whoever locks it keeps other stations from
  // changing them.
  platform::RecordLock held = platform::RecordLock::lock(
      other.lockFile, platform::LockRange::record(6), platform::LockMode::exclusive);

  StationFiles station(store.directory.prefix());
  // The flag is atomic because this thread reads it while the save runs. The plain result is read
  // only after the join.
  std::atomic<bool> done = false;
  // It starts as a refusal, so the final check passes only if the save really set it.
  SaveResult result = SaveResult::cellInUse;
  std::thread saving([&] {
    result = merch::saveNewItem(station.files(), 2, testing::testItem("MINE"));
    done = true;
  });
  // Far longer than the tries at the lock last: by now the save must be asleep on it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // These checks must stay EXPECTs: an ASSERT would return with the thread still joinable, and its
  // destructor would then end the whole test process.
  EXPECT_FALSE(done) << "the save went on without the lock";
  // Neither the item nor the counters may be written before the lock is had.
  EXPECT_TRUE(isEmptyCell(other.items.readMerchandise(2)));
  EXPECT_EQ(other.counters(), (MerchandiseCounters{4, 1, 0, 2}));
  // The release has to come before the join, or the join would wait for a save that waits for this
  // lock.
  held.release();
  saving.join();

  EXPECT_EQ(result, SaveResult::saved);
  EXPECT_EQ(other.counters(), (MerchandiseCounters{4, 2, 0, 2}));
  EXPECT_EQ(other.items.readMerchandise(2), testing::testItem("MINE"));
}

}  // namespace
}  // namespace qdn
