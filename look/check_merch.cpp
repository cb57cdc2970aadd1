// MERCH.FIL against its counters: the capacity against the file's records, and the highest
// record, the empty cells and the hint against a recount of the cells. MERCH writes the counters
// of a new item before the item, so a station stopped between the two leaves one empty cell
// more than the counters know; the recount shows it and its mend sets the counters right.
#include <string>

#include "look/checks.hpp"
#include "look/keys_bytes.hpp"
#include "look/merch_recount.hpp"
#include "look/record_scan.hpp"

namespace qdn::look {

namespace {

const std::string merchName = "MERCH.FIL";

std::string countersText(const MerchandiseCounters& c) {
  return "highest record " + std::to_string(c.highestRecord) + ", empty cells " +
         std::to_string(c.emptyCellCount) + ", hint " + std::to_string(c.firstEmptyHint);
}

std::string whyNot(const MerchandiseCounters& stored, const MerchandiseCounters& counted) {
  if (counted.emptyCellCount == stored.emptyCellCount + 1 &&
      counted.highestRecord == stored.highestRecord)
    return " (one empty cell too few: a station stopped between its counter write and its "
           "item write)";
  if (counted.highestRecord > stored.highestRecord) return " (an item lies above the highest)";
  return "";
}

}  // namespace

CheckLines checkMerchandise(const Store& store) {
  std::string path = store.dataDirectory + merchName;
  KeysBytes keys(store.dataDirectory + "KEYS.FIL");
  std::string record;
  for (int f = 1; f <= 8; ++f) record += keys.field(6, f);
  MerchandiseCounters stored = countersOfRecord(record);
  RecordFileSize size = recordFileSize(path, MerchandiseLayout::length);
  if (!size.exists) {
    if (stored == MerchandiseCounters{})
      return {{Mark::ok, merchName, "", "none, and no counters"}};
    return {{Mark::fault, merchName, "", "missing, while KEYS.FIL record 6 counts items"}};
  }
  CheckLines lines;
  if (stored.capacity != size.wholeRecords)
    lines.push_back({Mark::fault, "KEYS.FIL", "record 6 field 1",
                     "the capacity reads " + std::to_string(stored.capacity) + ", " + merchName +
                         " holds " + std::to_string(size.wholeRecords) + " records"});
  MerchandiseCounters counted = recountedCounters(stored, merchandiseEmptyCells(path));
  std::string mended = record;
  putCounters(mended, counted);
  // The fields as MERCH writes them: a count that reads but is written otherwise ("-2", which
  // reads as 0) is wrong too.
  if (counted != stored || mended != record) {
    lines.push_back({Mark::fault,
                     "KEYS.FIL",
                     "record 6",
                     "the counters read " + countersText(stored) + "; a recount of " + merchName +
                         " gives " + countersText(counted) + whyNot(stored, counted),
                     {MendKind::recountCounters, store.dataDirectory + "KEYS.FIL"}});
  } else {
    lines.push_back(
        {Mark::ok, "KEYS.FIL", "record 6",
         "the counters agree with a recount of " + merchName + ": " + countersText(counted)});
  }
  return lines;
}

}  // namespace qdn::look
