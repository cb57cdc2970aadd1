// The rental unit files: PLAYERS.FIL (PlayerRecord, 312 bytes) and MISC.FIL (MiscItemRecord,
// 316 bytes). The two layouts differ in their first five fields only; from field 6 on a misc.
// item's fields lie 4 bytes further than a player's. One record type serves both kinds, so the
// listing engine and the register read either with the same field names: a field handle knows
// its place in each kind, and naming a field the kind does not have (a misc. item's
// serialNumber) throws. Other programs of the suite write these files; here they are read.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frame/keys_file.hpp"
#include "records/option_lists.hpp"
#include "records/record_layout.hpp"

namespace qdn {

enum class InventoryKind { players, miscItems };

// A field of the unit files: its offset in PLAYERS.FIL and in MISC.FIL (absent: not a field
// of that kind).
struct UnitField {
  static constexpr int absent = -1;
  std::string_view name;
  int playerOffset = absent;
  int miscOffset = absent;
  int width = 0;
  int index = 0;
  FieldKind fieldKind = FieldKind::text;
  int optionList = 0;  // kind option: the list of optionText

  constexpr bool isFieldOf(InventoryKind kind) const { return offsetIn(kind) != absent; }
  constexpr int offsetIn(InventoryKind kind) const {
    return kind == InventoryKind::players ? playerOffset : miscOffset;
  }
  constexpr FieldSpec in(InventoryKind kind) const {
    if (!isFieldOf(kind)) throw std::invalid_argument(std::string(name) + " is no field here");
    return {name, index, offsetIn(kind), width, fieldKind, optionList};
  }
};

// Fields 6 to 37 lie in both kinds, the misc. item's 4 bytes further.
inline constexpr int miscShift = 4;
constexpr UnitField sharedField(std::string_view name, int playerOffset, int width, int index = 0) {
  return {name, playerOffset, playerOffset + miscShift, width, index};
}
constexpr UnitField sharedField(std::string_view name, int playerOffset, int width, FieldKind kind,
                                int list = 0) {
  return {name, playerOffset, playerOffset + miscShift, width, 0, kind, list};
}

// N shared fields of one name, entry i (1..N) at playerOffset + (i - 1) * stride.
template <int N>
struct UnitFieldRun {
  std::string_view name;
  int playerOffset = 0;
  int width = 0;
  int stride = 0;  // 0: the width
  FieldKind kind = FieldKind::text;

  constexpr UnitField operator[](int i) const {
    if (i < 1 || i > N) throw std::out_of_range("no such entry of " + std::string(name));
    UnitField entry =
        sharedField(name, playerOffset + (i - 1) * (stride == 0 ? width : stride), width, i);
    entry.fieldKind = kind;
    return entry;
  }
  constexpr UnitField operator[](Period period) const requires(N == 3) {
    return (*this)[periodIndex(period)];
  }
};

// Repair note k (1..3) in three text parts.
struct RepairNote {
  UnitField part1, part2, part3;
};
struct RepairNotes {
  static constexpr int count = 3;
  constexpr RepairNote operator[](int k) const {
    if (k < 1 || k > count) throw std::out_of_range("no such repair note");
    int base = 104 + (k - 1) * 37;
    return {sharedField("repair.part1", base, 20, k), sharedField("repair.part2", base + 20, 10, k),
            sharedField("repair.part3", base + 30, 7, k)};
  }
};

struct InventoryFields {
  static constexpr UnitField description{"description", 0, 0, 20};
  static constexpr UnitField serialNumber{"serialNumber", 20, UnitField::absent, 20};
  static constexpr UnitField notes{"notes", UnitField::absent, 20, 20};
  // Option number of list 5; "XX" marks an empty player cell.
  static constexpr UnitField playerType{
      "playerType", 40, UnitField::absent, 2, 0, FieldKind::option, OptionList::playerTypes};
  static constexpr UnitField rentalPriceCode{"rentalPriceCode", 42, 40, 1};
  static constexpr UnitField flatRentalPrice{"flatRentalPrice", UnitField::absent, 41, 6, 0,
                                             FieldKind::money};
  // Option number of list 4; "XX" marks an empty misc. item cell.
  static constexpr UnitField purchaseLocation{
      "purchaseLocation", 43, 47, 2, 0, FieldKind::option, OptionList::purchaseLocations};
  static constexpr UnitField purchaseDate = sharedField("purchaseDate", 45, 10, FieldKind::date);
  static constexpr UnitField purchasePrice = sharedField("purchasePrice", 55, 7, FieldKind::money);
  static constexpr UnitField retailPrice = sharedField("retailPrice", 62, 7, FieldKind::money);
  static constexpr UnitField depreciationMethod =
      sharedField("depreciationMethod", 69, 1, FieldKind::option, OptionList::depreciationMethods);
  static constexpr UnitField salePrice = sharedField("salePrice", 70, 7, FieldKind::money);
  static constexpr UnitField lowerLimitPrice =
      sharedField("lowerLimitPrice", 77, 7, FieldKind::money);
  static constexpr UnitField comments = sharedField("comments", 84, 20);
  static constexpr RepairNotes repair{};
  // I in, O out, S sold, D damaged, 1..9 at that store.
  static constexpr UnitField status = sharedField("status", 215, 1);
  static constexpr UnitField lastRentDate = sharedField("lastRentDate", 254, 10, FieldKind::date);
  static constexpr UnitFieldRun<3> timesRented{"timesRented", 282, 3, 0, FieldKind::count};
  static constexpr UnitFieldRun<3> dollarsGenerated{"dollarsGenerated", 291, 7, 0,
                                                    FieldKind::money};
};

// The layout table of one kind: the fields it has, in record order.
consteval std::array<FieldSpec, 37> inventoryTable(InventoryKind kind) {
  using F = InventoryFields;
  std::array<FieldSpec, 37> table{};
  std::size_t n = 0;
  auto add = [&](const UnitField& field) {
    if (field.isFieldOf(kind)) table.at(n++) = field.in(kind);
  };
  for (const UnitField& field :
       {F::description, F::serialNumber, F::notes, F::playerType, F::rentalPriceCode,
        F::flatRentalPrice, F::purchaseLocation, F::purchaseDate, F::purchasePrice, F::retailPrice,
        F::depreciationMethod, F::salePrice, F::lowerLimitPrice, F::comments})
    add(field);
  for (int k = 1; k <= RepairNotes::count; ++k) {
    add(F::repair[k].part1);
    add(F::repair[k].part2);
    add(F::repair[k].part3);
  }
  add(F::status);
  for (UnitField kept : {sharedField("(kept)", 216, 10), sharedField("(kept)", 226, 8),
                         sharedField("(kept)", 234, 10), sharedField("(kept)", 244, 4),
                         sharedField("(kept)", 248, 6)})
    add(kept);
  add(F::lastRentDate);
  for (int offset : {264, 270, 276}) add(sharedField("(kept)", offset, 6));
  for (int p = 1; p <= 3; ++p) add(F::timesRented[p]);
  for (int p = 1; p <= 3; ++p) add(F::dollarsGenerated[p]);
  if (n != table.size()) throw std::logic_error("a unit record has 37 fields");
  return table;
}

struct PlayerRecord {
  static constexpr InventoryKind kind = InventoryKind::players;
  static constexpr int length = 312;
  static constexpr auto table = inventoryTable(kind);
};
struct MiscItemRecord {
  static constexpr InventoryKind kind = InventoryKind::miscItems;
  static constexpr int length = 316;
  static constexpr auto table = inventoryTable(kind);
};
static_assert(isTiledLayout<PlayerRecord>(), "the player fields must tile 312 bytes");
static_assert(isTiledLayout<MiscItemRecord>(), "the misc. item fields must tile 316 bytes");

constexpr int recordLength(InventoryKind kind) {
  return kind == InventoryKind::players ? PlayerRecord::length : MiscItemRecord::length;
}

// One unit record of either kind, as raw bytes of that kind's length.
class InventoryRecord : public InventoryFields {
 public:
  // A record of blanks, as one read past the end of the file.
  explicit InventoryRecord(InventoryKind kind);
  // The bytes as read, cut or blank-padded to the kind's record length.
  InventoryRecord(InventoryKind kind, std::string_view bytes);

  InventoryKind kind() const { return kind_; }
  std::string text(const UnitField& field) const { return std::string(view(field)); }
  std::string_view view(const UnitField& field) const;
  void setText(const UnitField& field, std::string_view value);
  double number(const UnitField& field) const;
  void setNumber(const UnitField& field, Number value);
  bool isBlank(const UnitField& field) const;

  const std::string& bytes() const { return bytes_; }
  bool operator==(const InventoryRecord& other) const {
    return kind_ == other.kind_ && bytes_ == other.bytes_;
  }

 private:
  InventoryKind kind_;
  std::string bytes_;
};

// The kind's marker field (a player's playerType, a misc. item's purchaseLocation) is "XX".
bool isEmptyCell(const InventoryRecord& record);

// Players are numbered by their record, misc. items by their record plus 500.
int recordToItemNumber(InventoryKind kind, int record);
int itemNumberToRecord(InventoryKind kind, int itemNumber);

// Field 2 of KEYS.FIL record 4 (players) or 5 (misc. items), a whole number 0..9,999,999,
// as a unit number.
int highestUnitNumber(const KeysFile& keys, InventoryKind kind);

// Days from the date to today when the date, trailing blanks removed, is exactly 10
// characters long and its year one of four digits (0 to 9999); otherwise 0.
double unitDays(const HandOverState& state, double todayNumber, std::string_view dateField);

class InventoryFile {
 public:
  // dataDirectory + "PLAYERS.FIL" or "MISC.FIL" by the network rule; closes what was open.
  void openInventoryFile(const HandOverState& state, InventoryKind kind);
  void close() { file_.close(); }
  bool isOpen() const { return file_.isOpen(); }
  InventoryKind kind() const { return kind_; }

  // Record r of the open kind; blanks below 1 and past the end.
  InventoryRecord readInventoryRecord(int record) const;
  // A pass in record order reads many records at a time (RecordFile::setReadAhead). Each call
  // drops the window, so a pass that starts with it reads the file afresh.
  void readInOrder();
  // The records the file holds (a trailing partial record counts as one).
  int recordCount() const { return file_.recordCount(); }

 private:
  InventoryKind kind_ = InventoryKind::players;
  platform::RecordFile file_;
};

}  // namespace qdn
