// The run behind Esc as a whole: its ways out (Esc while printing, during the sort or while
// another station holds the work file; nobody selected; a printer that fails part-way), each
// ending on page 1 of the form with the work file given back.
#include <gtest/gtest.h>

#include <string>

#include "cusstats/stats_steps.hpp"
#include "platform/platform_error.hpp"
#include "platform/record_lock.hpp"
#include "stats_scenario.hpp"
#include "support/other_station.hpp"

namespace qdn::cusstats {
namespace {

using testing::OtherStation;
using testing::StatsScenario;
using testing::TestCustomer;

const std::string enter = "\r";
const std::string escape = "\x1b";

void fillStore(StatsScenario& program, int customers) {
  for (int n = 1; n <= customers; ++n)
    program.add(1, n,
                TestCustomer("NAME" + std::to_string(n), "FIRST")
                    .periodC(std::to_string(n * 7 % 31))
                    .visits("01-01-1990", "06-01-1990"));
}


// The work file is free again: another station can take it.
bool workFileFree(const StatsScenario& program) {
  OtherStation next(program.context.state, statisticsSortVariant);
  return static_cast<bool>(next.claim);
}

// Esc during the top list: nothing more is sent, no form feed after the last line, and the
// form's page 1 comes back. The whole program runs: Esc to page 2, Esc to print.
TEST(StatisticsRun, EscWhilePrintingSendsNoFormFeed) {
  StatsScenario program;
  fillStore(program, 30);
  program.keys().type(escape + escape).typeWhenAsked(enter).idle(5).type(escape);
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.page(), 1);
  const std::string& out = program.printed();
  EXPECT_NE(out.find("Top 20 Customers"), std::string::npos);
  EXPECT_EQ(out.find("End of Report."), std::string::npos);
  EXPECT_EQ(out.find('\f'), std::string::npos);
  EXPECT_TRUE(workFileFree(program));
}

TEST(StatisticsRun, EscAtTheReadinessScreenPrintsNothing) {
  StatsScenario program;
  fillStore(program, 5);
  program.keys().type(escape + escape).typeWhenAsked(escape);
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.page(), 1);
  EXPECT_EQ(program.printed(), "");
  EXPECT_EQ(program.headless.printer.jobs(), 0);
  EXPECT_TRUE(workFileFree(program));
}

// The pass finds no Esc; the sort, at its first look, does: nothing is printed.
TEST(StatisticsRun, EscDuringTheSortPrintsNothing) {
  StatsScenario program;
  fillStore(program, 30);
  program.start();
  program.keys().idle(30).type(escape);
  EXPECT_EQ(program.print(), "done");
  EXPECT_EQ(program.text(23, 1, 16), "WAIT FOR SORTING");
  EXPECT_EQ(program.printed(), "");
  EXPECT_EQ(program.headless.printer.jobs(), 0);
  EXPECT_TRUE(workFileFree(program));
}

TEST(StatisticsRun, ARunWaitsWhileAnotherStationHoldsTheWorkFile) {
  StatsScenario program;
  fillStore(program, 3);
  program.start();
  OtherStation other(program.context.state, statisticsSortVariant);
  ASSERT_TRUE(other.claim);
  EXPECT_EQ(program.print(), "waiting");
  EXPECT_EQ(program.printed(), "");
  EXPECT_EQ(program.stats.selectedCount, 0);
  EXPECT_NE(program.row(23).find("[Esc] = ABORT"), std::string::npos) << program.row(23);
  EXPECT_EQ(program.pairOf(23, 1), 5);
}

// Esc while waiting gives up the run and lets go of the work file; once the other station has
// let go too, the next run prints.
TEST(StatisticsRun, EscWhileWaitingForTheWorkFileAbandonsTheRun) {
  StatsScenario program;
  fillStore(program, 3);
  program.start();
  OtherStation other(program.context.state, statisticsSortVariant);
  ASSERT_TRUE(other.claim);
  program.keys().idle(50).type(escape);
  EXPECT_EQ(program.print(), "done");
  EXPECT_TRUE(program.keys().finished());
  EXPECT_GE(program.keys().emptyPolls(), 50);  // it waited
  EXPECT_EQ(program.printed(), "");
  EXPECT_EQ(program.stats.selectedCount, 0);
  other.claim.release();
  EXPECT_TRUE(workFileFree(program));
  program.keys().typeWhenAsked(enter);
  EXPECT_EQ(program.print(), "done");
  EXPECT_NE(program.printed().find("End of Report."), std::string::npos);
  EXPECT_TRUE(workFileFree(program));
}

// Blank KEYS.FIL records: every highest number is 0, store 1's range is 1 to 0, and nobody
// is found. The message stands at the top left in pair 5; page 1 comes back in a whole frame.
TEST(StatisticsRun, BlankKeysFileFindsNobody) {
  StatsScenario program;
  program.highestNumbers({0, 0, 0, 0});
  program.keys().type("1\r").type(escape + escape);
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.stats.criteria[entry::lastCustomer], "0");
  EXPECT_EQ(program.page(), 1);
  EXPECT_EQ(program.beeps(), 1);
  EXPECT_EQ(program.printed(), "");

  StatsScenario shown;
  shown.highestNumbers({0, 0, 0, 0});
  shown.start();
  EXPECT_EQ(shown.print(), "done");
  EXPECT_EQ(shown.text(1, 1, 42), "NO CUSTOMERS FOUND FOR SPECIFIED CRITERIA!");
  EXPECT_EQ(shown.pairOf(1, 1), 5);
}

// The printer gives up part-way: the error screen names the printing step, nothing is taken
// as printed, the work file is given back, and after Enter the next run prints whole.
TEST(StatisticsRun, APrinterThatFailsPartWayReachesTheErrorScreen) {
  StatsScenario program;
  fillStore(program, 10);
  program.headless.printer.failAfter(300, static_cast<int>(platform::Failure::deviceFault));
  program.keys().type(escape + escape).typeWhenAsked(enter);
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.printed().size(), 300u);
  EXPECT_EQ(program.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_EQ(program.text(5, 1, 31),
            "         ON LINE NUMBER:  " + std::to_string(step::printing) + " ");
  EXPECT_FALSE(program.context.report.printingStarted);
  EXPECT_TRUE(workFileFree(program));
}

TEST(StatisticsRun, TheRunAfterAPrinterFailurePrints) {
  StatsScenario program;
  fillStore(program, 10);
  program.headless.printer.failAfter(300, static_cast<int>(platform::Failure::deviceFault));
  program.keys().type(escape + escape).typeWhenAsked(enter + enter + escape + enter);
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.page(), 1);
  EXPECT_NE(program.printed().find("End of Report."), std::string::npos);
}

}  // namespace
}  // namespace qdn::cusstats
