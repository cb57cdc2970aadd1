// The sort work file SORT.HLD and its disk sort. A report writes records 1..n of key/data
// pairs, sorts them and reads them back in key order. Each record is two text fields, blank
// padded on the right; the sort writes record n + 1 as a stop record of its own.
#pragma once

#include <string>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

enum class SortVariant { textKey, numericAscending, numericDescending };

// Widths of the two fields, key first; record length is their sum.
struct SortLayout {
  int keyWidth;
  int dataWidth;
  constexpr int recordLength() const { return keyWidth + dataWidth; }
};

constexpr SortLayout sortLayoutOf(SortVariant variant) {
  switch (variant) {
    case SortVariant::textKey: return {16, 5};
    case SortVariant::numericAscending: return {16, 4};
    case SortVariant::numericDescending: return {15, 5};
  }
  return {16, 5};
}
static_assert(sortLayoutOf(SortVariant::textKey).recordLength() == 21);
static_assert(sortLayoutOf(SortVariant::numericAscending).recordLength() == 20);
static_assert(sortLayoutOf(SortVariant::numericDescending).recordLength() == 20);

// One entry as stored: both fields at their full width, blanks included.
struct SortEntry {
  std::string key;
  std::string data;
  bool operator==(const SortEntry&) const = default;
};

// The record of an entry: each text cut or blank-padded to its field.
std::string sortRecordOf(SortVariant variant, std::string_view key, std::string_view data);
SortEntry sortEntryOf(SortVariant variant, std::string_view record);

// Closes the work file if it is open and opens sortDirectory + "SORT.HLD" for the variant by
// the network rule (created when missing).
void openSortFile(ProgramContext& context, SortVariant variant);
// Record k of the open work file, in the variant's layout.
void writeSortEntry(ProgramContext& context, SortVariant variant, int record,
                    std::string_view key, std::string_view data);
SortEntry readSortEntry(const ProgramContext& context, SortVariant variant, int record);

// Sorts records 1..sortCount of the open work file in place: text keys ascending byte by byte
// over the whole 16-byte field, numeric keys by value (ascending, or largest first). Equal keys
// keep no particular order. Shows its progress and reads a key at each new progress mark;
// Esc abandons the sort and gives false, leaving the file partly sorted, exactly as far as the
// sort had come. The caller then takes its own abort step. loopI and loopJ are not touched.
[[nodiscard]] bool sortWorkFile(ProgramContext& context, SortVariant variant, int sortCount);

}  // namespace qdn
