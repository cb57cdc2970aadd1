/*
 * Finds the highest chart count and lays out the months running back from a given one.
 */
#include "cusstats/stats_totals.hpp"

#include <algorithm>

namespace qdn::cusstats {

float ChartCounts::largest() const {
  float most = 0;
  for (const auto& series : counts)
    for (int k = 1; k <= chartMonths; ++k)
      most = std::max(most, series[static_cast<std::size_t>(k)]);
  return most;
}

MonthTable buildMonthTable(int month, int year) {
  MonthTable table{};
  for (int k = 1; k <= chartMonths; ++k) {
    table[static_cast<std::size_t>(k)] = {month, year};
    // Stepping back from January: given 1 and 1990, entry 2 is 12 of 1989.
    if (--month < 1) {
      month = 12;
      --year;
    }
  }
  return table;
}

}  // namespace qdn::cusstats
