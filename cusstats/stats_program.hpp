// The state of the customer statistics program while it runs: the criteria of page 1 and the
// report options of page 2 (kept as text, as the form edits them), the highest customer numbers
// of the stores read once at start, tomorrow's date as the start saw it, and what the last run
// selected and added up.
#pragma once

#include <array>
#include <string_view>

#include "cusstats/stats_totals.hpp"
#include "frame/program_context.hpp"
#include "records/customer_pass.hpp"
#include "records/customer_records.hpp"

namespace qdn::cusstats {

inline constexpr int criteriaCount = 13;
inline constexpr int optionCount = 5;
inline constexpr int statisticCount = 5;

// Entries of StatisticsCriteria with a name of their own.
namespace entry {
inline constexpr int store = 1, firstCustomer = 2, lastCustomer = 3, statistic = 4, period = 5;
inline constexpr int addedBefore = 6, addedAfter = 7, lastVisitAfter = 8;
inline constexpr int nonMembers = 9, currentMembers = 10, expiredMembers = 11;
inline constexpr int condensedPrint = 12, specialPrint = 13;
}  // namespace entry

// Entries of StatisticsReportOptions.
namespace option {
inline constexpr int topCount = 1, bottomCount = 2, customerProfile = 3, cityProfile = 4,
                     datesChart = 5;
}  // namespace option

inline constexpr std::array<std::string_view, statisticCount + 1> statisticName{
    "",
    "MOVIE RENTALS (MR)",
    "PLAYER RENTALS (PR)",
    "DOLLARS SPENT",
    "MR/MONTHS AS CUSTOMER",
    "PR/MONTHS AS CUSTOMER"};

struct StatsProgram {
  std::array<Text, criteriaCount + 1> criteria{};  // StatisticsCriteria, entries 1..13
  std::array<Text, optionCount + 1> options{};     // StatisticsReportOptions, entries 1..5
  HighestNumbers highest{};
  Text tomorrowText;
  bool reportOptionsSeen = false;
  int currentPage = 1;
  int field = 1;  // the entry the cursor is on
  int selectedCount = 0;
  StatisticsTotals totals;
  CustomerFiles customers;
};

}  // namespace qdn::cusstats
