// What one statistics run adds up: the profile of the whole selection, one row per city code
// and the monthly counts of the dates chart over the 24 months back from this one. All start
// from zero at every run.
#pragma once

#include <array>

namespace qdn::cusstats {

inline constexpr int periodCount = 3;  // A, B, C
inline constexpr int cityRows = 26;    // codes 0 to 25; 0 holds the customers without a city
inline constexpr int chartMonths = 24;

struct ProfileTotals {
  double customerCount = 0;
  double nonMembers = 0, currentMembers = 0, expiredMembers = 0;
  double owningPlayers = 0, notOwningPlayers = 0;
  double movieCreditsTotal = 0, accountChargesTotal = 0, lateFeesDueTotal = 0, depositsTotal = 0;
  double withBirthDate = 0, ageSum = 0;
  double lateFeesChargedTotal = 0, lateInvoicesTotal = 0, lateInvoiceHoursTotal = 0;
  double membershipFeesTotal = 0;
  // Index 1..3 for periods A..C.
  std::array<double, periodCount + 1> movieRentsTotal{}, playerRentsTotal{}, dollarsSpentTotal{};
};

struct CityTotals {
  double cityCustomers = 0, cityMovieRents = 0, cityPlayerRents = 0, cityDollars = 0;
};

// Series F (first visit), L (last visit), M (membership bought); month 1..24.
enum class Series { first = 0, last = 1, membership = 2 };

struct ChartCounts {
  std::array<std::array<float, chartMonths + 1>, 3> counts{};
  float& at(Series series, int month) {
    return counts[static_cast<std::size_t>(series)][static_cast<std::size_t>(month)];
  }
  float at(Series series, int month) const {
    return counts[static_cast<std::size_t>(series)][static_cast<std::size_t>(month)];
  }
  float largest() const;
};

struct MonthOfYear {
  int month = 0;
  int year = 0;
  bool operator==(const MonthOfYear&) const = default;
};

// Entry 1 is the month given, each next entry the month before; entry 0 is unused.
using MonthTable = std::array<MonthOfYear, chartMonths + 1>;
MonthTable buildMonthTable(int month, int year);

struct StatisticsTotals {
  ProfileTotals profile;
  std::array<CityTotals, cityRows> cities{};
  ChartCounts chart;
  MonthTable months{};
};

}  // namespace qdn::cusstats
