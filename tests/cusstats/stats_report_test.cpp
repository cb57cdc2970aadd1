// The reports of a run, through printCustomerStatistics as the Esc of the form runs it: golden
// printouts of each report and of the page breaks, scales and set-ups that matter, then the
// lists' reading of the customers (stores that alternate, cells emptied since the pass, refs
// that name no store), and the run's keys and ways out (Esc while printing or sorting, a work
// file held elsewhere, a printer that fails part-way).
//
// The pass looks at the keyboard between customers: the answer at the readiness screen is
// typed when asked, so that those looks pass it by; a key meant for the looks while printing
// is typed plainly after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cusstats/stats_profiles.hpp"
#include "cusstats/stats_reports.hpp"
#include "cusstats/stats_steps.hpp"
#include "platform/platform_error.hpp"
#include "platform/record_lock.hpp"
#include "stats_scenario.hpp"

namespace qdn::cusstats {
namespace {

using testing::countOf;
using testing::matchesStatsPrint;
using testing::printedLines;
using testing::StatsScenario;
using testing::TestCustomer;
using A = CustomerAddressRecord;
using B = CustomerAccountRecord;

const std::string enter = "\r";
const std::string escape = "\x1b";

// Eight customers of stores 1 and 2 with every figure the reports show.
void fillStore(StatsScenario& program) {
  program
      .add(1, 1,
           TestCustomer("SMITH", "JOHN", "1")
               .periodC("40", "2", "120.50")
               .visits("01-15-1990", "06-14-1990")
               .member("01-15-1990", "01-15-1991")
               .with(A::birthDate1, "03-10-1950")
               .with(B::ownsPlayer, "Y")
               .with(B::lateFeesCharged, "12.50")
               .with(B::lateInvoiceCount, "3")
               .with(B::lateInvoiceHours, "20")
               .with(B::membershipFeesCharged, "25")
               .with(B::accountCharges, "-5.25")
               .with(B::movieCredits, "2"))
      .add(1, 2,
           TestCustomer("WASHINGTONSS", "CHRISTOPHE", "2")
               .periodC("12", "", "33.10")
               .visits("06-01-1989", "05-20-1990")
               .with(B::lateFeesDue, "3.75"))
      .add(1, 3,
           TestCustomer("GARCIA", "LUIS", "")
               .periodC("7", "1", "18")
               .visits("", "04-02-1990")
               .with(B::depositsOnFile, "50"))
      .add(1, 4,
           TestCustomer("LEE", "AMY", "25")
               .periodC("99", "9", "999.99")
               .visits("06-15-1990", "06-15-1990")
               .member("06-15-1990", "06-15-1990"))
      .add(2, 1,
           TestCustomer("NGUYEN", "TAN", "3")
               .periodC("0", "0", "0")
               .visits("12-01-1988", "01-01-1989"))
      .add(2, 2,
           TestCustomer("BROWN", "BO", "1")
               .periodC("5", "", "9.99")
               .visits("07-04-1988", "03-03-1990")
               .with(A::birthDate1, "12-25-1970"))
      .add(2, 3,
           TestCustomer("OBRIEN", "PAT", "26")
               .periodC("3", "3", "3")
               .visits("02-02-1990", "02-20-1990"))
      .add(2, 4,
           TestCustomer("KIM", "JO", "-1")
               .periodC("21", "", "64")
               .visits("10-10-1989", "06-10-1990")
               .member("", "12-31-1990"));
  program.context.state.optionText[6][1] = "SPRINGFIELD";
  program.context.state.optionText[6][2] = "NORTH SPRINGFIELD HEIGHTS";
}

// Customers 1..n of store 1, with movie rentals n+1-i: the list order is the number order.
void fillRanked(StatsScenario& program, int n) {
  for (int i = 1; i <= n; ++i)
    program.add(1, i,
                TestCustomer("NAME" + std::to_string(i), "FIRST")
                    .periodC(std::to_string(n + 1 - i))
                    .visits("01-01-1990", "06-01-1990"));
}

// Only the reports asked for; lists of the sizes given.
void onlyReports(StatsScenario& program, const std::string& top, const std::string& bottom,
                 bool profile, bool cities, bool chart) {
  program.option(option::topCount) = top;
  program.option(option::bottomCount) = bottom;
  program.option(option::customerProfile) = profile ? "Y" : "N";
  program.option(option::cityProfile) = cities ? "Y" : "N";
  program.option(option::datesChart) = chart ? "Y" : "N";
}

// The reports alone, on the totals and work file as they stand.
void runPrintedReport(StatsScenario& program) {
  SortFileRun run(program.context);
  printStatisticsReport(program.context, program.stats);
}

std::string printed(StatsScenario& program) {
  program.keys().typeWhenAsked(enter);
  EXPECT_EQ(program.print(), "done");
  return program.printed();
}

TEST(StatisticsReports, AllFiveReports) {
  StatsScenario program;
  fillStore(program);
  program.start();
  std::string out = printed(program);
  EXPECT_TRUE(matchesStatsPrint("all-reports", out));
  EXPECT_EQ(countOf(out, "End of Report."), 5u);
  // Top 20 with 8 selected: ranks 1 to 8, then 8 down to 1; the profile counts the eight.
  EXPECT_NE(out.find("Top 8 Customers by MOVIE RENTALS (MR)"), std::string::npos);
  EXPECT_NE(out.find("Bottom 8 Customers by MOVIE RENTALS (MR)"), std::string::npos);
  EXPECT_NE(out.find(" CUSTMS MEETING CRITERIA FOR ABOVE RANGE:         8      100%"),
            std::string::npos);
  EXPECT_EQ(program.context.state.optionText[6][0], "NONE ASSIGNED");
  EXPECT_EQ(program.page(), 0);  // the form shows page 1 again, drawn by the form itself
}

TEST(StatisticsReports, ListsOfFortyFiveAndFortySix) {
  for (int n : {45, 46}) {
    StatsScenario program;
    fillRanked(program, n);
    program.start();
    onlyReports(program, "100", "0", false, false, false);
    std::string out = printed(program);
    EXPECT_TRUE(matchesStatsPrint("list-" + std::to_string(n), out));
    EXPECT_EQ(countOf(out, "Continued on the next page..."), 1u) << n;
    EXPECT_EQ(countOf(out, "Page Number: "), n == 45 ? 1u : 2u) << n;
  }
}

// The bottom list numbers its pages on from the top list.
TEST(StatisticsReports, BottomListContinuesThePageNumbers) {
  StatsScenario program;
  fillRanked(program, 50);
  program.start();
  onlyReports(program, "50", "3", false, false, false);
  std::string out = printed(program);
  std::size_t bottom = out.find("Bottom 3 Customers");
  ASSERT_NE(bottom, std::string::npos);
  std::size_t header = out.rfind("Page Number: ", bottom);
  EXPECT_EQ(out.substr(header, 14), "Page Number: 2");  // where the top list ended
  std::vector<std::string> lines = printedLines(out.substr(bottom));
  EXPECT_EQ(lines[6].substr(0, 4), "  50");
  EXPECT_EQ(lines[8].substr(0, 4), "  48");
}

TEST(StatisticsReports, BothCountsZeroPrintTheProfileOnPageOne) {
  StatsScenario program;
  fillStore(program);
  program.start();
  onlyReports(program, "0", "0", true, false, false);
  EXPECT_TRUE(matchesStatsPrint("profile-only", printed(program)));
  EXPECT_EQ(program.workFile().find("11"), std::string::npos);  // no work records written
}

TEST(StatisticsReports, PeriodWithoutMovieRentalsPrintsZeroPercent) {
  StatsScenario program;
  fillStore(program);
  program.start();
  program.criterion(entry::period) = "A";
  onlyReports(program, "0", "0", false, true, false);
  EXPECT_TRUE(matchesStatsPrint("city-period-a", printed(program)));
}

// A column whose figures cancel out sums to 0: every city's share of it prints 0%, also where
// the city's own figure is not 0; a column with a total shares it out.
// A column whose total is 0 divides by 0.00009: 0% beside a city whose figure is 0, a share past
// the mask's width (the number in full after "%") beside one whose figure is not, here the +5
// and -5 that cancel out. The line runs past the carriage and goes on in the next.
TEST(StatisticsReports, AColumnSummingToZeroDividesByTheSmallDivisor) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("SMITH", "JOHN", "1").periodC("5", "2", "9.99"))
      .add(1, 2, TestCustomer("JONES", "BOB", "2").periodC("-5", "-2", "-9.99"))
      .add(1, 3, TestCustomer("LEE", "AMY", "3").periodC("0", "0", "0"));
  program.start();
  onlyReports(program, "0", "0", false, true, false);
  const std::vector<std::string> lines = printedLines(printed(program));
  auto lineOfCity = [&](const std::string& start) {
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) return line;
    return std::string();
  };
  EXPECT_EQ(lineOfCity(" 1  CITY01"),
            " 1  CITY01             1    33%        5%5555556%        2%2222222%     9.99%111");
  EXPECT_EQ(lineOfCity(" 2  CITY02"),
            " 2  CITY02             1    33%       -5%-5555556%       -2%-2222222%    -9.99%-");
  EXPECT_EQ(lineOfCity(" 3  CITY03"),
            " 3  CITY03             1    33%        0     0%        0     0%     0.00     0%");
}

// A largest count of 59 gives scale 1 (singular), 60 scale 2, 150 scale 3; at scale 3 a month
// with 2 first visits draws one letter and no count, one with 4 one letter and its count.
TEST(StatisticsReports, ChartScales) {
  struct Case {
    int largest;
    std::string golden;
  };
  for (const Case& c :
       std::vector<Case>{{59, "chart-scale-1"}, {60, "chart-scale-2"}, {150, "chart-scale-3"}}) {
    StatsScenario program;
    int n = 0;
    for (int i = 0; i < c.largest; ++i)
      program.add(1, ++n, TestCustomer("MANY", "M").visits("05-05-1990", "05-06-1990"));
    for (int i = 0; i < 2; ++i)
      program.add(1, ++n, TestCustomer("TWO", "T").visits("04-04-1990", "04-05-1990"));
    for (int i = 0; i < 4; ++i)
      program.add(1, ++n, TestCustomer("FOUR", "F").visits("03-03-1990", "03-04-1990"));
    program.add(
        1, ++n,
        TestCustomer("OLD", "O").visits("07-07-1988", "08-08-1988").member("07-07-1988", ""));
    program.start();
    onlyReports(program, "0", "0", false, false, true);
    std::string out = printed(program);
    EXPECT_TRUE(matchesStatsPrint(c.golden, out));
    EXPECT_EQ(countOf(out, "Page Number: "), 2u);
  }
  EXPECT_EQ(chartBar('F', 2, 3), "F");
  EXPECT_EQ(chartBar('F', 4, 3), "F  (4)");
  EXPECT_EQ(chartBar('L', 1.5f, 1), "LL  (1.5)");
  EXPECT_EQ(chartScale(59), 1);
  EXPECT_EQ(chartScale(60), 2);
  EXPECT_EQ(chartScale(179), 3);
}

TEST(StatisticsReports, CondensedAndSpecialKeepNarrowHeaders) {
  StatsScenario program;
  fillStore(program);
  program.start();
  program.criterion(entry::condensedPrint) = "Y";
  program.criterion(entry::specialPrint) = "Y";
  onlyReports(program, "3", "0", true, false, false);
  std::string out = printed(program);
  EXPECT_TRUE(matchesStatsPrint("condensed-special", out));
  for (const std::string& line : printedLines(out)) {
    if (!line.empty() && line.find_first_not_of('=') == std::string::npos) {
      EXPECT_EQ(line.size(), 79u);
    }
  }
}

// Customers ranked 1 to 4 alternate between stores 1 and 3: each line shows its own store's
// customer, also when an earlier run left store 3's files open.
TEST(StatisticsReports, ListAlternatingStores) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("ONEA", "A").periodC("40"))
      .add(3, 1, TestCustomer("THREEA", "B").periodC("30"))
      .add(1, 2, TestCustomer("ONEB", "C").periodC("20"))
      .add(3, 2, TestCustomer("THREEB", "D").periodC("10"));
  program.start();
  onlyReports(program, "4", "0", false, false, false);
  for (int run = 1; run <= 2; ++run) {
    std::string out = printed(program);
    std::vector<std::string> lines = printedLines(out.substr(out.rfind("Rank ")));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2].substr(0, 32), "   1     1-1  ONEA         A    ") << run;
    EXPECT_EQ(lines[3].substr(0, 32), "   2     1-3  THREEA       B    ") << run;
    EXPECT_EQ(lines[4].substr(0, 32), "   3     2-1  ONEB         C    ") << run;
    EXPECT_EQ(lines[5].substr(0, 32), "   4     2-3  THREEB       D    ") << run;
  }
}

// A cell emptied since the pass, and a work record that names no store, print blank fields;
// no customer file of a store 0 or 7 is opened or created.
TEST(StatisticsReports, EmptiedCellsAndForeignRefsPrintBlank) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("KEPT", "K").periodC("9"))
      .add(1, 2, TestCustomer("REMOVED", "R").periodC("5"));
  program.start();
  onlyReports(program, "3", "0", false, false, false);
  {
    SortFileRun run(program.context);
    selectStatisticsCustomers(program.context, program.stats);
    ASSERT_TRUE(sortStatisticsWorkFile(program.context, program.stats));
    writeSortEntry(program.context, statisticsSortVariant, 3, "1", "7 12");
    program.stats.selectedCount = 3;
  }
  LayoutFile<CustomerAddressRecord> address;
  const HandOverState& state = program.context.state;
  address.open(state, customerFileName(state, CustomerFileKind::address, 1));
  CustomerAddressRecord removed = address.read(2);
  removed.setText(removed.cityCode, "XX");
  address.write(2, removed);
  address.close();
  program.keys().typeWhenAsked(enter);
  runPrintedReport(program);
  std::vector<std::string> lines = printedLines(program.printed());
  auto at = [&](const std::string& rank) {
    for (const std::string& line : lines)
      if (line.substr(0, 4) == rank) return line;
    return std::string();
  };
  EXPECT_EQ(at("   1").substr(14, 22), "KEPT         K        ");
  EXPECT_EQ(at("   2"),
            "   2     2-1                              0        0     0.00     0.00     0.00");
  EXPECT_EQ(at("   3"),
            "   3    12-7                              0        0     0.00     0.00     0.00");
  EXPECT_FALSE(std::filesystem::exists(state.dataDirectory + "CUSTA-7.FIL"));
  EXPECT_FALSE(std::filesystem::exists(state.dataDirectory + "CUSTB-7.FIL"));
}

// Fields with letters, exponents and impossible dates print as the number reader takes them;
// a value too wide for its mask is written whole after a "%".
TEST(StatisticsReports, GarbageFieldsPrintWithoutAFault) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("WIDE", "W", "7Q")
                        .periodC("ABC", "1E2", "9999999")
                        .visits("99-99-9999", "06-01-1990")
                        .with(B::lateFeesCharged, "1E30")
                        .with(A::birthDate1, "AB-CD-EFGH"));
  program.start();
  onlyReports(program, "1", "0", true, true, true);
  std::string out = printed(program);
  std::vector<std::string> lines = printedLines(out);
  std::string ranked;
  for (const std::string& line : lines)
    if (line.substr(0, 4) == "   1") ranked = line;
  EXPECT_NE(ranked.find("%9,999,999.00"), std::string::npos) << ranked;
  EXPECT_NE(out.find("TOTAL LATE FEES CHARGED: %"), std::string::npos);
  EXPECT_EQ(countOf(out, "End of Report."), 4u);
}

}  // namespace
}  // namespace qdn::cusstats
