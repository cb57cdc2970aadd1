// The printed reports against golden printouts, from small fixtures of day logs: whole weeks
// and weeks with days missing, months of every length, negative over/short, values typed as
// "12." and blank lines; and the totals against a plain sum of the logs' lines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "records/day_log.hpp"
#include "report_scenario.hpp"

namespace qdn::franprnt {
namespace {

using testing::logName;
using testing::ReportScenario;

// A day's figures that differ from day to day and line to line: line i of day d.
std::map<int, std::string> dayFigures(int d) {
  std::map<int, std::string> values;
  for (int line = 1; line <= formLines; ++line) {
    bool count = line >= 23 && line <= 35;
    int base = (d * 37 + line * 11) % 97;
    values[line] = count ? std::to_string(base % 23)
                         : std::to_string(base * 13) + "." + std::to_string(10 + (base * 7) % 90);
  }
  values[22] = d % 3 == 0 ? "-1.25" : (d % 3 == 1 ? "0" : ".75");
  return values;
}

std::string dateOf(int month, int day, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

struct Fixture {
  const char* golden;
  std::function<void(ReportScenario&)> write;
  std::function<void(ReportScenario&)> print;
};

void writeMonth(ReportScenario& s, int month, int days, int year, std::vector<int> missing) {
  for (int d = 1; d <= days; ++d)
    if (std::find(missing.begin(), missing.end(), d) == missing.end())
      s.writeLog(dateOf(month, d, year), dayFigures(d));
}

const std::vector<Fixture>& fixtures() {
  static const std::vector<Fixture> table = {
      {"full-week",
       [](ReportScenario& s) {
         for (int d = 4; d <= 10; ++d) s.writeLog(dateOf(6, d, 1990), dayFigures(d));
       },
       [](ReportScenario& s) { s.printWeek("06-10-1990"); }},
      // Sunday closed, Tuesday and Thursday not entered; typed "12." and blank lines.
      {"week-with-missing-days",
       [](ReportScenario& s) {
         s.writeLog("06-04-1990", dayFigures(4));
         std::map<int, std::string> typed = dayFigures(6);
         typed[1] = "12.";
         typed[13] = "";
         typed[26] = "";
         typed[22] = "-10.5";
         s.writeLog("06-06-1990", typed);
         s.writeLog("06-08-1990", dayFigures(8));
         s.writeLog("06-09-1990", dayFigures(9));
       },
       [](ReportScenario& s) { s.printWeek("06-10-1990"); }},
      {"month-of-28-days",
       [](ReportScenario& s) {
         writeMonth(s, 2, 28, 1990, {4, 11, 18, 25});
       },
       [](ReportScenario& s) { s.printMonth("02-1990"); }},
      {"month-of-30-days", [](ReportScenario& s) { writeMonth(s, 4, 30, 1990, {}); },
       [](ReportScenario& s) { s.printMonth("04-1990"); }},
      {"month-of-31-days",
       [](ReportScenario& s) {
         writeMonth(s, 5, 31, 1990, {1, 31});
       },
       [](ReportScenario& s) { s.printMonth("05-1990"); }},
  };
  return table;
}

TEST(FranchiseReports, PrintAsTheGoldenPrintoutsShow) {
  for (const Fixture& fixture : fixtures()) {
    SCOPED_TRACE(fixture.golden);
    ReportScenario s;
    fixture.write(s);
    fixture.print(s);
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_TRUE(qdn::testing::matchesGoldenPrint("franprnt", fixture.golden, s.printed()));
    EXPECT_EQ(s.text(1, 7, 38), "  WEEKLY & MONTHLY FRANCHISE REPORTS  ");  // back at the menu
  }
}

// The printed line that begins with the label, after the heading that begins a section.
std::string rowOf(const std::string& printed, std::string_view section, std::string_view label) {
  std::vector<std::string> lines = qdn::testing::printedLines(printed);
  auto at = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(section); });
  for (; at != lines.end(); ++at)
    if (at->starts_with(label) && (*at)[label.size()] == ' ') return *at;
  return {};
}

// The number of the last column of a row, its commas dropped.
double lastNumberOf(const std::string& row) {
  std::string text = row.substr(row.find_last_of(' ') + 1);
  std::erase(text, ',');
  return std::stod(text);
}

// The log files read here line by line, as a person would add them up.
double plainSum(const std::filesystem::path& directory, int line) {
  double sum = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".LOG") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int i = 1; i <= line; ++i) std::getline(in, text);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!text.empty()) sum += std::stod(text);
  }
  return sum;
}

TEST(FranchiseReports, MonthTotalsAreThePlainSumsOfTheLogsLines) {
  ReportScenario s;
  writeMonth(s, 5, 31, 1990, {});
  s.printMonth("05-1990");
  EXPECT_EQ(s.run(), "waiting");
  for (int line = 1; line <= formLines; ++line) {
    SCOPED_TRACE(line);
    std::string label(logLabel(line));
    std::string row = rowOf(s.printed(), "FIGURE", label);
    ASSERT_FALSE(row.empty());
    double printed = std::stod([&] {
      std::string total = row.substr(29, 16);
      std::erase(total, ',');
      return total;
    }());
    double sum = plainSum(s.data.path(), line);
    EXPECT_NEAR(printed, sum, 0.005);
    EXPECT_NEAR(lastNumberOf(row), sum / 31, logField(line).kind == LogKind::money ? 0.005 : 0.05);
  }
}

}  // namespace
}  // namespace qdn::franprnt
