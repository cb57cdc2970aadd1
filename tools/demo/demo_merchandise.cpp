// MERCH.FIL and its counters. Records 1..inUse hold items, with a few empty cells of removed
// items among them: most written as MERCH removes an item (277 X), one with its old bytes and
// only "XX" in the unit of measure. The records above, up to the capacity, are empty cells.
// The counters follow: the highest record, the empty cells at or below it, the first of them
// as the search hint.
#include <algorithm>

#include "records/merchandise_record.hpp"
#include "tools/demo/demo_items.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

struct Product {
  std::string_view description;
  std::string_view unit;
  bool taxed;
  long long priceCents;
};

constexpr Product products[] = {
    {"BLANK TAPE T-120", "EA", true, 499},    {"BLANK TAPE T-160", "EA", true, 699},
    {"BLANK TAPES 3-PACK", "PK", true, 1299}, {"HEAD CLEANER", "EA", true, 995},
    {"TAPE REWINDER", "EA", true, 1995},      {"TAPE STORAGE CASE", "EA", true, 299},
    {"MICROWAVE POPCORN", "BX", false, 249},  {"CANDY BAR", "EA", false, 75},
    {"LICORICE ROPE", "EA", false, 50},       {"SODA 12 OZ", "EA", false, 65},
    {"SODA 2 LITER", "EA", false, 149},       {"JELLY BEANS", "LB", false, 399},
    {"MOVIE POSTER", "EA", true, 895},        {"RF SWITCH", "EA", true, 1495},
    {"COAX CABLE 6 FT", "EA", true, 595},     {"UNIVERSAL REMOTE", "EA", true, 2995},
    {"STORE T-SHIRT", "EA", true, 1200},      {"GIFT CERTIFICATE", "EA", false, 1000},
};

constexpr std::string_view vendors[] = {"ROCKY MTN DISTRIBUTING", "FRONT RANGE SUPPLY",
                                        "METRO CANDY CO", "ELECTRONICS WAREHOUSE", ""};
constexpr std::string_view shelves[] = {"COUNTER", "AISLE 1", "AISLE 2", "BACK ROOM",
                                        "FRONT RACK, TOP SHELF"};

using Item = MerchandiseRecord;

// A cost with up to four decimals, as the stock levels hold them.
std::string costText(long long tenThousandths) {
  return std::to_string(tenThousandths / 10000) + "." + zeroPadded(tenThousandths % 10000, 4);
}

void setLevels(Item& item, DemoRandom& random, long long costCents) {
  for (int k = 1; k <= 3; ++k) {
    bool held = k == 1 || random.chance(40);
    long long cost = costCents * 100 + random.between(-500, 500);
    item.setText(item.levelCost[k], held ? costText(std::max(1LL, cost)) : "0");
    item.setText(item.levelQuantity[k], held ? std::to_string(random.between(0, 144)) : "0");
  }
}

void setSales(Item& item, DemoRandom& random, long long priceCents, long long costCents) {
  const int months[] = {1, 12, 60};
  int perMonth = random.between(0, 40);
  for (int p = 1; p <= 3; ++p) {
    long long units = std::min(9999, perMonth * months[p - 1]);
    item.setText(item.unitsSold[p], std::to_string(units));
    item.setText(item.salesDollars[p], moneyText(std::min(9999999LL, units * priceCents)));
    item.setText(item.costOfSales[p], moneyText(std::min(9999999LL, units * costCents)));
  }
}

Item makeItem(const Product& product, int copy, const DemoCalendar& calendar, DemoRandom& random,
              long long costCents) {
  Item item;
  std::string name(product.description);
  if (copy > 0) name = name.substr(0, 15) + " #" + std::to_string(copy + 1);
  item.setText(item.description, name);
  item.setText(item.stockingInfo, random.pick(shelves));
  item.setText(item.unitOfMeasure, product.unit);
  item.setText(item.applySalesTax, product.taxed ? "Y" : "N");
  item.setText(item.costingMethod, random.chance(50) ? "F" : "L");
  item.setText(item.vendor1, random.pick(vendors));
  item.setText(item.vendor2, random.pick(vendors));
  item.setText(item.retailPrice, moneyText(product.priceCents));
  item.setText(item.salePrice, moneyText(product.priceCents * random.between(85, 100) / 100));
  item.setText(item.minOnHand, std::to_string(random.between(0, 24)));
  item.setText(item.maxOnHand, std::to_string(random.between(48, 288)));
  item.setText(item.memberDiscount, std::to_string(5 * random.below(4)));
  item.setText(item.reorderQuantity, std::to_string(12 * random.between(1, 12)));
  item.setText(item.deliveryDays, std::to_string(random.between(2, 21)));
  item.setText(item.comments, random.chance(20) ? "SEASONAL - CHECK STOCK" : "");
  item.setText(item.lastReceiptDate, calendar.daysFromToday(-random.between(3, 90)));
  item.setText(item.lastSaleDate, calendar.daysFromToday(-random.below(14)));
  item.setText(item.onOrder, std::to_string(random.chance(20) ? 24 : 0));
  item.setText(item.backOrder, std::to_string(random.chance(5) ? 12 : 0));
  setLevels(item, random, costCents);
  setSales(item, random, product.priceCents, costCents);
  return item;
}

enum class Cell { item, removed, removedKeepingBytes, preallocated };

// Record productCount + 7 is the one removal that kept the item's bytes.
Cell cellOf(int r, const ItemSizes& sizes, int productCount, DemoRandom& random) {
  if (r > sizes.merchandiseInUse) return Cell::preallocated;
  bool removable = r > productCount && r < sizes.merchandiseInUse;
  if (removable && r == productCount + 7) return Cell::removedKeepingBytes;
  return removable && random.chance(6) ? Cell::removed : Cell::item;
}

void count(MerchandiseCounters& counters, Cell cell, int r) {
  if (cell != Cell::removed && cell != Cell::removedKeepingBytes) return;
  ++counters.emptyCellCount;
  if (counters.firstEmptyHint == 0) counters.firstEmptyHint = r;
}

long long centsOf(double amount) { return static_cast<long long>(amount * 100 + 0.5); }

}  // namespace

void writeMerchandise(const std::string& directory, const ItemSizes& sizes,
                      const DemoCalendar& calendar, DemoRandom random, DemoCatalog& catalog) {
  MerchandiseCounters counters{sizes.merchandiseCapacity, sizes.merchandiseInUse, 0, 0};
  const int productCount = static_cast<int>(std::size(products));
  std::string bytes;
  for (int r = 1; r <= sizes.merchandiseCapacity; ++r) {
    const Product& product = products[(r - 1) % productCount];
    long long costCents = product.priceCents * random.between(40, 65) / 100;
    // Every record draws its item, so which cells are empty shifts no other record's draws.
    Item item = makeItem(product, (r - 1) / productCount, calendar, random, costCents);
    Cell cell = cellOf(r, sizes, productCount, random);
    if (cell == Cell::removed || cell == Cell::preallocated) item = emptyCell();
    if (cell == Cell::removedKeepingBytes) item.setText(item.unitOfMeasure, EMPTY_MARK);
    if (cell == Cell::item)
      catalog.merchandise.push_back({recordToItemNumber(r), 0, centsOf(item.number(item.salePrice)),
                                     costCents, product.taxed});
    count(counters, cell, r);
    bytes += item.bytes();
  }
  // No empty cell below the top: the search starts just above it.
  if (counters.firstEmptyHint == 0) counters.firstEmptyHint = sizes.merchandiseInUse + 1;
  catalog.merchandiseCounters = counters;
  writeRecordFile(directory + "MERCH.FIL", MerchandiseRecord::length, bytes);
}

}  // namespace qdn::demo
