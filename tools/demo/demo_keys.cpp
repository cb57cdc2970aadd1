/*
 * Builds the whole file in memory as ten blank records, overwrites the counters at their places
 * and writes it in one go. Records and fields count from 1, as in the file's description.
 */
#include "tools/demo/demo_keys.hpp"

#include "frame/keys_file.hpp"
#include "frame/numbers.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

constexpr int keysRecords = 10;

// numberText of the value, left-aligned in field f of record r.
void putNumber(std::string& bytes, int r, int f, int value) {
  std::string text = numberText(static_cast<Number>(value));
  auto at =
      static_cast<std::size_t>((r - 1) * KeysFile::recordLength + (f - 1) * KeysFile::fieldWidth);
  // Replaces exactly as many characters as the text has, so the buffer keeps its length and the
  // rest of the field stays blank. A text wider than fieldWidth would run into the next field.
  bytes.replace(at, text.size(), text);
}

}  // namespace

void writeKeys(const std::string& directory, const KeyCounters& counters) {
  std::string bytes(static_cast<std::size_t>(keysRecords * KeysFile::recordLength), ' ');
  putNumber(bytes, 4, 2, counters.playersHighest);
  putNumber(bytes, 5, 2, counters.miscHighest);
  const MerchandiseCounters& merchandise = counters.merchandise;
  putNumber(bytes, 6, 1, merchandise.capacity);
  putNumber(bytes, 6, 2, merchandise.highestRecord);
  putNumber(bytes, 6, 3, merchandise.emptyCellCount);
  putNumber(bytes, 6, 4, merchandise.firstEmptyHint);
  for (int store = 1; store <= 4; ++store)
    putNumber(bytes, 6 + store, 2, counters.highestCustomer[static_cast<std::size_t>(store - 1)]);
  writeRecordFile(directory + "KEYS.FIL", KeysFile::recordLength, bytes);
}

}  // namespace qdn::demo
