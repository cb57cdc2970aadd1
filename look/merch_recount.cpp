/*
 * Reduces the merchandise file to one empty-or-not flag a record and works out the counters from
 * those flags and the stored ones. Only the flag scan reads a file; the rest works on values
 * passed in, so a caller can recount while it holds a lock.
 */
#include "look/merch_recount.hpp"

#include <algorithm>

#include "frame/keys_file.hpp"
#include "frame/numbers.hpp"
#include "look/record_scan.hpp"

namespace qdn::look {

namespace {

constexpr int highestCount = 1 << 30;

// Fields count from 1: field 3 starts two field widths into the record.
int fieldNumber(const std::string& record, int f) {
  std::string_view field = std::string_view(record).substr(
      static_cast<std::size_t>((f - 1) * KeysFile::fieldWidth), KeysFile::fieldWidth);
  return wholeNumberWithin(textToNumber(field), 0, highestCount);
}

}  // namespace

std::vector<bool> merchandiseEmptyCells(const std::string& path) {
  std::vector<bool> empty(1, false);
  const auto marker = static_cast<std::size_t>(MerchandiseLayout::unitOfMeasure.offset);
  forEachRecord(path, MerchandiseLayout::length, [&](int, std::string_view bytes) {
    empty.push_back(bytes.substr(marker, 2) == EMPTY_MARK);
  });
  return empty;
}

// Needs entry 0 to be present even for a file without records, as the count of records is the size
// less one.
MerchandiseCounters recountedCounters(const MerchandiseCounters& stored,
                                      const std::vector<bool>& emptyCells) {
  const int records = static_cast<int>(emptyCells.size()) - 1;
  int topItem = 0, firstEmpty = 0;
  for (int r = 1; r <= records; ++r) {
    if (!emptyCells[static_cast<std::size_t>(r)]) topItem = r;
    if (emptyCells[static_cast<std::size_t>(r)] && firstEmpty == 0) firstEmpty = r;
  }
  MerchandiseCounters counted = stored;
  // With 10 records and the last item in 7, a stored 12 becomes 10, a stored 8 stays and a stored
  // 5 becomes 7. The result never passes the file's end, which keeps the count below within the
  // vector.
  counted.highestRecord = std::max(std::min(stored.highestRecord, records), topItem);
  counted.emptyCellCount = static_cast<int>(
      std::count(emptyCells.begin() + 1, emptyCells.begin() + 1 + counted.highestRecord, true));
  // A stored hint of 0 is compared as 1, so it stays; a hint of 5 with the first empty cell at 3
  // becomes 3.
  if (firstEmpty != 0 && firstEmpty < std::max(stored.firstEmptyHint, 1))
    counted.firstEmptyHint = firstEmpty;
  return counted;
}

MerchandiseCounters countersOfRecord(const std::string& record) {
  return {fieldNumber(record, 1), fieldNumber(record, 2), fieldNumber(record, 3),
          fieldNumber(record, 4)};
}

}  // namespace qdn::look
