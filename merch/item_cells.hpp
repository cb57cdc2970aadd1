// The empty cells of MERCH.FIL and the counters beside them in KEYS.FIL record 6: which cell a
// new item is offered, and the saves and the removal that fill and empty cells. In network mode
// every counter change, and every re-check of a cell with the write that follows it, runs under
// a lock of record 6 taken on an open file of its own, which the reopens after each write leave
// alone. A save or a removal changes the counters and the cell as one step, for the other
// stations and for a crash (frame/shared_records.hpp). Nothing of either file is kept between
// two operations: each reads what it needs afresh.
#pragma once

#include <optional>

#include "frame/hand_over_state.hpp"
#include "frame/keys_file.hpp"
#include "platform/record_file.hpp"
#include "records/merchandise_record.hpp"

namespace qdn::merch {

// The files the cell operations work on, both open, and KEYS.FIL opened once more for the
// lock of record 6 alone (opened on first use and then kept: the reopens leave it be).
struct ItemFiles {
  const HandOverState& state;
  KeysFile& keys;
  MerchandiseFile& items;
  platform::RecordFile& lockFile;
};

// The search never goes past this record, whatever the capacity.
inline constexpr int searchLimit = 18001;
// Records read at once while searching.
inline constexpr int searchReadAhead = 128;

enum class SaveResult { saved, cellInUse, alreadyEmpty };

// The workstation number as the search counts it: below 1 (blank, "0", letters) counts as 1.
int searchStation(const Text& stationText);

// The cell offered to this station (the 2 x station - 1 th empty cell from the hint), or
// nothing when there is none: "full". Station 1 searches under the lock and moves the hint to
// what it found; the others search without it and leave the hint alone.
std::optional<int> findEmptyCell(ItemFiles files, int station);
// The cell the new-number prompt offers: the search's cell unless it lies within three records
// of the capacity as it stands after the search, which counts as a full file.
std::optional<int> offeredCell(ItemFiles files, int station);

// The counter changes of a new item stored in cell c and of an item removed from record r
// (this one writes the empty cell and the counters as one step, the cell first). Each takes
// the lock for itself.
void countNewItem(ItemFiles files, int c);
void markCellEmpty(ItemFiles files, int r);

// One step under the lock from the re-check to the last write. A new item goes only into a
// cell still empty (counters first, then the record); an edit is written whatever stands there,
// and counted as new when the item was removed meanwhile; a removal of a cell already empty
// writes nothing.
SaveResult saveNewItem(ItemFiles files, int r, const MerchandiseRecord& item);
SaveResult saveEditedItem(ItemFiles files, int r, const MerchandiseRecord& item);
SaveResult removeItem(ItemFiles files, int r);

}  // namespace qdn::merch
