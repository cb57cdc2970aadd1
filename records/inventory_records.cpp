// Player and misc. item records, their empty cells, unit numbers and day counts.
#include "records/inventory_records.hpp"

#include "frame/dates.hpp"
#include "frame/numbers.hpp"

namespace qdn {

namespace {

// Adding the base of 500 to this limit gives 10,000,499, well within an int.
constexpr int largestUnitRecord = 9'999'999;

// Both conversions between record and item number use this base, so they stay each other's
// inverse: misc. record 1 is item 501.
int unitNumberBase(InventoryKind kind) { return kind == InventoryKind::players ? 0 : 500; }

int keysRecordOf(InventoryKind kind) { return kind == InventoryKind::players ? 4 : 5; }

const char* fileNameOf(InventoryKind kind) {
  return kind == InventoryKind::players ? "PLAYERS.FIL" : "MISC.FIL";
}

}  // namespace

InventoryRecord::InventoryRecord(InventoryKind kind)
    : kind_(kind), bytes_(static_cast<std::size_t>(recordLength(kind)), ' ') {}

InventoryRecord::InventoryRecord(InventoryKind kind, std::string_view bytes)
    : kind_(kind), bytes_(detail::padded(bytes, recordLength(kind))) {}

std::string_view InventoryRecord::view(const UnitField& field) const {
  // in() picks the offset by kind, 215 for a player's status and 219 for a misc. item's, and
  // throws for a field the kind lacks. The view points into bytes_, so it must not outlive the
  // record.
  return detail::fieldView(bytes_, field.in(kind_));
}

void InventoryRecord::setText(const UnitField& field, std::string_view value) {
  detail::putText(bytes_, field.in(kind_), value);
}

double InventoryRecord::number(const UnitField& field) const { return textToNumber(view(field)); }

void InventoryRecord::setNumber(const UnitField& field, Number value) {
  detail::putNumber(bytes_, field.in(kind_), value);
}

bool InventoryRecord::isBlank(const UnitField& field) const {
  return detail::isBlankText(view(field));
}

bool isEmptyCell(const InventoryRecord& record) {
  // Asking a misc. item for playerType would throw. A player does have a purchaseLocation, but
  // "XX" there does not mark its cell empty.
  const UnitField& marker =
      record.kind() == InventoryKind::players ? record.playerType : record.purchaseLocation;
  return record.view(marker) == "XX";
}

int recordToItemNumber(InventoryKind kind, int record) { return record + unitNumberBase(kind); }

int itemNumberToRecord(InventoryKind kind, int itemNumber) {
  // Misc. item 500 or lower gives record 0 or less, which readInventoryRecord answers with blanks.
  return itemNumber - unitNumberBase(kind);
}

int highestUnitNumber(const KeysFile& keys, InventoryKind kind) {
  double highest = keys.number(keysRecordOf(kind), 2);
  return recordToItemNumber(kind, wholeNumberWithin(highest, 0, largestUnitRecord));
}

double unitDays(const HandOverState& state, double todayNumber, std::string_view dateField) {
  if (trimRight(dateField).size() != 10 || !hasFourDigitYear(dateField)) return 0;
  // A date after today gives a negative count, and a result of 0 can mean either today or a date
  // not accepted above.
  return todayNumber - dayNumberOf(state, dateField);
}

void InventoryFile::openInventoryFile(const HandOverState& state, InventoryKind kind) {
  // readInventoryRecord lays out bytes by kind_, so it must match the record length the file is
  // opened with.
  kind_ = kind;
  openShared(state, file_, state.dataDirectory + fileNameOf(kind), recordLength(kind));
}

void InventoryFile::readInOrder() {
  constexpr int recordsAtATime = 128;
  file_.setReadAhead(recordsAtATime);
}

InventoryRecord InventoryFile::readInventoryRecord(int record) const {
  // A record of blanks is not an empty cell to isEmptyCell, since its marker is not "XX".
  if (record < 1) return InventoryRecord(kind_);
  return InventoryRecord(kind_, file_.read(record));
}

}  // namespace qdn
