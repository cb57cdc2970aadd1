// The store's four configuration files, COMPANY.DTA, DAILY.DTA, PRICES.DTA and OPTIONS.DTA,
// with exactly the items the loaders read, and the names the other demo files draw on: the
// cities of option list 6, the charge categories, the player types and purchase locations.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/demo/demo_dates.hpp"

namespace qdn::demo {

struct DemoCity {
  std::string_view name;  // CP437
  std::string_view zip;
  std::string_view areaCode;
};

// Items 1..25 of option list 6, in order: the city of code c is entry c - 1.
std::span<const DemoCity> demoCities();
inline constexpr int demoCityCount = 25;

// Option lists 4 (purchase locations) and 5 (player types) hold items 1..count.
inline constexpr int purchaseLocationCount = 6;
inline constexpr int playerTypeCount = 6;

// companyText slots with a role.
inline constexpr std::string_view demoStoreName = "MOUNTAIN VIEW VIDEO";
inline constexpr std::string_view demoStoreStreet = "1250 W. COLFAX AVE., SUITE 4";
inline constexpr std::string_view demoOpeningCash = "150.00";
inline constexpr std::string_view demoClosedOnSundays = "Y";
// The names of charge categories 2 to 5 (slots 42 to 45); category 1 is the late fee.
std::span<const std::string_view> chargeCategoryNames();
// The passwords of levels 1, 2, 3 (slots 29 to 31); level 1 opens everything.
std::span<const std::string_view> demoPasswords();

void writeConfiguration(const std::string& directory, const DemoCalendar& calendar);

}  // namespace qdn::demo
