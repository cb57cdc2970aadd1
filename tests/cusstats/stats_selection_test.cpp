// The pass over a small store written by code: which customers are selected (membership by
// expiry, the inclusive date limits, blank dates, empty cells), what they add to the profile,
// the city rows and the chart, the ranking keys and the work file, and what the pass leaves in
// the criteria.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cusstats/stats_totals.hpp"
#include "stats_scenario.hpp"

namespace qdn::cusstats {
namespace {

using testing::StatsScenario;
using testing::TestCustomer;
using A = CustomerAddressRecord;
using B = CustomerAccountRecord;

void select(StatsScenario& program) {
  SortFileRun run(program.context);
  selectStatisticsCustomers(program.context, program.stats);
}

// Today is 06-15-1990.
TEST(SelectStatistics, MembershipByExpiryDate) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("TODAY", "T").member("01-01-1989", "06-15-1990"))
      .add(1, 2, TestCustomer("YESTERDAY", "Y").member("01-01-1989", "06-14-1990"))
      .add(1, 3, TestCustomer("TOMORROW", "T").member("01-01-1989", "06-16-1990"))
      .add(1, 4, TestCustomer("BLANK", "B").member("01-01-1989", ""))
      .add(1, 5, TestCustomer("NONE", "N"));
  program.start();
  program.criterion(entry::store) = "1";
  program.criterion(entry::lastCustomer) = "5";
  struct Case {
    std::string non, current, expired;
    int selected;
  };
  const std::vector<Case> cases = {{"Y", "Y", "Y", 5},
                                   {"N", "Y", "Y", 4},
                                   {"Y", "N", "Y", 3},
                                   {"Y", "Y", "N", 3},
                                   {"N", "N", "Y", 2}};
  for (const Case& c : cases) {
    program.criterion(entry::nonMembers) = c.non;
    program.criterion(entry::currentMembers) = c.current;
    program.criterion(entry::expiredMembers) = c.expired;
    select(program);
    EXPECT_EQ(program.stats.selectedCount, c.selected) << c.non << c.current << c.expired;
  }
  program.criterion(entry::nonMembers) = program.criterion(entry::currentMembers) = "Y";
  program.criterion(entry::expiredMembers) = "Y";
  select(program);
  const ProfileTotals& p = program.stats.totals.profile;
  EXPECT_EQ(p.expiredMembers, 2);  // today and yesterday
  EXPECT_EQ(p.currentMembers, 2);  // tomorrow and blank
  EXPECT_EQ(p.nonMembers, 1);
  EXPECT_EQ(p.customerCount, 5);  // counted once
}

// Every limit includes its own day; a blank first or last visit never excludes.
TEST(SelectStatistics, DateLimitsIncludeTheirDaysAndBlankDatesPass) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("ONAFTER", "A").visits("01-10-1990", "06-01-1990"))
      .add(1, 2, TestCustomer("ONBEFORE", "B").visits("03-10-1990", "06-01-1990"))
      .add(1, 3, TestCustomer("EARLY", "E").visits("01-09-1990", "06-01-1990"))
      .add(1, 4, TestCustomer("LATE", "L").visits("03-11-1990", "06-01-1990"))
      .add(1, 5, TestCustomer("BLANK", "B").visits("", ""))
      .add(1, 6, TestCustomer("ONLAST", "O").visits("02-01-1990", "05-01-1990"))
      .add(1, 7, TestCustomer("LASTEARLY", "O").visits("02-01-1990", "04-30-1990"))
      .add(1, 8, TestCustomer("GONE", "G", "XX").visits("02-01-1990", "06-01-1990"));
  program.start();
  program.criterion(entry::store) = "1";
  program.criterion(entry::lastCustomer) = "8";
  program.criterion(entry::addedBefore) = "03-10-1990";
  program.criterion(entry::addedAfter) = "01-10-1990";
  program.criterion(entry::lastVisitAfter) = "05-01-1990";
  program.option(option::bottomCount) = "0";
  select(program);
  EXPECT_EQ(program.stats.selectedCount, 4);
  EXPECT_EQ(program.workFile(), "0:11 0:12 0:15 0:16");
}

// Left at tomorrowText, entry 6 sets no limit: a first visit after it still passes.
TEST(SelectStatistics, DefaultAddedBeforeSetsNoLimit) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("FUTURE", "F").visits("12-31-1995", "12-31-1995"));
  program.start();
  EXPECT_EQ(program.criterion(entry::addedBefore), "06-16-1990");
  select(program);
  EXPECT_EQ(program.stats.selectedCount, 1);
}

TEST(SelectStatistics, CityRows) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("BLANK", "B", "").periodC("2", "1", "10.50"))
      .add(1, 2, TestCustomer("ZERO", "Z", "00").periodC("3"))
      .add(1, 3, TestCustomer("TWENTYFIVE", "T", "25").periodC("4"))
      .add(1, 4, TestCustomer("BIG", "B", "26").periodC("5"))
      .add(1, 5, TestCustomer("NEGATIVE", "N", "-1").periodC("6"))
      .add(1, 6, TestCustomer("GARBAGE", "G", "Q7").periodC("1"));
  program.start();
  select(program);
  const auto& cities = program.stats.totals.cities;
  EXPECT_EQ(cities[0].cityCustomers, 3);  // blank, 00 and a code that reads as no number
  EXPECT_EQ(cities[0].cityMovieRents, 6);
  EXPECT_EQ(cities[0].cityPlayerRents, 1);
  EXPECT_DOUBLE_EQ(cities[0].cityDollars, 10.5);
  EXPECT_EQ(cities[25].cityCustomers, 1);
  double inRows = 0;
  for (const CityTotals& row : cities) inRows += row.cityCustomers;
  EXPECT_EQ(inRows, 4);                                      // 26 and -1 in no row
  EXPECT_EQ(program.stats.totals.profile.customerCount, 6);  // but in the profile
  EXPECT_EQ(program.stats.totals.profile.movieRentsTotal[3], 21);
}

// Month 1 is June 1990, month 24 July 1988; May 1988 (month 26) is outside. A blank last
// visit, or a member without a join date, is not charted.
TEST(SelectStatistics, ChartMonths) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("NOW", "N").visits("06-01-1990", "06-14-1990"))
      .add(1, 2, TestCustomer("OLD", "O").visits("07-04-1988", "05-10-1988"))
      .add(1, 3,
           TestCustomer("MEMBER", "M").visits("01-02-1989", "06-02-1990").member("02-03-1989", ""))
      .add(1, 4, TestCustomer("NOJOIN", "J").visits("06-01-1990", "06-02-1990").member("", ""))
      .add(1, 5, TestCustomer("NOLAST", "L").visits("06-01-1990", ""))
      .add(1, 6, TestCustomer("BADMONTH", "X").visits("13-01-1990", "99-99-9999"));
  program.start();
  select(program);
  const ChartCounts& chart = program.stats.totals.chart;
  EXPECT_EQ(chart.at(Series::first, 1), 1);
  EXPECT_EQ(chart.at(Series::last, 1), 2);
  EXPECT_EQ(chart.at(Series::first, 24), 1);
  EXPECT_EQ(chart.at(Series::first, 18), 1);       // January 1989
  EXPECT_EQ(chart.at(Series::membership, 17), 1);  // February 1989
  float all = 0;
  for (const auto& series : chart.counts)
    for (float count : series) all += count;
  EXPECT_EQ(all, 6);  // the bad months count nowhere
  EXPECT_EQ(program.stats.selectedCount, 6);
}

TEST(SelectStatistics, MonthTableRunsBackOverTheYear) {
  MonthTable months = buildMonthTable(2, 1990);
  EXPECT_EQ(months[1], (MonthOfYear{2, 1990}));
  EXPECT_EQ(months[2], (MonthOfYear{1, 1990}));
  EXPECT_EQ(months[3], (MonthOfYear{12, 1989}));
  EXPECT_EQ(months[24], (MonthOfYear{3, 1988}));
}

TEST(RankingKey, ByStatistic) {
  CustomerFigures f;
  f.firstDay = 1000;
  f.movieRents = 40;
  f.playerRents = 3;
  f.dollarsSpent = 12.5;
  struct Case {
    int statistic;
    double today;
    double key;
  };
  const std::vector<Case> cases = {
      {1, 1100, 40},    {2, 1100, 3},  {3, 1100, 13},     // a half rounds away from zero
      {4, 1100, 400},   {5, 1100, 30}, {4, 1000, 40000},  // first visit today: days 1
      {4, 1001, 40000},
  };
  for (const Case& c : cases) EXPECT_EQ(rankingKey(c.statistic, f, c.today), c.key) << c.statistic;
  f.firstDay = 0;  // blank first visit: days 1
  EXPECT_EQ(rankingKey(5, f, 5000), 3000);
  f.dollarsSpent = -2.5;
  EXPECT_EQ(rankingKey(3, f, 5000), -3);
  f.movieRents = 1e20;
  EXPECT_EQ(rankingKey(1, f, 5000), largestKey);
  f.movieRents = -1e15;
  EXPECT_EQ(rankingKey(4, f, 5000), -largestKey);
  EXPECT_EQ(rankingKeyText(-largestKey), "-9999999");
}

// Keys of amounts with exponents are held to the key field and sort by value; the refs name
// store and number side by side.
TEST(SelectStatistics, WorkFileSortedLargestFirst) {
  StatsScenario program;
  program.add(1, 1234, TestCustomer("HUGE", "H").periodC("", "", "1E20"))
      .add(2, 57, TestCustomer("SMALL", "S").periodC("", "", "3"))
      .add(2, 58, TestCustomer("NEGATIVE", "N").periodC("", "", "-1E15"))
      .add(3, 1, TestCustomer("MIDDLE", "M").periodC("", "", "250.49"));
  program.highestNumbers({1234, 58, 1, 0});
  program.start();
  program.criterion(entry::statistic) = "3";
  select(program);
  EXPECT_EQ(program.workFile(), "9999999:11234 3:257 -9999999:258 250:31");
  std::string record = program.file("SORT.HLD").substr(0, 20);
  EXPECT_EQ(record, "9999999        11234");
  ASSERT_TRUE(sortStatisticsWorkFile(program.context, program.stats));
  EXPECT_EQ(program.workFile(), "9999999:11234 250:31 3:257 -9999999:258");
  // All four stores: the range of store 4 is left behind.
  EXPECT_EQ(program.criterion(entry::firstCustomer), "1");
  EXPECT_EQ(program.criterion(entry::lastCustomer), "0");
}

TEST(SelectStatistics, AllStoresLeaveTheLastStoresRange) {
  StatsScenario program;
  program.highestNumbers({5, 7, 3, 9});
  program.start();
  program.criterion(entry::firstCustomer) = "4";
  select(program);
  EXPECT_EQ(program.criterion(entry::firstCustomer), "1");
  EXPECT_EQ(program.criterion(entry::lastCustomer), "9");
  EXPECT_EQ(program.stats.selectedCount, 0);
}

// The pass shows the store and the customers still to go at row 23 when that count is a
// multiple of 50: with customers 1 to 120, at 20 (100 to go), 70 (50) and 120 (0), and the
// count stays until the next.
TEST(SelectStatistics, ProgressEveryFiftyCustomersToGo) {
  struct Case {
    int abandonedAt;  // Esc at the look before this customer; 0 runs the pass to its end
    std::string shown;
  };
  const Case cases[] = {{19, "       "}, {20, " 1  100"},  {69, " 1  100"},
                        {70, " 1   50"}, {119, " 1   50"}, {0, " 1    0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.abandonedAt);
    StatsScenario program;
    program.add(1, 1, TestCustomer("ONE", "O").periodC("7"));
    program.start();
    program.criterion(entry::store) = "1";
    program.criterion(entry::firstCustomer) = "1";
    program.criterion(entry::lastCustomer) = "120";
    if (c.abandonedAt > 0) {
      program.keys().idle(c.abandonedAt - 1).type("\x1b");
      EXPECT_THROW(select(program), ReportAbandoned);
    } else {
      select(program);
    }
    EXPECT_EQ(program.text(23, 18, 7), c.shown);
  }
}

// Without lists no work record is written: the file keeps what an earlier run left.
TEST(SelectStatistics, NoListsWriteNoWorkRecords) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("ONE", "O").periodC("7"));
  program.start();
  select(program);
  EXPECT_EQ(program.workFile(), "7:11");
  program.add(1, 1, TestCustomer("ONE", "O").periodC("7"));
  program.option(option::topCount) = program.option(option::bottomCount) = "0";
  program.criterion(entry::statistic) = "4";
  select(program);
  EXPECT_EQ(program.stats.selectedCount, 1);
  EXPECT_EQ(program.workFile(), "7:11");
}

TEST(SelectStatistics, TwoRunsGiveTheSameTotals) {
  StatsScenario program;
  program
      .add(1, 1,
           TestCustomer("ONE", "O", "3")
               .periodC("7", "2", "9.99")
               .visits("06-01-1990", "06-02-1990"))
      .add(2, 1, TestCustomer("TWO", "T", "").periodC("1").with(A::birthDate1, "06-15-1960"));
  program.start();
  select(program);
  StatisticsTotals first = program.stats.totals;
  select(program);
  const StatisticsTotals& second = program.stats.totals;
  EXPECT_EQ(second.profile.customerCount, first.profile.customerCount);
  EXPECT_EQ(second.profile.dollarsSpentTotal, first.profile.dollarsSpentTotal);
  EXPECT_EQ(second.profile.ageSum, first.profile.ageSum);
  EXPECT_NEAR(second.profile.ageSum, 30.02, 0.01);
  for (int c = 0; c < cityRows; ++c)
    EXPECT_EQ(second.cities[c].cityCustomers, first.cities[c].cityCustomers) << c;
  EXPECT_EQ(second.chart.counts, first.chart.counts);
  EXPECT_EQ(program.stats.selectedCount, 2);
}

// Letters, exponents and impossible dates in the fields: the pass takes them as the number
// reader does, without a fault.
TEST(SelectStatistics, GarbageInNumericAndDateFields) {
  StatsScenario program;
  program.add(1, 1,
              TestCustomer("BAD", "B", "ZZ")
                  .periodC("ABC", "9E9", "1E30")
                  .visits("99-99-9999", "AB-CD-EFGH")
                  .with(B::lateFeesCharged, "1E38")
                  .with(A::birthDate1, "99-99-9999"));
  program.start();
  select(program);
  EXPECT_EQ(program.stats.selectedCount, 1);
  EXPECT_EQ(program.stats.totals.profile.movieRentsTotal[3], 0);
}

}  // namespace
}  // namespace qdn::cusstats
