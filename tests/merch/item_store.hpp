// A small merchandise store written by code, for the cell and counter tests and the workers: a
// MERCH.FIL laid out from a picture, one character a record ('.' an empty cell, 'I' an item,
// 'x' a record with "XX" as its unit but an item's data, ' ' a blank record), and KEYS.FIL with
// the four counters and a marker in fields 5 to 8 that no operation may touch.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/keys_file.hpp"
#include "frame/numbers.hpp"
#include "merch/item_cells.hpp"
#include "records/merchandise_record.hpp"
#include "support/temp_directory.hpp"

namespace qdn::testing {

inline const std::array<std::string, 4> counterMarker = {"MARK5", "MARK6", "MARK7", "MARK8"};

inline MerchandiseRecord testItem(std::string_view description) {
  MerchandiseRecord item;
  item.setText(item.description, description);
  item.setText(item.unitOfMeasure, "EA");
  item.setText(item.applySalesTax, "Y");
  item.setText(item.costingMethod, "F");
  return item;
}

// The state a station runs with on the directory: network mode unless told otherwise.
inline HandOverState stationOn(const std::string& directory, bool network = true) {
  HandOverState state;
  state.dataDirectory = directory;
  state.networkMode() = network ? "NETBIOS" : "";
  return state;
}

// The counters record as the test writes it, each field as given (so blanks and garbage too).
inline void writeCounterTexts(const HandOverState& state, const std::array<std::string, 4>& texts) {
  KeysFile keys;
  keys.open(state);
  std::array<std::string, KeysFile::fieldCount> fields{};
  for (int f = 0; f < 4; ++f)
    fields[static_cast<std::size_t>(f)] = texts[static_cast<std::size_t>(f)];
  for (int f = 0; f < 4; ++f)
    fields[static_cast<std::size_t>(4 + f)] = counterMarker[static_cast<std::size_t>(f)];
  keys.writeRecord(6, fields);
}

inline void writeCounters(const HandOverState& state, const MerchandiseCounters& c) {
  writeCounterTexts(state, {std::to_string(c.capacity), std::to_string(c.highestRecord),
                            std::to_string(c.emptyCellCount), std::to_string(c.firstEmptyHint)});
}

inline void writeItemFile(const HandOverState& state, std::string_view picture) {
  MerchandiseFile items;
  items.openMerchandiseFile(state);
  std::string bytes;
  for (std::size_t k = 0; k < picture.size(); ++k) {
    MerchandiseRecord record;
    switch (picture[k]) {
      case '.': record = emptyCell(); break;
      case 'I': record = testItem("ITEM " + std::to_string(k + 1)); break;
      case 'x':
        record = testItem("ITEM " + std::to_string(k + 1));
        record.setText(record.unitOfMeasure, "XX");
        break;
      default: break;
    }
    bytes += record.bytes();
  }
  if (!bytes.empty()) items.file().writeRecords(1, bytes);
}

// One station's open files on a store's directory.
struct StationFiles {
  explicit StationFiles(const std::string& directory, bool network = true)
      : state(stationOn(directory, network)) {
    keys.open(state);
    items.openMerchandiseFile(state);
  }
  merch::ItemFiles files() { return {state, keys, items, lockFile}; }
  MerchandiseCounters counters() { return readMerchandiseCounters(keys); }
  // Fields 5 to 8 of record 6 as they stand, trimmed of their padding.
  std::array<std::string, 4> marker() {
    std::array<std::string, 4> found{};
    for (int f = 0; f < 4; ++f)
      found[static_cast<std::size_t>(f)] = trimRight(keys.field(6, 5 + f));
    return found;
  }

  HandOverState state;
  KeysFile keys;
  MerchandiseFile items;
  platform::RecordFile lockFile;
};

// A store in a directory of its own.
struct ItemStore {
  ItemStore(std::string_view picture, const MerchandiseCounters& counters) {
    HandOverState state = stationOn(directory.prefix());
    writeItemFile(state, picture);
    writeCounters(state, counters);
  }
  TempDirectory directory;
};

}  // namespace qdn::testing
