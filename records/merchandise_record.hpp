// The merchandise file MERCH.FIL (277 bytes a record) and its counters in KEYS.FIL record 6.
// The file is preallocated: a record that holds no item is an empty cell, recognised by "XX" in
// its unit of measure alone (an empty cell is written as 277 X characters). An item's number
// is its record number plus 18000; no number is stored in the record.
#pragma once

#include <string_view>

#include "frame/keys_file.hpp"
#include "records/layout_file.hpp"
#include "records/record_layout.hpp"

namespace qdn {

struct MerchandiseLayout {
  using L = MerchandiseLayout;
  static constexpr int length = 277;
  static constexpr Field<L> description{"description", 0, 20};
  static constexpr Field<L> stockingInfo{"stockingInfo", 20, 30};
  static constexpr Field<L> unitOfMeasure{"unitOfMeasure", 50, 2};
  static constexpr Field<L> applySalesTax{"applySalesTax", 52, 1};
  static constexpr Field<L> costingMethod{"costingMethod", 53, 1};
  static constexpr Field<L> vendor1{"vendor1", 54, 20};
  static constexpr Field<L> vendor2{"vendor2", 74, 20};
  static constexpr Field<L> retailPrice{"retailPrice", 94, 7, FieldKind::money};
  static constexpr Field<L> salePrice{"salePrice", 101, 7, FieldKind::money};
  static constexpr Field<L> minOnHand{"minOnHand", 108, 4, FieldKind::count};
  static constexpr Field<L> maxOnHand{"maxOnHand", 112, 4, FieldKind::count};
  static constexpr Field<L> memberDiscount{"memberDiscount", 116, 4, FieldKind::number};
  static constexpr Field<L> reorderQuantity{"reorderQuantity", 120, 4, FieldKind::count};
  static constexpr Field<L> deliveryDays{"deliveryDays", 124, 2, FieldKind::count};
  static constexpr Field<L> comments{"comments", 126, 30};
  static constexpr Field<L> lastReceiptDate{"lastReceiptDate", 156, 10, FieldKind::date};
  static constexpr Field<L> lastSaleDate{"lastSaleDate", 166, 10, FieldKind::date};
  static constexpr Field<L> onOrder{"onOrder", 176, 4, FieldKind::count};
  static constexpr Field<L> backOrder{"backOrder", 180, 4, FieldKind::count};
  // The stock levels A, B, C lie as (cost, quantity) pairs: levelCost[Period::B].
  static constexpr FieldRun<L, 3> levelCost{"levelCost", 184, 7, 11, FieldKind::number};
  static constexpr FieldRun<L, 3> levelQuantity{"levelQuantity", 191, 4, 11, FieldKind::count};
  static constexpr FieldRun<L, 3> unitsSold{"unitsSold", 217, 4, 0, FieldKind::count};
  static constexpr FieldRun<L, 3> salesDollars{"salesDollars", 229, 8, 0, FieldKind::money};
  static constexpr FieldRun<L, 3> costOfSales{"costOfSales", 253, 8, 0, FieldKind::money};

  static constexpr auto table =
      tableOf(description, stockingInfo, unitOfMeasure, applySalesTax, costingMethod, vendor1,
              vendor2, retailPrice, salePrice, minOnHand, maxOnHand, memberDiscount,
              reorderQuantity, deliveryDays, comments, lastReceiptDate, lastSaleDate, onOrder,
              backOrder, levelCost, levelQuantity, unitsSold, salesDollars, costOfSales);
  static_assert(table.size() == 34);
};

using MerchandiseRecord = Record<MerchandiseLayout>;
static_assert(isTiledLayout<MerchandiseLayout>());

inline constexpr std::string_view EMPTY_MARK = "XX";
inline constexpr int ITEM_NUMBER_BASE = 18000;

// A record of 277 X characters.
MerchandiseRecord emptyCell();
// unitOfMeasure is "XX", whatever the rest holds.
bool isEmptyCell(const MerchandiseRecord& record);

constexpr int recordToItemNumber(int record) { return record + ITEM_NUMBER_BASE; }
constexpr int itemNumberToRecord(int itemNumber) { return itemNumber - ITEM_NUMBER_BASE; }

// Fields 1 to 4 of KEYS.FIL record 6.
struct MerchandiseCounters {
  int capacity = 0;        // records the file holds
  int highestRecord = 0;   // every record above it is an empty cell
  int emptyCellCount = 0;  // empty cells at or below highestRecord
  int firstEmptyHint = 0;  // where the search for an empty cell starts; 0 counts as 1

  bool operator==(const MerchandiseCounters&) const = default;
};

inline constexpr int MERCHANDISE_COUNTERS_RECORD = 6;

// Blank fields read 0; each value is a whole number within +-9,999,999.
MerchandiseCounters readMerchandiseCounters(const KeysFile& keys);
// The same from the 80 bytes of record 6, and the four values written into such bytes as
// numberText, fields 5 to 8 left as they are.
MerchandiseCounters countersFromRecord(std::string_view record);
void putCounters(std::string& record, const MerchandiseCounters& counters);
// Writes the four values as numberText into fields 1 to 4 of record 6, keeps fields 5 to 8 as
// they stand, then reopens KEYS.FIL.
void writeMerchandiseCounters(KeysFile& keys, const HandOverState& state,
                              const MerchandiseCounters& counters);

class MerchandiseFile {
 public:
  // dataDirectory + "MERCH.FIL" by the network rule; closes what was open first.
  void openMerchandiseFile(const HandOverState& state);
  void close() { file_.close(); }
  bool isOpen() const { return file_.isOpen(); }

  MerchandiseRecord readMerchandise(int record) const { return file_.read(record); }
  // Writes the record, then closes and reopens the file: that makes the record visible to the
  // other workstations.
  void writeMerchandise(int record, const MerchandiseRecord& item);

  // The open file, for a scan's read-ahead and its record count.
  platform::RecordFile& file() { return file_.file(); }

 private:
  LayoutFile<MerchandiseRecord> file_;
};

}  // namespace qdn
