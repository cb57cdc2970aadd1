// The demo store's logs through the reports: a day shows "NO LOG" only where the demo has no
// closed business day (no invoices, or today and after), and the week before today is whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/directory.hpp"
#include "report_scenario.hpp"
#include "tools/demo/demo_store.hpp"

namespace qdn::franprnt {
namespace {

using testing::ReportScenario;

constexpr const char* demoToday = "12-24-2026";

TEST(DemoLogs, TheMonthShowsNoLogOnlyWhereTheDemoHadNoClosedDay) {
  ReportScenario s;
  demo::writeDemoStore({.directory = s.data.prefix(), .today = demoToday});
  s.printMonth("12-2026");
  EXPECT_EQ(s.run(), "waiting");
  int rows = 0;
  for (const std::string& line : qdn::testing::printedLines(s.printed())) {
    if (!line.starts_with("12-") || line.size() < 10 || line[2] != '-') continue;
    std::string date = line.substr(0, 10);
    SCOPED_TRACE(date);
    ++rows;
    std::string invoiceFile = date.substr(0, 6) + date.substr(8, 2) + ".INV";
    bool closedDay = platform::fileExists(s.data.file(invoiceFile)) && date < demoToday;
    EXPECT_EQ(line.find("NO LOG") == std::string::npos, closedDay) << line;
  }
  EXPECT_EQ(rows, 31);
  EXPECT_NE(s.printed().find("THE TOTALS COVER 13 OF 31 DAYS."), std::string::npos);
}

TEST(DemoLogs, TheWeekBeforeTodayIsWhole) {
  ReportScenario s;
  demo::writeDemoStore({.directory = s.data.prefix(), .today = demoToday});
  s.printWeek("12-23-2026");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.printed().find("NO LOG"), std::string::npos);
  EXPECT_NE(s.printed().find("DAYS WITHOUT A LOG: NONE"), std::string::npos);
  EXPECT_NE(s.printed().find("THE TOTALS COVER 7 OF 7 DAYS."), std::string::npos);
}

}  // namespace
}  // namespace qdn::franprnt
