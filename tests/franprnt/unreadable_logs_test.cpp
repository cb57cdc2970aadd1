// Logs that cannot be read: a log of 49 lines and a directory in a log's place are named in the
// footer, counted in no total and left exactly as they were; nothing is written into the data
// directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "report_scenario.hpp"

namespace qdn::franprnt {
namespace {

using testing::logBytes;
using testing::ReportScenario;

// Lists files and directories alike, so the directory standing in a log's place counts too; a set
// makes the comparison independent of the iterator's order.
std::set<std::string> namesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// Gives the first printed line that begins with the label, or an empty string when there is none,
// so that the caller's checks fail on a missing row.
std::string rowOf(const std::string& printed, std::string_view label) {
  for (const std::string& line : qdn::testing::printedLines(printed))
    if (line.starts_with(label)) return line;
  return {};
}

TEST(UnreadableLogs, AreNamedInTheFooterLeftAsTheyAreAndNotCounted) {
  ReportScenario s;
  s.writeLog("06-04-1990", {{1, "100"}, {23, "2"}});
  s.writeLog("06-05-1990", {{1, "20.5"}, {23, "1"}});
  // The figures are large enough to show if this log were counted: 5000 would make the sales
  // 5120.50, and 90 would make the members 93.
  std::string short49 = logBytes({{1, "5000"}, {23, "90"}}, 49);
  s.data.write("06-06-90.LOG", short49);
  std::filesystem::create_directory(s.data.path() / "06-07-90.LOG");
  // Taken once the fixtures are all in place and before the run, so any name that differs
  // afterwards comes from the program.
  std::set<std::string> before = namesIn(s.data.path());

  s.printWeek("06-10-1990");
  EXPECT_EQ(s.run(), "waiting");
  const std::string& printed = s.printed();

  // Only the two readable days are summed.
  std::string movies = rowOf(printed, "$ MOVIE RENTALS ");
  // 100 + 20.5; the leading spaces matter, as a total of 5,120.50 also ends in 120.50.
  EXPECT_TRUE(movies.ends_with("        120.50")) << movies;
  EXPECT_NE(movies.find("  UNREADABLE  UNREADABLE"), std::string::npos) << movies;
  // 2 + 1, with the space keeping 93 from matching.
  EXPECT_TRUE(rowOf(printed, "TOTAL # OF MEMBERS ADDED").ends_with(" 3")) << printed;
  EXPECT_NE(printed.find("LOGS THAT COULD NOT BE READ, LEFT AS THEY ARE AND NOT COUNTED: "
                         "06-06-90.LOG FEWER THAN 50 LINES, 06-07-90.LOG NOT A READABLE FILE"),
            std::string::npos);
  // The week runs from 06-04 to 06-10: two days read, two unreadable and these three without a log
  // make seven.
  EXPECT_NE(printed.find("DAYS WITHOUT A LOG: 06-08-1990 FRIDAY, 06-09-1990 SATURDAY, "
                         "06-10-1990 SUNDAY"),
            std::string::npos);
  EXPECT_NE(printed.find("THE TOTALS COVER 2 OF 7 DAYS."), std::string::npos);

  EXPECT_EQ(s.data.read("06-06-90.LOG"), short49);
  EXPECT_TRUE(std::filesystem::is_directory(s.data.path() / "06-07-90.LOG"));
  EXPECT_EQ(namesIn(s.data.path()), before);
}

TEST(UnreadableLogs, AMonthOfNoLogsAveragesNothing) {
  ReportScenario s;
  s.printMonth("03-1990");
  EXPECT_EQ(s.run(), "waiting");
  // With no day logged the divisor would be zero, yet the row must still print a figure.
  std::string average = rowOf(s.printed(), "AVERAGE PER DAY LOGGED");
  EXPECT_NE(average.find("0.00"), std::string::npos) << average;
  EXPECT_NE(s.printed().find("THE TOTALS COVER 0 OF 31 DAYS."), std::string::npos);
  EXPECT_TRUE(namesIn(s.data.path()).empty());
}

}  // namespace
}  // namespace qdn::franprnt
