// Merchandise file, its empty cells and its counters.
#include "records/merchandise_record.hpp"

#include <string>

#include "frame/error.hpp"
#include "frame/numbers.hpp"

namespace qdn {

namespace {

// Reads and writes the four counters that describe the merchandise file, and writes the file's
// records. Counters come either through a KeysFile or straight from the bytes of its record, and
// both ways share the same conversions: values are limited when read, and refused when their text
// is too wide to store. Writing a merchandise record does not touch the counters, so a caller that
// fills or empties a cell must update them as well.
constexpr int countersRecord = 6;
constexpr int largestCounter = 9'999'999;

int counterValue(std::string_view field) {
  return wholeNumberWithin(textToNumber(field), -largestCounter, largestCounter);
}

// A counter that does not fit its field would be cut into another number.
std::string counterText(int value) {
  std::string text = numberText(static_cast<Number>(value));
  if (text.size() > KeysFile::fieldWidth) throw ProgramError(errors::overflow);
  return text;
}

}  // namespace

MerchandiseRecord emptyCell() {
  return MerchandiseRecord(std::string(MerchandiseRecord::length, 'X'));
}

bool isEmptyCell(const MerchandiseRecord& record) {
  return record.view(record.unitOfMeasure) == EMPTY_MARK;
}

// One read of the record for all four: the counters come from the same instant.
MerchandiseCounters readMerchandiseCounters(const KeysFile& keys) {
  const auto fields = keys.readRecord(countersRecord);
  return {counterValue(fields[0]), counterValue(fields[1]), counterValue(fields[2]),
          counterValue(fields[3])};
}

MerchandiseCounters countersFromRecord(std::string_view record) {
  auto field = [&](int f) {
    // Field f starts f widths into the record, so record must reach at least to the end of the
    // fourth field.
    return counterValue(
        record.substr(static_cast<std::size_t>(f * KeysFile::fieldWidth), KeysFile::fieldWidth));
  };
  return {field(0), field(1), field(2), field(3)};
}

void putCounters(std::string& record, const MerchandiseCounters& counters) {
  const int values[] = {counters.capacity, counters.highestRecord, counters.emptyCellCount,
                        counters.firstEmptyHint};
  for (std::size_t f = 0; f < 4; ++f) {
    std::string text = counterText(values[f]);
    // Padding to the full width keeps the record's length and later fields in place, and clears
    // leftover digits of a longer old value.
    text.resize(KeysFile::fieldWidth, ' ');
    record.replace(f * KeysFile::fieldWidth, KeysFile::fieldWidth, text);
  }
}

void writeMerchandiseCounters(KeysFile& keys, const HandOverState& state,
                              const MerchandiseCounters& counters) {
  // The record is read first so that fields 5 to 8 go back unchanged. An overflow in counterText
  // throws before anything is written.
  auto fields = keys.readRecord(countersRecord);
  fields[0] = counterText(counters.capacity);
  fields[1] = counterText(counters.highestRecord);
  fields[2] = counterText(counters.emptyCellCount);
  fields[3] = counterText(counters.firstEmptyHint);
  keys.writeRecord(countersRecord, fields);
  keys.open(state);
}

void MerchandiseFile::openMerchandiseFile(const HandOverState& state) {
  file_.open(state, state.dataDirectory + "MERCH.FIL");
}

void MerchandiseFile::writeMerchandise(int record, const MerchandiseRecord& item) {
  file_.write(record, item);
  platform::RecordFile& file = file_.file();
  // Reopens with the same record length and sharing mode; the path is copied because open acts on
  // the very object it came from.
  file.open(std::string(file.path()), file.recordLength(), file.sharing());
}

}  // namespace qdn
