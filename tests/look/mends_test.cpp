// The mends: each leaves a store that checks without the fault, the files the programs read
// then read as they should, and the counters mend keeps every item a station adds meanwhile.
#include "look/mends.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "frame/configuration.hpp"
#include "frame/numbers.hpp"
#include "frame/shared_records.hpp"
#include "look/checks.hpp"
#include "look_store.hpp"
#include "platform/record_file.hpp"
#include "records/customer_records.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using look::Mark;
using testing::LookStore;

// The mendable line of the file, or a failure.
look::CheckLine mendableLine(const look::CheckLines& lines, const std::string& file) {
  for (const look::CheckLine& line : lines)
    if (line.file == file && line.mendable()) return line;
  ADD_FAILURE() << "no mend offered for " << file << " in\n" << testing::listed(lines);
  return {};
}

struct MendCase {
  const char* name;
  std::function<void(const LookStore&)> damage;
  std::string file;                                  // whose line offers the mend
  std::function<void(const LookStore&)> afterwards;  // what the programs then find
};

// An interrupted append: part of a record after the last whole one.
void appendHalfRecord(const LookStore& s, const std::string& name) {
  s.data.write(name, s.data.read(name) + std::string(120, 'Q'));
}

TEST(Mends, EachLeavesAStoreThatChecksWithoutItsFault) {
  const std::string original = LookStore().data.read("CUSTA-1.FIL");
  const MendCase cases[] = {
      {"counters one off", [](const LookStore& s) { s.setKey(6, 3, "2"); }, "KEYS.FIL",
       [](const LookStore& s) {
         EXPECT_EQ(s.key(6, 3), "3         ");
         EXPECT_EQ(s.key(6, 2), "70        ");
         EXPECT_EQ(s.key(6, 4), "25        ");
       }},
      {"a partial last record", [](const LookStore& s) { appendHalfRecord(s, "CUSTA-1.FIL"); },
       "CUSTA-1.FIL",
       [&original](const LookStore& s) {
         EXPECT_EQ(s.data.read("CUSTA-1.FIL"), original);
         EXPECT_EQ(s.data.read("CUSTA-1.FIL.BAK"), original + std::string(120, 'Q'));
         HandOverState state;
         state.dataDirectory = s.data.prefix();
         CustomerFiles customers;
         customers.openCustomerFiles(state, 1);
         EXPECT_EQ(customers.readAddress(300).bytes(), original.substr(299 * 264));
       }},
      {"a leftover temporary file",
       [](const LookStore& s) { s.data.write("12-21-26.LOG.tmp99999999-1", "1\r\n"); },
       "12-21-26.LOG.tmp99999999-1",
       [](const LookStore& s) {
         EXPECT_FALSE(std::filesystem::exists(s.data.file("12-21-26.LOG.tmp99999999-1")));
         EXPECT_TRUE(std::filesystem::exists(s.data.file("12-21-26.LOG")));
       }},
      {"an empty invoice file", [](const LookStore& s) { s.data.write("11-30-26.INV", ""); },
       "11-30-26.INV",
       [](const LookStore& s) {
         EXPECT_FALSE(std::filesystem::exists(s.data.file("11-30-26.INV")));
       }},
  };
  for (const MendCase& c : cases) {
    SCOPED_TRACE(c.name);
    LookStore store;
    c.damage(store);
    look::CheckLine line = mendableLine(look::runChecks(store.store()), c.file);
    if (!line.mendable()) continue;
    look::applyMend(store.store(), line.mend);
    look::CheckLines again = look::runChecks(store.store());
    EXPECT_NE(look::worstMark(again), Mark::fault) << testing::listed(again);
    for (const look::CheckLine& after : again)
      EXPECT_FALSE(after.mendable()) << look::lineText(after);
    c.afterwards(store);
    // The menu's loaders still read the store.
    HandOverState state;
    state.dataDirectory = store.data.prefix();
    EXPECT_NO_THROW(loadConfiguration(state));
  }
}

TEST(Mends, ACutRefusesWhenTheFileChangedOrACopyIsThere) {
  LookStore store;
  appendHalfRecord(store, "MERCH.FIL");
  look::CheckLine line = mendableLine(look::runChecks(store.store()), "MERCH.FIL");
  store.data.write("MERCH.FIL.BAK", "an older copy");
  std::string damaged = store.data.read("MERCH.FIL");
  EXPECT_THROW(look::applyMend(store.store(), line.mend), std::runtime_error);
  std::filesystem::remove(store.data.file("MERCH.FIL.BAK"));
  appendHalfRecord(store, "MERCH.FIL");  // another station went on writing meanwhile
  EXPECT_THROW(look::applyMend(store.store(), line.mend), std::runtime_error);
  EXPECT_EQ(store.data.read("MERCH.FIL"), damaged + std::string(120, 'Q'));
  EXPECT_FALSE(std::filesystem::exists(store.data.file("MERCH.FIL.BAK")));
}

TEST(Mends, ALeftoverOfARunningSaveIsKept) {
  LookStore store;
  std::string name = "12-21-26.LOG.tmp" + std::to_string(::getpid()) + "-1";
  store.data.write(name, "1\r\n");
  look::CheckLines lines = look::checkLeftovers(store.store());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].mendable());
  EXPECT_NE(look::lineText(lines[0]).find("is saving 12-21-26.LOG now"), std::string::npos);
  look::Mend forced{look::MendKind::removeLeftover, store.data.file(name), 0, 0, ::getpid()};
  EXPECT_THROW(look::applyMend(store.store(), forced), std::runtime_error);
  EXPECT_TRUE(std::filesystem::exists(store.data.file(name)));
}

// --- the counters mend against a station adding items ---

int counter(const std::string& record, int f) {
  return static_cast<int>(textToNumber(std::string_view(record).substr((f - 1) * 10, 10)));
}

void setCounter(std::string& record, int f, int value) {
  std::string text = std::to_string(value);
  text.resize(10, ' ');
  record.replace(static_cast<std::size_t>((f - 1) * 10), 10, text);
}

// As MERCH saves a new item: under the lock of KEYS.FIL record 6, the first empty cell found,
// the item written into it and the counters changed by the new-item rule.
void addItem(const std::string& directory, int n) {
  platform::RecordFile keys, items;
  keys.open(directory + "KEYS.FIL", 80, platform::Sharing::denyNone);
  items.open(directory + "MERCH.FIL", MerchandiseRecord::length, platform::Sharing::denyNone);
  updateSharedRecord(keys, 6, [&](std::string& record) {
    int cell = 1, capacity = counter(record, 1);
    while (cell <= capacity && !isEmptyCell(MerchandiseRecord(items.read(cell)))) ++cell;
    if (cell > capacity) throw std::runtime_error("the file is full");
    int highest = counter(record, 2), empty = counter(record, 3);
    if (cell <= highest) {
      --empty;
    } else {
      empty += cell - highest - 1;
      highest = cell;
    }
    MerchandiseRecord item;
    item.setText(item.description, "WORKER ITEM " + std::to_string(n));
    item.setText(item.unitOfMeasure, "EA");
    items.write(cell, item.bytes());
    setCounter(record, 2, highest);
    setCounter(record, 3, empty);
  });
}

int itemsOnFile(const LookStore& store) {
  std::string bytes = store.data.read("MERCH.FIL");
  int items = 0;
  for (std::size_t at = 0; at + 277 <= bytes.size(); at += 277)
    if (bytes.substr(at + 50, 2) != "XX") ++items;
  return items;
}

TEST(Mends, TheCountersMendKeepsEveryItemAStationAddsMeanwhile) {
  LookStore store;
  const int before = itemsOnFile(store);
  constexpr int added = 50;  // of the 53 empty cells
  store.setKey(6, 3, "1");   // two empty cells too few
  look::CheckLine line = mendableLine(look::checkMerchandise(store.store()), "KEYS.FIL");
  testing::WorkerProcesses workers;
  testing::Pipe notices;
  workers.start([&] {
    notices.send("s");
    for (int n = 1; n <= added; ++n) {
      addItem(store.data.prefix(), n);
      ::usleep(500);  // the station's user takes a moment per item, so mends fall between
    }
    notices.send("d");
    return 0;
  });
  ASSERT_EQ(notices.receive(), 's');
  // Mends one after another for as long as the station adds items.
  int mends = 0;
  for (bool done = false; !done; done = notices.receive(0) == 'd', ++mends)
    look::applyMend(store.store(), line.mend);
  EXPECT_GT(mends, 1);
  EXPECT_EQ(workers.waitAll(), std::vector<int>{0});
  // The damage was mended while the station worked, and nothing it did was undone: every item
  // is on file and the counters, last written by whichever came last, count them all.
  EXPECT_EQ(itemsOnFile(store), before + added);
  look::CheckLines lines = look::checkMerchandise(store.store());
  EXPECT_EQ(look::worstMark(lines), Mark::ok) << testing::listed(lines);
  EXPECT_EQ(counter(store.data.read("KEYS.FIL").substr(5 * 80, 80), 2) -
                counter(store.data.read("KEYS.FIL").substr(5 * 80, 80), 3),
            before + added);
}

}  // namespace
}  // namespace qdn
