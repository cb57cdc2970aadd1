// The configuration files are written one item a line (the prices four to a line, as the
// loader reads them in fours), with CR LF. Slots that no program of the suite here gives a
// role stay empty; an empty item is written as "" so that it counts as an item.
#include "tools/demo/demo_configuration.hpp"

#include <array>
#include <vector>

#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

constexpr std::array<DemoCity, demoCityCount> cities{{
    {"LAKEWOOD", "80215", "303"},
    {"DENVER", "80204", "303"},
    {"GOLDEN", "80401", "303"},
    {"WHEAT RIDGE", "80033", "303"},
    {"ARVADA", "80002", "303"},
    {"EDGEWATER", "80214", "303"},
    {"LITTLETON", "80120", "303"},
    {"ENGLEWOOD", "80110", "303"},
    {"AURORA", "80010", "303"},
    {"WESTMINSTER", "80030", "303"},
    {"THORNTON", "80229", "303"},
    {"NORTHGLENN", "80233", "303"},
    {"BROOMFIELD", "80020", "303"},
    {"BOULDER", "80302", "303"},
    {"LOUISVILLE", "80027", "303"},
    {"LAFAYETTE", "80026", "303"},
    {"LONGMONT", "80501", "303"},
    {"COMMERCE CITY", "80022", "303"},
    {"FEDERAL HEIGHTS", "80260", "303"},
    {"GREENWOOD VILLAGE", "80111", "303"},
    {"CHERRY HILLS VILLAGE", "80113", "303"},
    {"CASTLE ROCK", "80104", "303"},
    {"PARKER", "80134", "303"},
    {"CA"
     "\xA5"
     "ON CITY",
     "81212", "719"},
    {"COLORADO SPRINGS", "80903", "719"},
}};

constexpr std::array<std::string_view, 4> chargeNames{"REWIND FEE", "DAMAGED TAPE", "RESERVATION",
                                                      "HEAD CLEANING"};
constexpr std::array<std::string_view, 3> passwords{"OWNER", "MANAGER", "CLERK"};

using OptionGroup = std::array<std::string_view, 26>;

// Lists 1 to 3 and 7 are offered by programs outside this system; plausible entries.
constexpr OptionGroup categories{
    "NONE ASSIGNED", "ACTION",  "ADVENTURE", "COMEDY",  "DRAMA",   "HORROR",      "SCIENCE FICTION",
    "WESTERN",       "MUSICAL", "CHILDREN",  "FAMILY",  "FOREIGN", "DOCUMENTARY", "EXERCISE",
    "MUSIC VIDEO",   "CLASSIC", "THRILLER",  "MYSTERY", "WAR",     "SPORTS",      "ANIMATION",
    "INSTRUCTIONAL"};
constexpr OptionGroup ratings{"NONE ASSIGNED", "G", "PG", "PG-13", "R", "NC-17", "NOT RATED"};
constexpr OptionGroup suppliers{"NONE ASSIGNED", "ROCKY MTN DISTRIBUTING",
                                "FRONT RANGE VIDEO SUPPLY", "WESTERN TAPE WHOLESALE"};
constexpr OptionGroup purchaseLocations{
    "NONE ASSIGNED",         "ROCKY MTN DISTRIBUTING", "FRONT RANGE VIDEO SUPPLY",
    "ELECTRONICS WAREHOUSE", "DENVER CAMERA & SOUND",  "AUCTION, USED STOCK",
    "STORE 2 TRANSFER"};
constexpr OptionGroup playerTypes{"NONE ASSIGNED", "VHS", "VHS HI-FI STEREO", "SUPER VHS",
                                  "BETA",          "8MM", "LASER DISC"};
constexpr OptionGroup depreciationMethods{"", "NOT FOR SALE", "FIXED AMOUNT", "LOWER DOLLAR AMOUNT",
                                          "LOWER PERCENTAGE"};
static_assert(purchaseLocations[purchaseLocationCount] != "" && playerTypes[playerTypeCount] != "");

OptionGroup cityGroup() {
  OptionGroup group{"NONE ASSIGNED"};
  for (std::size_t c = 0; c < cities.size(); ++c) group[c + 1] = cities[c].name;
  return group;
}

std::vector<std::string> companyItems(const DemoCalendar& calendar) {
  std::array<std::string, 126> slots{};
  slots[1] = demoStoreName;
  slots[2] = demoStoreStreet;
  slots[3] = "LAKEWOOD";
  slots[4] = "CO";
  slots[5] = "80215";
  slots[20] = demoClosedOnSundays;
  for (std::size_t v = 0; v < passwords.size(); ++v) slots[29 + v] = passwords[v];
  slots[38] = demoOpeningCash;
  for (std::size_t c = 0; c < chargeNames.size(); ++c) slots[42 + c] = chargeNames[c];
  // The statistics periods: A this month, B this year, C since the store opened.
  std::string year = std::to_string(calendar.year());
  slots[67] = zeroPadded(calendar.month(), 2) + "-01-" + year;
  slots[68] = "01-01-" + year;
  slots[69] = "01-01-" + std::to_string(calendar.year() - 5);
  std::vector<std::string> items;
  for (int i = 1; i <= 125; ++i) items.push_back(itemText(slots[static_cast<std::size_t>(i)]));
  // companyNumber (1..5, 1..4): no program here reads them; four to a line.
  for (int i = 1; i <= 5; ++i) items.push_back("0,0,0,0");
  return items;
}

std::vector<std::string> dailyItems() { return std::vector<std::string>(25, itemText("")); }

// A rental price in cents for each place of the table: rises with the tape class b and the
// days c, one column d a member's price, the next the regular one.
long long priceCents(int a, int b, int c, int d) {
  long long cents = 99 + 50 * (b - 1) + 100 * ((c - 1) / 3) + 25 * a;
  return d % 2 == 0 ? cents + 50 : cents;
}

std::vector<std::string> priceItems() {
  std::vector<std::string> lines;
  for (int a = 0; a <= 3; ++a)
    for (int b = 1; b <= 8; ++b)
      for (int c = 1; c <= 13; ++c) {
        std::string line;
        for (int d = 1; d <= 4; ++d) line += (d > 1 ? "," : "") + moneyText(priceCents(a, b, c, d));
        lines.push_back(line);
      }
  for (int b = 1; b <= 3; ++b)
    for (int c = 1; c <= 4; ++c)
      lines.push_back(moneyText(500L * b + 100L * c) + "," + moneyText(250L * b + 50L * c));
  return lines;
}

std::vector<std::string> optionItems() {
  const OptionGroup empty{};
  const std::array<OptionGroup, 8> groups{categories,  ratings,     suppliers, purchaseLocations,
                                          playerTypes, cityGroup(), empty,     depreciationMethods};
  std::vector<std::string> items;
  for (const OptionGroup& group : groups)
    for (std::string_view item : group) items.push_back(itemText(item));
  return items;
}

}  // namespace

std::span<const DemoCity> demoCities() { return cities; }
std::span<const std::string_view> chargeCategoryNames() { return chargeNames; }
std::span<const std::string_view> demoPasswords() { return passwords; }

void writeConfiguration(const std::string& directory, const DemoCalendar& calendar) {
  writeLineFile(directory + "COMPANY.DTA", companyItems(calendar));
  writeLineFile(directory + "DAILY.DTA", dailyItems());
  writeLineFile(directory + "PRICES.DTA", priceItems());
  writeLineFile(directory + "OPTIONS.DTA", optionItems());
}

}  // namespace qdn::demo
