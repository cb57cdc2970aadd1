// Cell search and the counter rules. Every change of the counters and of a cell goes through
// the frame's shared updates: an item and the counters as one update of two pieces under the
// lock of record 6 (taken on the lock file of ItemFiles, which the reopens leave alone), the
// search's hint as an update of record 6 alone. The rules themselves work on the bytes the
// update hands them and touch no file.
#include "merch/item_cells.hpp"

#include <algorithm>
#include <string>

#include "frame/numbers.hpp"
#include "frame/shared_records.hpp"

namespace qdn::merch {

namespace {

constexpr int countersRecord = MERCHANDISE_COUNTERS_RECORD;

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

void countNewItemIn(std::string& countersBytes, int c) {
  MerchandiseCounters counters = countersFromRecord(countersBytes);
  counters.firstEmptyHint = hintFrom(counters);
  if (c <= counters.highestRecord) {
    --counters.emptyCellCount;
  } else {
    counters.emptyCellCount += c - counters.highestRecord - 1;
    counters.highestRecord = c;
  }
  putCounters(countersBytes, counters);
}

void countEmptyCellIn(std::string& countersBytes, int r) {
  MerchandiseCounters counters = countersFromRecord(countersBytes);
  if (r < counters.firstEmptyHint) counters.firstEmptyHint = r;
  ++counters.emptyCellCount;
  putCounters(countersBytes, counters);
}

platform::RecordFile& lockFileOf(ItemFiles files) {
  const std::string path = files.state.dataDirectory + "KEYS.FIL";
  if (!files.lockFile.isOpen() || files.lockFile.path() != path)
    files.lockFile.open(path, KeysFile::recordLength, platform::Sharing::denyNone);
  return files.lockFile;
}

// Which piece of the update is which: a new item shows the counters first, a removal the
// empty cell first.
enum class Order { countersFirst, itemFirst };
struct CellChange {
  std::string& counters;
  std::string& item;
};

// The counters record and cell r as one update under the counters' lock; change sees both.
// The files are opened again afterwards, as every write of them is followed.
void updateCell(ItemFiles files, int r, Order order,
                const std::function<void(CellChange)>& change) {
  platform::RecordFile& keys = files.keys.file();
  platform::RecordFile& items = files.items.file();
  const RecordSpan counters{keys, countersRecord, 1};
  const RecordSpan cell{items, r, 1};
  const bool countersFirst = order == Order::countersFirst;
  updateSharedRecordSet({{lockFileOf(files), countersRecord, 1}},
                        {countersFirst ? counters : cell, countersFirst ? cell : counters},
                        [&](std::vector<std::string>& pieces) {
                          change({pieces[countersFirst ? 0 : 1], pieces[countersFirst ? 1 : 0]});
                        });
  files.keys.open(files.state);
  files.items.openMerchandiseFile(files.state);
}

bool isEmptyCellBytes(const std::string& bytes) { return isEmptyCell(MerchandiseRecord(bytes)); }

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
  std::optional<int> found;
  bool moved = false;
  updateSharedRecord(files.keys.file(), countersRecord, [&](std::string& record) {
    MerchandiseCounters counters = countersFromRecord(record);
    found = scanForCell(files.items, hintFrom(counters), 1);
    if (found && *found != counters.firstEmptyHint) {
      counters.firstEmptyHint = *found;
      putCounters(record, counters);
      moved = true;
    }
  });
  if (moved) files.keys.open(files.state);
  return found;
}

std::optional<int> offeredCell(ItemFiles files, int station) {
  std::optional<int> found = findEmptyCell(files, station);
  if (found && *found + 3 > readMerchandiseCounters(files.keys).capacity) return std::nullopt;
  return found;
}

void countNewItem(ItemFiles files, int c) {
  updateSharedRecord(files.keys.file(), countersRecord,
                     [&](std::string& record) { countNewItemIn(record, c); });
  files.keys.open(files.state);
}

void markCellEmpty(ItemFiles files, int r) {
  updateCell(files, r, Order::itemFirst, [&](CellChange cell) {
    cell.item = emptyCell().bytes();
    countEmptyCellIn(cell.counters, r);
  });
}

SaveResult saveNewItem(ItemFiles files, int r, const MerchandiseRecord& item) {
  SaveResult result = SaveResult::saved;
  updateCell(files, r, Order::countersFirst, [&](CellChange cell) {
    if (!isEmptyCellBytes(cell.item)) {
      result = SaveResult::cellInUse;
      return;
    }
    countNewItemIn(cell.counters, r);
    cell.item = item.bytes();
  });
  return result;
}

SaveResult saveEditedItem(ItemFiles files, int r, const MerchandiseRecord& item) {
  updateCell(files, r, Order::countersFirst, [&](CellChange cell) {
    if (isEmptyCellBytes(cell.item)) countNewItemIn(cell.counters, r);
    cell.item = item.bytes();
  });
  return SaveResult::saved;
}

SaveResult removeItem(ItemFiles files, int r) {
  SaveResult result = SaveResult::saved;
  updateCell(files, r, Order::itemFirst, [&](CellChange cell) {
    if (isEmptyCellBytes(cell.item)) {
      result = SaveResult::alreadyEmpty;
      return;
    }
    cell.item = emptyCell().bytes();
    countEmptyCellIn(cell.counters, r);
  });
  return result;
}

}  // namespace qdn::merch
