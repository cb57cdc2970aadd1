// The criteria form through the program's main menu: one table of key scripts for the walk of
// the cursor (the skip with all stores, the wraps), the checks of typed values, the box of the
// statistics and the first visit of page 2; then the ways out (Esc to print, F10, a failed
// start of the menu).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "stats_scenario.hpp"

namespace qdn::cusstats {
namespace {

using platform::Key;
using testing::StatsScenario;
using testing::TestCustomer;

const Key f1 = Key::function(1), f3 = Key::function(3), f10 = Key::function(10);
const std::string escape = "\x1b";

constexpr std::array<int, 4> storeSizes{120, 345, 10, 9999};

// The row of the field being entered: where the cursor block stands; 0 when none.
int cursorRow(const StatsScenario& program) {
  for (int r = 2; r <= 21; ++r)
    if (program.row(r).find('\xdb') != std::string::npos) return r;
  return 0;
}

struct FormCase {
  std::string name;
  std::function<void(platform::ScriptedKeyboard&)> keys;
  std::function<void(const StatsScenario&)> check;
};

TEST(StatisticsForm, KeyScripts) {
  const std::vector<FormCase> cases = {
      {"all stores: Enter on field 1 goes to field 4", [](auto& k) { k.type("\r"); },
       [](const StatsScenario& p) { EXPECT_EQ(cursorRow(p), 8); }},
      {"all stores: F1 on field 4 goes back to field 1", [](auto& k) { k.type("\r").press(f1); },
       [](const StatsScenario& p) { EXPECT_EQ(cursorRow(p), 5); }},
      {"F1 on field 1 wraps to field 13, Enter on 13 to field 1", [](auto& k) { k.press(f1); },
       [](const StatsScenario& p) { EXPECT_EQ(cursorRow(p), 19); }},
      {"Enter on field 13 wraps to field 1", [](auto& k) { k.press(f1).type("\r"); },
       [](const StatsScenario& p) { EXPECT_EQ(cursorRow(p), 5); }},
      {"store 2 sets the end of the range and keeps its start",
       [](auto& k) { k.type("1\r7\r").press(f1).press(f1).type("2\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.stats.criteria[entry::firstCustomer], "7");
         EXPECT_EQ(p.stats.criteria[entry::lastCustomer], "345");
         EXPECT_EQ(p.row(6).substr(0, 42), "         START AT CUSTOMER NUMBER (1-345):");
         EXPECT_EQ(p.row(7).substr(0, 48), "           END AT CUSTOMER NUMBER (1-345):  345 ");
         EXPECT_EQ(cursorRow(p), 6);
       }},
      {"an accepted A shows the bounds 1-0 and NA",
       [](auto& k) { k.type("2\r").press(f1).type("a\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.row(6).substr(0, 50), "           START AT CUSTOMER NUMBER (1-0): NA     ");
         EXPECT_EQ(p.row(7).substr(0, 50), "             END AT CUSTOMER NUMBER (1-0): NA     ");
         EXPECT_EQ(cursorRow(p), 8);
       }},
      {"a small b in the period beeps and stays", [](auto& k) { k.type("\r\rB\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.beeps(), 1);
         EXPECT_EQ(p.stats.criteria[entry::period], "C");
         EXPECT_EQ(cursorRow(p), 9);
       }},
      {"the box stands beside field 4", [](auto& k) { k.type("\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.text(7, 56, 12), "SORT OPTIONS");
         EXPECT_EQ(p.text(9, 56, 20), "1-MOVIE RENTALS (MR)");
         EXPECT_EQ(p.text(13, 56, 23), "5-PR/MONTHS AS CUSTOMER");
         EXPECT_EQ(p.text(8, 45, 11), std::string(11, ' '));
       }},
      {"the box goes on to field 5", [](auto& k) { k.type("\r3\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.text(7, 56, 12), std::string(12, ' '));
         EXPECT_EQ(p.text(13, 56, 23), std::string(23, ' '));
         EXPECT_EQ(p.text(8, 43, 16), " 3-DOLLARS SPENT");
         EXPECT_EQ(cursorRow(p), 9);
       }},
      {"the box goes back to field 3 (and on to 1 with all stores)",
       [](auto& k) { k.type("\r").press(f1); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.text(7, 56, 12), std::string(12, ' '));
         EXPECT_EQ(p.text(8, 43, 21), " 1-MOVIE RENTALS (MR)");
       }},
      {"the first Esc opens page 2", [](auto& k) { k.type(escape); },
       [](const StatsScenario& p) { EXPECT_EQ(p.page(), 2); }},
      {"a date typed 1-5-90 is kept as 01-05-1990", [](auto& k) { k.type("\r\r\r1-5-90\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.stats.criteria[entry::addedBefore], "01-05-1990");
         EXPECT_EQ(p.text(10, 43, 11), " 01-05-1990");
       }},
      {"a date that is none beeps and stays", [](auto& k) { k.type("\r\r\r13-45-90\r"); },
       [](const StatsScenario& p) {
         EXPECT_EQ(p.stats.criteria[entry::addedBefore], "06-16-1990");
         EXPECT_EQ(p.beeps(), 1);
         EXPECT_EQ(cursorRow(p), 10);
       }},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    StatsScenario program;
    program.highestNumbers(storeSizes);
    c.keys(program.keys());
    EXPECT_EQ(program.run(), "waiting");
    c.check(program);
  }
}

// A range of 1 to 10 lists all ten at the top and none at the bottom; the prompts carry the
// bound, and the fields take 0 to 10 only: an 11 is refused at its second digit.
TEST(StatisticsForm, SmallRangeOnTheFirstVisitOfPageTwo) {
  StatsScenario shown;
  shown.highestNumbers(storeSizes);
  shown.keys().type("3\r" + escape);
  EXPECT_EQ(shown.run(), "waiting");
  EXPECT_EQ(shown.page(), 2);
  EXPECT_EQ(shown.stats.options[option::topCount], "10");
  EXPECT_EQ(shown.stats.options[option::bottomCount], "0");
  EXPECT_EQ(shown.row(5).substr(0, 47), "       NUMBER OF TOP CUSTOMERS TO PRINT (0-10):");
  EXPECT_EQ(shown.row(6).substr(0, 54), "    NUMBER OF BOTTOM CUSTOMERS TO PRINT (0-10): 0     ");

  StatsScenario typed;
  typed.highestNumbers(storeSizes);
  typed.keys().type("3\r" + escape + "11\r");
  EXPECT_EQ(typed.run(), "waiting");
  EXPECT_EQ(typed.beeps(), 1);
  EXPECT_EQ(typed.stats.options[option::topCount], "1");
}

// Page 2 seen once, page 1's Esc prints at once; with nobody in the store the run ends at
// the message and page 1 comes back with the whole frame.
TEST(StatisticsForm, LaterEscOnPageOnePrints) {
  StatsScenario program;
  program.add(1, 1, TestCustomer("ADAMS", "ANN").periodC("4"));
  program.keys().type(escape).press(f3).type(escape).typeWhenAsked("\r");
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.page(), 1);
  EXPECT_NE(program.printed().find("CUSTOMER PROFILE"), std::string::npos);
}

TEST(StatisticsForm, F10LeavesWithTheToken) {
  StatsScenario program;
  program.keys().type("\r").press(f10);
  EXPECT_EQ(program.run(), "started MENU.EXE");
  EXPECT_EQ(program.handedOn().handOverText[8], "MTOKF");
}

// The menu cannot be started: the error screen (53), Enter, and page 1 comes back with the
// criteria as they were, slot 8 as before and KEYS.FIL open.
TEST(StatisticsForm, AFailedStartComesBackToPageOne) {
  StatsScenario stopped;
  stopped.headless.processes.installed.clear();
  stopped.keys().press(f10);
  EXPECT_EQ(stopped.run(), "waiting");
  EXPECT_EQ(stopped.text(3, 1, 29), "           ERROR NUMBER:  53/");

  StatsScenario program;
  program.headless.processes.installed.clear();
  Text slot8 = program.context.state.handOverText[8];
  program.highestNumbers(storeSizes);
  program.keys().type("2\r").press(f10).typeWhenAsked("\r");
  EXPECT_EQ(program.run(), "waiting");
  EXPECT_EQ(program.page(), 1);
  EXPECT_EQ(program.stats.criteria[entry::store], "2");
  EXPECT_EQ(program.text(5, 44, 1), "2");
  EXPECT_EQ(program.context.state.handOverText[8], slot8);
  EXPECT_TRUE(program.context.keys.isOpen());
}

}  // namespace
}  // namespace qdn::cusstats
