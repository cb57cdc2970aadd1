// Cell search and the counter rules. A lock of record 6 is held by a CountersLock on the lock
// file of ItemFiles, so that the reopen after each counter write keeps it. Operations that hold
// it call the unlocked rules below, as the lock does not nest.
#include "merch/item_cells.hpp"

#include <algorithm>
#include <string>
#include <thread>

#include "frame/numbers.hpp"
#include "platform/record_lock.hpp"

namespace qdn::merch {

namespace {

constexpr int countersRecord = 6;

// Tries at a held lock before sleeping on it. The station before holds record 6 for a few
// system calls, tens of microseconds; sleeping and being woken costs more than that, and with
// several stations adding at once it was most of their time. A few hundred tries, each giving
// way to whatever else is ready to run, outlast a few such holds; a longer wait sleeps.
constexpr int lockTries = 300;

// Record 6 of KEYS.FIL locked for the life of the guard, in both sharing modes: on a machine of
// its own the lock costs one system call and never waits.
class CountersLock {
 public:
  explicit CountersLock(ItemFiles files) {
    const std::string path = files.state.dataDirectory + "KEYS.FIL";
    if (!files.lockFile.isOpen() || files.lockFile.path() != path)
      files.lockFile.open(path, KeysFile::recordLength, platform::Sharing::denyNone);
    for (int k = 0; k < lockTries && !lock_; ++k) {
      if (k > 0) std::this_thread::yield();
      lock_ = platform::RecordLock::tryLock(files.lockFile, range, mode);
    }
    if (!lock_) lock_ = platform::RecordLock::lock(files.lockFile, range, mode);
  }

 private:
  static constexpr auto range = platform::LockRange::record(countersRecord);
  static constexpr auto mode = platform::LockMode::exclusive;
  platform::RecordLock lock_;
};

// Read-ahead for one scan, off again however the scan ends.
class ReadAheadScope {
 public:
  ReadAheadScope(platform::RecordFile& file, int records) : file_(file) {
    file_.setReadAhead(records);
  }
  ~ReadAheadScope() { file_.setReadAhead(0); }
  ReadAheadScope(const ReadAheadScope&) = delete;
  ReadAheadScope& operator=(const ReadAheadScope&) = delete;

 private:
  platform::RecordFile& file_;
};

int hintFrom(const MerchandiseCounters& counters) { return std::max(counters.firstEmptyHint, 1); }

// The wanted-th empty cell from record first on; records past the end of the file are never
// empty cells, so the scan stops there.
std::optional<int> scanForCell(MerchandiseFile& items, int first, int wanted) {
  platform::RecordFile& file = items.file();
  const int last = std::min(searchLimit, file.recordCount());
  ReadAheadScope readAhead(file, searchReadAhead);
  int seen = 0;
  for (int r = first; r <= last; ++r) {
    if (!isEmptyCell(items.readMerchandise(r))) continue;
    if (++seen == wanted) return r;
  }
  return std::nullopt;
}

void countNewItemUnlocked(ItemFiles files, int c) {
  MerchandiseCounters counters = readMerchandiseCounters(files.keys);
  counters.firstEmptyHint = hintFrom(counters);
  if (c <= counters.highestRecord) {
    --counters.emptyCellCount;
  } else {
    counters.emptyCellCount += c - counters.highestRecord - 1;
    counters.highestRecord = c;
  }
  writeMerchandiseCounters(files.keys, files.state, counters);
}

void markCellEmptyUnlocked(ItemFiles files, int r) {
  files.items.writeMerchandise(r, emptyCell());
  MerchandiseCounters counters = readMerchandiseCounters(files.keys);
  if (r < counters.firstEmptyHint) counters.firstEmptyHint = r;
  ++counters.emptyCellCount;
  writeMerchandiseCounters(files.keys, files.state, counters);
}

}  // namespace

int searchStation(const Text& stationText) {
  const double station = textToNumber(stationText);
  return station < 1 ? 1 : static_cast<int>(std::min(station, 1.0e6));
}

std::optional<int> findEmptyCell(ItemFiles files, int station) {
  station = std::max(station, 1);
  if (station != 1) {
    const int hint = hintFrom(readMerchandiseCounters(files.keys));
    return scanForCell(files.items, hint, 2 * station - 1);
  }
  CountersLock lock(files);
  const int hint = hintFrom(readMerchandiseCounters(files.keys));
  std::optional<int> found = scanForCell(files.items, hint, 1);
  // Read again just before the write: the hint goes back with the counters as they stand now.
  MerchandiseCounters counters = readMerchandiseCounters(files.keys);
  if (found && *found != counters.firstEmptyHint) {
    counters.firstEmptyHint = *found;
    writeMerchandiseCounters(files.keys, files.state, counters);
  }
  return found;
}

std::optional<int> offeredCell(ItemFiles files, int station) {
  std::optional<int> found = findEmptyCell(files, station);
  if (found && *found + 3 > readMerchandiseCounters(files.keys).capacity) return std::nullopt;
  return found;
}

void countNewItem(ItemFiles files, int c) {
  CountersLock lock(files);
  countNewItemUnlocked(files, c);
}

void markCellEmpty(ItemFiles files, int r) {
  CountersLock lock(files);
  markCellEmptyUnlocked(files, r);
}

SaveResult saveNewItem(ItemFiles files, int r, const MerchandiseRecord& item) {
  CountersLock lock(files);
  if (!isEmptyCell(files.items.readMerchandise(r))) return SaveResult::cellInUse;
  countNewItemUnlocked(files, r);
  files.items.writeMerchandise(r, item);
  return SaveResult::saved;
}

SaveResult saveEditedItem(ItemFiles files, int r, const MerchandiseRecord& item) {
  CountersLock lock(files);
  if (isEmptyCell(files.items.readMerchandise(r))) countNewItemUnlocked(files, r);
  files.items.writeMerchandise(r, item);
  return SaveResult::saved;
}

SaveResult removeItem(ItemFiles files, int r) {
  CountersLock lock(files);
  if (isEmptyCell(files.items.readMerchandise(r))) return SaveResult::alreadyEmpty;
  markCellEmptyUnlocked(files, r);
  return SaveResult::saved;
}

}  // namespace qdn::merch
