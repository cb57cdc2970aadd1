// PLAYERS.FIL and MISC.FIL: the rental units. Records 1..inUse hold units, with a few empty
// cells of removed units among them (old bytes, "XX" in the marker field); the records above,
// up to the capacity, are preallocated empty cells, all X. The first units of each file show
// every status in turn (in, out, sold, damaged, at stores 2, 3 and 4).
#include <algorithm>
#include <array>

#include "records/inventory_records.hpp"
#include "records/merchandise_record.hpp"
#include "tools/demo/demo_configuration.hpp"
#include "tools/demo/demo_items.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

using F = InventoryFields;

// The order matters twice: record r of the first seven takes entry r - 1, and statusOf picks the
// other stores from entries 4 to 6.
constexpr std::array<std::string_view, 7> statusLineUp{"I", "O", "S", "D", "2", "3", "4"};

// A kind of unit to draw from. Amounts are whole cents, so 499 is written as 4.99.
struct UnitModel {
  std::string_view description;
  int playerType;  // entry of option list 5; misc. items: 0
  long long rentCents;
  long long priceCents;
};

constexpr UnitModel playerModels[] = {
    {"VHS VCR 2-HEAD", 1, 499, 22900},    {"VHS VCR 4-HEAD", 1, 599, 28900},
    {"HI-FI STEREO VCR", 2, 699, 39900},  {"SUPER VHS DECK", 3, 799, 64900},
    {"BETA PLAYER", 4, 499, 24900},       {"8MM VIDEO DECK", 5, 699, 49900},
    {"LASER DISC PLAYER", 6, 899, 59900}, {"PORTABLE VHS VCR", 1, 599, 34900},
};
constexpr UnitModel miscModels[] = {
    {"VHS CAMCORDER", 0, 1995, 89900},   {"8MM CAMCORDER", 0, 1995, 79900},
    {"TV MONITOR 19 IN", 0, 995, 32900}, {"GAME SYSTEM", 0, 795, 14900},
    {"SLIDE PROJECTOR", 0, 895, 19900},  {"KARAOKE MACHINE", 0, 1495, 29900},
    {"PARTY SPEAKERS", 0, 1295, 39900},  {"VIDEO EDIT CONTROL", 0, 1095, 24900},
    {"CAMERA TRIPOD", 0, 395, 8900},     {"POPCORN MACHINE", 0, 995, 17900},
};

// The repeated empty entries are weights: three of the eight equally likely picks leave the
// comment blank.
constexpr std::string_view unitComments[] = {
    "", "", "", "REMOTE MISSING", "NEEDS NEW BELT", "CASE SCRATCHED", "DEMO UNIT", "TRACKING WEAK"};
constexpr std::string_view miscNotes[] = {
    "", "", "", "WITH CARRY CASE", "MANUAL IN BAG", "CORD REPLACED", "ASK FOR DEPOSIT"};
constexpr std::string_view repairParts[] = {"REPLACED PINCH ROLL", "CLEANED HEADS",
                                            "NEW DRIVE BELT",      "FIXED TAPE EJECT",
                                            "REPLACED FUSE",       "ALIGNED TRACKING"};

InventoryRecord allX(InventoryKind kind) {
  return InventoryRecord(kind, std::string(static_cast<std::size_t>(recordLength(kind)), 'X'));
}

void setMoney(InventoryRecord& unit, const UnitField& field, long long cents) {
  unit.setText(field, moneyText(cents));
}

// About 70 in 100 units get no repair note, the others one to three. The repair slots are counted
// from 1, and those above the drawn number are not written. Each date is drawn separately, so the
// notes need not be in date order.
void setRepairs(InventoryRecord& unit, const DemoCalendar& calendar, DemoRandom& random) {
  int notes = random.chance(70) ? 0 : random.between(1, 3);
  for (int k = 1; k <= notes; ++k) {
    unit.setText(F::repair[k].part1, random.pick(repairParts));
    unit.setText(F::repair[k].part2, calendar.daysFromToday(-random.between(10, 900)));
    unit.setText(F::repair[k].part3, moneyText(random.between(1500, 9500)));
  }
}

// One monthly rate drives all three periods, so the count never falls as the period grows. A rate
// of 9 gives 9, 109 and 547 rentals: the product is taken before the division by 30, and the
// fraction is cut.
void setStatistics(InventoryRecord& unit, DemoRandom& random, long long rentCents) {
  const int periodDays[] = {30, 365, 1825};
  int perMonth = random.between(0, 9);
  for (int p = 1; p <= 3; ++p) {
    int times = std::min(999, perMonth * periodDays[p - 1] / 30);
    unit.setText(F::timesRented[p], std::to_string(times));
    // The cap keeps the amount at 9999.99 or less: 547 rentals at 1995 cents would make 1091265
    // cents and are stored as 999999.
    setMoney(unit, F::dollarsGenerated[p], std::min(999999LL, times * rentCents));
  }
}

// The percentage ranges do not overlap, so for these models the lower limit stays below the sale
// price, that below the purchase price, and that at or below retail. With a retail price of 22900
// cents the limit is at most 8015 and the sale price at least 9160.
void setPurchase(InventoryRecord& unit, const DemoCalendar& calendar, DemoRandom& random,
                 long long priceCents) {
  int location = random.below(purchaseLocationCount + 1);
  // Location 0 is left blank about half the time. The chance is drawn only for location 0, so the
  // location also decides which numbers the later fields get.
  unit.setText(F::purchaseLocation,
               location == 0 && random.chance(50) ? "" : std::to_string(location));
  unit.setText(F::purchaseDate, calendar.daysFromToday(-random.between(30, 1800)));
  setMoney(unit, F::purchasePrice, priceCents * random.between(80, 100) / 100);
  setMoney(unit, F::retailPrice, priceCents);
  unit.setText(F::depreciationMethod, std::to_string(random.between(1, 4)));
  setMoney(unit, F::salePrice, priceCents * random.between(40, 70) / 100);
  setMoney(unit, F::lowerLimitPrice, priceCents * random.between(20, 35) / 100);
}

constexpr int lineUpUnits = static_cast<int>(statusLineUp.size());

// Most units are in or out; the line-up first, then drawn.
std::string_view statusOf(int record, DemoRandom& random) {
  // Drawn before the line-up is looked at, so every record uses up one number here, whether its
  // status is fixed or not.
  int draw = random.below(100);
  if (record <= lineUpUnits) return statusLineUp[static_cast<std::size_t>(record - 1)];
  if (draw < 60) return "I";
  if (draw < 85) return "O";
  if (draw < 88) return "S";
  if (draw < 92) return "D";
  // Draws 92 to 99 land here; 92 % 3 is 2, which picks entry 6, store 4.
  return statusLineUp[static_cast<std::size_t>(4 + draw % 3)];
}

// The generator is shared with the caller, so adding, dropping or moving a draw here changes the
// rest of this unit and the units after it.
InventoryRecord makeUnit(InventoryKind kind, const UnitModel& model, int record,
                         const DemoCalendar& calendar, DemoRandom& random) {
  InventoryRecord unit(kind);
  unit.setText(F::description, model.description);
  if (kind == InventoryKind::players) {
    unit.setText(F::serialNumber, "SN" + zeroPadded(random.below(100000000), 8));
    unit.setText(F::playerType, std::to_string(model.playerType));
  } else {
    unit.setText(F::notes, random.pick(miscNotes));
    setMoney(unit, F::flatRentalPrice, model.rentCents);
  }
  unit.setText(F::rentalPriceCode, std::string(1, static_cast<char>('A' + random.below(4))));
  setPurchase(unit, calendar, random, model.priceCents);
  unit.setText(F::comments, random.pick(unitComments));
  setRepairs(unit, calendar, random);
  unit.setText(F::status, statusOf(record, random));
  if (random.chance(85)) unit.setText(F::lastRentDate, calendar.daysFromToday(-random.below(120)));
  setStatistics(unit, random, model.rentCents);
  return unit;
}

// The catalogue entry: units in or out can be rented, sold ones were sold on an invoice.
void addToCatalog(std::vector<CatalogItem>& items, const InventoryRecord& unit, int itemNumber,
                  const UnitModel& model) {
  std::string_view status = unit.view(F::status);
  if (status != "I" && status != "O" && status != "S") return;
  // Reads the amounts back from the record, so status and prices must be set before the call.
  // Adding a half before the cut rounds to the nearest cent: 1998.9999 becomes 1999.
  auto cents = [&](const UnitField& field) {
    return static_cast<long long>(unit.number(field) * 100 + 0.5);
  };
  items.push_back({itemNumber, status == "S" ? 0 : model.rentCents, cents(F::salePrice),
                   cents(F::purchasePrice)});
}

// inUse must not exceed capacity: the file ends at capacity, but inUse is what gets reported as
// the highest record.
struct UnitFile {
  InventoryKind kind;
  const char* name;
  std::span<const UnitModel> models;
  int capacity, inUse;
};

int writeUnitFile(const std::string& directory, const UnitFile& file, const DemoCalendar& calendar,
                  DemoRandom& random, std::vector<CatalogItem>& items) {
  std::string bytes;
  // The field that marks a removed unit depends on the file: the player type for players, the
  // purchase location for misc. items.
  const UnitField& marker =
      file.kind == InventoryKind::players ? F::playerType : F::purchaseLocation;
  for (int r = 1; r <= file.capacity; ++r) {
    // Empty cells draw nothing, so a larger capacity does not change the numbers used for the next
    // file.
    if (r > file.inUse) {
      bytes += allX(file.kind).bytes();
      continue;
    }
    const UnitModel& model = random.pick(file.models);
    InventoryRecord unit = makeUnit(file.kind, model, r, calendar, random);
    // An older entry, misc. item 502, has its purchase date in the short form M-D-YYYY.
    if (file.kind == InventoryKind::miscItems && r == 2)
      unit.setText(F::purchaseDate, "1-5-" + std::to_string(calendar.year() - 3));
    // Record 9, after the line-up, is always a removed unit; a few more are drawn.
    bool removed = r > lineUpUnits && r < file.inUse && (random.chance(5) || r == lineUpUnits + 2);
    // A removed unit is built in full first and loses only its marker field, which leaves the old
    // bytes around it. It stays out of the catalogue. The last record in use is never removed, so
    // the highest number belongs to a real unit.
    if (removed)
      unit.setText(marker, EMPTY_MARK);
    else
      addToCatalog(items, unit, recordToItemNumber(file.kind, r), model);
    bytes += unit.bytes();
  }
  writeRecordFile(directory + file.name, recordLength(file.kind), bytes);
  return file.inUse;
}

}  // namespace

// Both files draw from the same generator, players first, so a different number of players in use
// also changes the misc. items. Swapping the two calls would change both files.
void writeUnits(const std::string& directory, const ItemSizes& sizes, const DemoCalendar& calendar,
                DemoRandom random, DemoCatalog& catalog) {
  catalog.playersHighest = writeUnitFile(directory,
                                         {InventoryKind::players, "PLAYERS.FIL", playerModels,
                                          sizes.playerCapacity, sizes.playersInUse},
                                         calendar, random, catalog.players);
  catalog.miscHighest = writeUnitFile(
      directory,
      {InventoryKind::miscItems, "MISC.FIL", miscModels, sizes.miscCapacity, sizes.miscInUse},
      calendar, random, catalog.miscItems);
}

}  // namespace qdn::demo
