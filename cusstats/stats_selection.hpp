// The pass of the statistics: the customers of the chosen store, or of all four, read one at a
// time in number order. Each one the criteria select is added into the totals (profile, city
// row, chart months) and, when lists are asked for, becomes a record of the sort work file: its
// ranking key, then the store and customer number as text (StatisticsSortRecord).
#pragma once

#include <string>

#include "cusstats/stats_program.hpp"
#include "frame/sort_file.hpp"

namespace qdn::cusstats {

inline constexpr SortVariant statisticsSortVariant = SortVariant::numericDescending;
// The key field holds 15 characters; a key beyond these is held to them.
inline constexpr double largestKey = 9'999'999;

// The figures of one customer its ranking key is made of, each field read once.
struct CustomerFigures {
  double firstDay = 0;  // day number of the first visit, 0 when blank
  double movieRents = 0, playerRents = 0, dollarsSpent = 0;  // of the chosen period
};

// The key of the chosen statistic (1..5): rentals or dollars of the period, or rentals per
// 1000 days since the first visit (days 1 when the first visit is blank or today); rounded,
// halves away from zero, and held to -largestKey..largestKey.
double rankingKey(int statistic, const CustomerFigures& figures, double todayNumber);
// The key as the work file keeps it: its plain digits.
std::string rankingKeyText(double key);

// True unless both list counts are 0.
bool listsRequested(const StatsProgram& program);

// Clears the totals and builds them, selectedCount and (with lists) work records
// 1..selectedCount. Claims the work file for the run (openSortFile). Esc between two customers
// throws ReportAbandoned. With store A, entries 2 and 3 end as 1 and store 4's highest number.
void selectStatisticsCustomers(ProgramContext& context, StatsProgram& program);

// Sorts the work records largest key first. False when Esc stopped the sort part-way.
[[nodiscard]] bool sortStatisticsWorkFile(ProgramContext& context, StatsProgram& program);

}  // namespace qdn::cusstats
