// KEYS.FIL against the files it counts: the highest customer number of each store must lie
// within that store's customer files (a program reads up to it), the highest player and misc.
// item records within their files. A field that does not read as a number reads 0 everywhere.
#include <string>

#include "frame/keys_file.hpp"
#include "look/checks.hpp"
#include "look/field_values.hpp"
#include "look/keys_bytes.hpp"
#include "look/record_scan.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"

namespace qdn::look {

namespace {

const std::string keysName = "KEYS.FIL";

std::string recordOf(int record, int field) {
  return "record " + std::to_string(record) + " field " + std::to_string(field);
}

// A count in KEYS.FIL against the records of the file it counts.
void checkCount(CheckLines& lines, const Store& store, const KeysBytes& keys, int record,
                const std::string& what, const std::string& file, int length) {
  std::string text = keys.field(record, 2);
  if (!readsAsNumber(text)) {
    lines.push_back({Mark::fault, keysName, recordOf(record, 2),
                     what + " does not read as a number: \"" + text + "\" (read as 0)"});
    return;
  }
  int highest = keys.whole(record, 2, 1 << 30);
  RecordFileSize size = recordFileSize(store.dataDirectory + file, length);
  if (highest > size.wholeRecords) {
    lines.push_back({Mark::fault, keysName, recordOf(record, 2),
                     what + " is " + std::to_string(highest) + ", past the " +
                         std::to_string(size.wholeRecords) + " records of " + file});
    return;
  }
  lines.push_back({Mark::ok, keysName, recordOf(record, 2),
                   what + " " + std::to_string(highest) + " lies within " + file});
}

}  // namespace

CheckLines checkKeys(const Store& store) {
  std::string path = store.dataDirectory + keysName;
  KeysBytes keys(path);
  if (!keys.exists())
    return {{Mark::fault, keysName, "", "missing: the programs read every counter as 0"}};
  CheckLines lines;
  RecordFileSize size = recordFileSize(path, KeysFile::recordLength);
  if (auto partial = partialRecordLine(keysName, path, KeysFile::recordLength, size))
    lines.push_back(*partial);
  for (int s = firstStore; s <= lastStore; ++s) {
    std::string digit = std::to_string(s);
    checkCount(lines, store, keys, 6 + s, "the highest customer number of store " + digit,
               "CUSTA-" + digit + ".FIL", CustomerAddressLayout::length);
    checkCount(lines, store, keys, 6 + s, "the highest customer number of store " + digit,
               "CUSTB-" + digit + ".FIL", CustomerAccountLayout::length);
  }
  checkCount(lines, store, keys, 4, "the highest player record", "PLAYERS.FIL",
             recordLength(InventoryKind::players));
  checkCount(lines, store, keys, 5, "the highest misc. item record", "MISC.FIL",
             recordLength(InventoryKind::miscItems));
  return lines;
}

}  // namespace qdn::look
