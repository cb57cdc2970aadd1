// The way through FRANPRNT: its menu, the forms' defaults and checks, Esc and hold while
// printing, and Esc back to the program that started it.
#include <gtest/gtest.h>

#include <string>

#include "franprnt/report_period.hpp"
#include "report_scenario.hpp"

namespace qdn::franprnt {
namespace {

using testing::ReportScenario;

TEST(ReportMenu, ShowsTheTwoReportsAndRefusesOtherChoices) {
  ReportScenario s;
  s.type("3");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.row(3).substr(0, 21), "    1 - WEEKLY REPORT");
  EXPECT_EQ(s.row(4).substr(0, 22), "    2 - MONTHLY REPORT");
  EXPECT_EQ(s.row(6).substr(0, 31), "[Esc] - Return to PREVIOUS MENU");
  EXPECT_EQ(s.beeps(), 1);
  EXPECT_TRUE(s.printed().empty());
}

TEST(ReportMenu, EscGoesBackToWhereFranprntWasStarted) {
  struct Case {
    const char* startedByMenu;  // the menu's note of the program it started
    const char* started;
    const char* token;  // slot 8 as the next program finds it
  };
  const Case cases[] = {
      {"FRANLOG", "started FRANLOG.EXE", "kept"},
      {"FRANPRNT", "started MENU.EXE", "FRANPRNT"},
      {"", "started MENU.EXE", "FRANPRNT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startedByMenu);
    ReportScenario s;
    s.install("FRANLOG.EXE");
    s.context.state.handOverText[HandOverState::startedByMenuSlot] = c.startedByMenu;
    s.context.state.menuReturnToken() = "kept";
    s.esc();
    EXPECT_EQ(s.run(), c.started);
    EXPECT_EQ(s.handedOn().menuReturnToken(), c.token);
    EXPECT_EQ(s.handedOn().startedByMenu(), c.startedByMenu);
  }
}

TEST(ReportMenu, AMissingFranlogShowsTheErrorScreenThenTheMenuAgain) {
  ReportScenario s;
  s.context.state.handOverText[HandOverState::startedByMenuSlot] = "FRANLOG";
  s.esc();
  EXPECT_EQ(s.run(), "waiting");
  std::string message = " FILE NOT FOUND - " + s.data.prefix() + "FRANLOG.EXE ";
  std::string screen;  // the rows one after the other, as a long message wraps
  for (int r = 1; r <= 25; ++r) screen += s.row(r);
  EXPECT_NE(screen.find(message), std::string::npos) << s.screen();
  s.enter();
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.text(1, 7, 38), "  WEEKLY & MONTHLY FRANCHISE REPORTS  ");
  EXPECT_TRUE(s.starts().empty());
}

TEST(ReportScreens, AsTheGoldenScreensShow) {
  struct Case {
    const char* golden;
    const char* keys;
  };
  for (const Case& c : {Case{"menu", ""}, Case{"weekly-form", "1"}, Case{"monthly-form", "2"}}) {
    SCOPED_TRACE(c.golden);
    ReportScenario s;
    s.writeLog("06-12-1990", {});
    s.type(c.keys);
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_TRUE(qdn::testing::matchesGoldenScreen("franprnt", c.golden, s.screen()));
  }
}

TEST(ReportForms, OfferTheLastLoggedDayAndTheMonthAsDefaults) {
  ReportScenario s;
  s.writeLog("06-11-1990", {});
  s.writeLog("06-15-1990", {});  // today's does not count
  s.type("1");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.text(3, 35, 10), "06-11-1990");
  s.f(10).type("2");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.text(3, 35, 7), "06-1990");

  struct Case {
    const char* today;
    const char* month;
  };
  for (const Case& c : {Case{"06-15-1990", "06-1990"}, Case{"06-07-1990", "05-1990"},
                        Case{"01-03-1991", "12-1990"}, Case{"01-08-1991", "01-1991"}}) {
    SCOPED_TRACE(c.today);
    EXPECT_EQ(defaultMonth(c.today), c.month);
  }
}

TEST(ReportForms, WithoutAnyLogTheWeekEndsYesterday) {
  ReportScenario s;
  s.type("1");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.text(3, 35, 10), "06-14-1990");
}

TEST(ReportForms, RefuseWhatIsNoDateAndPrintTheTypedPeriod) {
  struct Case {
    const char* report;
    const char* typed;
    bool refused;
    const char* subtitle;  // of the report printed after the default is taken or the entry
  };
  const Case cases[] = {
      {"1", "02-30-1990", true, "FOR THE WEEK 06-08-1990 TO 06-14-1990"},
      {"1", "12-31-2100", true, "FOR THE WEEK 06-08-1990 TO 06-14-1990"},
      {"1", "03-01-1990", false, "FOR THE WEEK 02-23-1990 TO 03-01-1990"},
      {"2", "13-1990", true, "FOR THE MONTH 06-1990"},
      {"2", "1-1849", true, "FOR THE MONTH 06-1990"},
      {"2", "06.1990", true, "FOR THE MONTH 06-1990"},
      {"2", "1a-1990", true, "FOR THE MONTH 06-1990"},
      {"2", "06-19900", true, "FOR THE MONTH 06-1990"},
      {"2", "2-1992", false, "FOR THE MONTH 02-1992 (02-01-1992 TO 02-29-1992)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ReportScenario s;
    s.type(c.report).type(c.typed).enter();
    if (c.refused) s.enter();  // the default offered again is taken
    s.esc().enter();
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_EQ(s.beeps(), c.refused ? 2 : 1);  // the printer check beeps too
    EXPECT_NE(s.printed().find(c.subtitle), std::string::npos) << s.printed().substr(0, 800);
  }
}

TEST(ReportForms, F10GoesBackToTheMenuWithoutPrinting) {
  ReportScenario s;
  s.type("2").f(10);
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.text(1, 7, 38), "  WEEKLY & MONTHLY FRANCHISE REPORTS  ");
  EXPECT_TRUE(s.printed().empty());
}

TEST(ReportPrinting, EscAtThePrinterCheckPrintsNothingAndEscWhilePrintingEjects) {
  ReportScenario s;
  s.type("1").esc().esc();
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_TRUE(s.printed().empty());
  EXPECT_EQ(s.text(1, 7, 38), "  WEEKLY & MONTHLY FRANCHISE REPORTS  ");

  // H holds at the first line; Esc during the hold gives the report up.
  ReportScenario held;
  held.type("2").esc().enter().type("H").esc();
  EXPECT_EQ(held.run(), "waiting");
  EXPECT_FALSE(held.printed().empty());
  EXPECT_EQ(held.printed().find("End of Report."), std::string::npos);
  EXPECT_TRUE(held.printed().ends_with("\x0c"));  // the page is ejected
  EXPECT_EQ(held.text(1, 7, 38), "  WEEKLY & MONTHLY FRANCHISE REPORTS  ");

  // C after the hold goes on to the end.
  ReportScenario resumed;
  resumed.type("2").esc().enter().type("HC");
  EXPECT_EQ(resumed.run(), "waiting");
  EXPECT_NE(resumed.printed().find("End of Report."), std::string::npos);
}

}  // namespace
}  // namespace qdn::franprnt
