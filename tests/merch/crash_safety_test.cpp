// MERCH's saves and removal killed at every step of their update (support/crash_table.hpp):
// after the next station's search, which rolls back what a gone station left, the two files
// are the old ones or the new ones, and the counters agree with a recount of MERCH.FIL.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "item_store.hpp"
#include "merch/item_cells.hpp"
#include "merch_worker.hpp"
#include "support/crash_table.hpp"

namespace qdn {
namespace {

using testing::StationFiles;

struct MerchCrash {
  const char* name;
  std::string picture;
  MerchandiseCounters counters;
  std::function<void(StationFiles&)> update;
};

void PrintTo(const MerchCrash& c, std::ostream* out) { *out << c.name; }

const MerchCrash merchCrashes[] = {
    {"AddAboveTheTop",
     "III.III.....",
     {12, 7, 1, 4},
     [](StationFiles& s) { merch::saveNewItem(s.files(), 10, testing::testItem("NEW")); }},
    {"AddIntoACountedCell",
     "III.III.....",
     {12, 7, 1, 4},
     [](StationFiles& s) { merch::saveNewItem(s.files(), 4, testing::testItem("NEW")); }},
    {"RemoveBelowTheHint",
     "IIIIII.I....",
     {12, 8, 1, 7},
     [](StationFiles& s) { merch::removeItem(s.files(), 2); }},
    {"EditOfAnItemRemovedMeanwhile",
     "III.III.....",
     {12, 7, 1, 4},
     [](StationFiles& s) { merch::saveEditedItem(s.files(), 8, testing::testItem("EDITED")); }},
    {"EditOfAnItem",
     "III.III.....",
     {12, 7, 1, 4},
     [](StationFiles& s) { merch::saveEditedItem(s.files(), 2, testing::testItem("EDITED")); }},
};

testing::CrashCase crashCase(const MerchCrash& c) {
  return {
      .name = c.name,
      .files = {"KEYS.FIL", "MERCH.FIL"},
      .build =
          [&c](const std::string& directory) {
            const HandOverState state = testing::stationOn(directory);
            testing::writeItemFile(state, c.picture);
            testing::writeCounters(state, c.counters);
          },
      .update =
          [&c](const std::string& directory) {
            StationFiles station(directory);
            c.update(station);
          },
      // Station 1 looking for a cell: an update of the counters record of its own.
      .recover =
          [](const std::string& directory) {
            StationFiles next(directory);
            merch::findEmptyCell(next.files(), 1);
          },
      .problems = testing::counterProblems,
  };
}

class MerchCrashTable : public ::testing::TestWithParam<MerchCrash> {};

TEST_P(MerchCrashTable, AKillAtAnyStepLeavesTheOldOrTheNewFiles) {
  const testing::CrashWalk walk = testing::walkKillPoints(crashCase(GetParam()));
  EXPECT_GT(walk.killed, 0);
  EXPECT_EQ(walk.failures, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, MerchCrashTable, ::testing::ValuesIn(merchCrashes),
                         [](const auto& param) { return std::string(param.param.name); });

// The same table with the journal left out: some kill leaves the counters and the cell apart.
TEST(MerchCrashTableWithoutJournal, AKillLeavesTheCountersAndTheCellApart) {
  for (const MerchCrash& c : merchCrashes) {
    if (std::string(c.name) == "EditOfAnItem") continue;  // one record: nothing to leave apart
    SCOPED_TRACE(c.name);
    EXPECT_NE(testing::walkKillPoints(crashCase(c), true).failures, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qdn
