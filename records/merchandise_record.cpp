// Merchandise file, its empty cells and its counters.
#include "records/merchandise_record.hpp"

#include <string>

#include "frame/error.hpp"

namespace qdn {

namespace {

constexpr int countersRecord = 6;
constexpr int largestCounter = 9'999'999;

int counterField(const KeysFile& keys, int field) {
  return wholeNumberWithin(keys.number(countersRecord, field), -largestCounter, largestCounter);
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

MerchandiseCounters readMerchandiseCounters(const KeysFile& keys) {
  return {counterField(keys, 1), counterField(keys, 2), counterField(keys, 3),
          counterField(keys, 4)};
}

void writeMerchandiseCounters(KeysFile& keys, const HandOverState& state,
                              const MerchandiseCounters& counters) {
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
  file.open(std::string(file.path()), file.recordLength(), file.sharing());
}

}  // namespace qdn
