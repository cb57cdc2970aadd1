// The menu, the edit and remove flows, the messages, the listings and the hand-over to the
// weekly and monthly reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "franlog/day_file.hpp"
#include "franlog/log_scenario.hpp"
#include "platform/directory.hpp"
#include "support/temp_directory.hpp"

namespace qdn::franlog {
namespace {

using testing::LogScenario;
using testing::matchesLogScreen;
using testing::todayLog;

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

TEST(LogFlows, TheMenuClearsTheFormKeysAndEscLeaves) {
  LogScenario s;
  // The keys start switched on, so the zeroes checked below can come only from the run.
  for (int k : {1, 2, 10}) s.context.state.functionKeyAction[static_cast<std::size_t>(k)] = 1;
  s.context.state.pageReference[0] = 7;
  s.type("");
  EXPECT_EQ(s.run(), "waiting");
  for (int k : {1, 2, 10})
    EXPECT_EQ(s.context.state.functionKeyAction[static_cast<std::size_t>(k)], 0) << "F" << k;
  EXPECT_TRUE(matchesLogScreen("menu", s.screen()));
  // run() makes a new logMainMenu at each call, so this Esc is answered at the menu.
  s.esc();
  EXPECT_EQ(s.run(), "started MENU.EXE");
  EXPECT_EQ(s.handedOn().handOverText[8], "MTOKA");
}

TEST(LogFlows, EachFlowSaysWhenTheDayCannotBeOpened) {
  struct Case {
    const char* what;
    std::string choice;
    // Both the set-up and the outcome: whether a whole log is there before the run, and whether a
    // file is there after it. The day of 49 lines says false, since loading deletes a log that is
    // too short.
    bool logThere;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"add a day that has a log", "1", true, "FILE ALREADY EXISTS!"},
      {"edit a day without one", "2", false, "FILE NOT FOUND FOR THIS DATE!"},
      {"remove a day without one", "3", false, "FILE NOT FOUND FOR THIS DATE!"},
      {"edit a day of 49 lines", "2", false, "FILE NOT FOUND FOR THIS DATE!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    if (c.logThere) s.data.write(todayLog, numberedLines(50));
    // The case is picked by the "49" in its description. Without that text it would turn into a
    // second case of a missing log and still pass.
    if (std::string(c.what).find("49") != std::string::npos)
      s.data.write(todayLog, numberedLines(49));
    // The digit chooses the flow, and Enter takes the date offered, which is today's.
    s.type(c.choice + "\r");
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_EQ(s.beeps(), 1);
    // The message has come and gone: the flow asks for the next date.
    EXPECT_EQ(s.row(5).substr(0, 30), std::string(30, ' '));
    EXPECT_NE(s.row(3).find("ENTER DATE YOU WISH TO"), std::string::npos);
    EXPECT_EQ(platform::fileExists(s.data.file(todayLog)), c.logThere);
  }
}

TEST(LogFlows, EditShowsTheLogAndF10LeavesItAsItWas) {
  LogScenario s;
  std::string log = numberedLines(50);
  s.data.write(todayLog, log);
  s.type("2\r").type("555\r").f(10);
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.data.read(todayLog), log);
  EXPECT_NE(s.row(3).find("ENTER DATE YOU WISH TO EDIT"), std::string::npos);
  for (int k : {1, 2, 10})
    EXPECT_EQ(s.context.state.functionKeyAction[static_cast<std::size_t>(k)], 0) << "F" << k;
}

TEST(LogFlows, EditKeepsWhatWasTypedAndTheReservedLinesAsRead) {
  LogScenario s;
  std::string log = numberedLines(50);
  s.data.write(todayLog, log);
  s.type("2\r").type("12.\r").esc();
  EXPECT_EQ(s.run(), "waiting");
  std::string saved = s.logOnDisk(todayLog);
  // The bar right after "12." shows that the typed text was saved without being rewritten as a
  // number.
  EXPECT_EQ(saved.substr(0, 4), "12.|");
  // The last 11 characters are the last four lines, which lie past the form's fields and must come
  // through a save unchanged.
  EXPECT_EQ(saved.substr(saved.size() - 11), "47|48|49|50");
}

TEST(LogFlows, TheRemovalQuestion) {
  struct Case {
    const char* what;
    std::string answer;  // as typed with Caps Lock on
    bool removed;
    // The question itself beeps once and each refused key adds one: "Y1" arrives as y and 1, so y
    // is refused and the count is 2.
    int beeps;
  };
  const std::vector<Case> cases = {
      {"Y removes", "y", true, 1},        {"1 removes", "1", true, 1},
      {"N keeps", "n", false, 1},         {"2 keeps", "2", false, 1},
      {"Esc keeps", "\x1b", false, 1},    {"a lower-case y beeps, then 1", "Y1", true, 2},
      {"another key beeps, then N", "xn", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    s.data.write(todayLog, numberedLines(50));
    s.type("3\r").type(c.answer);
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_EQ(platform::fileExists(s.data.file(todayLog)), !c.removed);
    EXPECT_EQ(s.beeps(), c.beeps);
  }
}

TEST(LogFlows, RemoveModeShowsTheValuesAndNoField) {
  LogScenario s;
  s.data.write(todayLog, numberedLines(50));
  s.type("3\r");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.row(2).substr(29, 9), "     1.00");
  // The last character is drawn on the screen as part of the question; the cursor itself is off,
  // as the next check shows.
  EXPECT_EQ(s.row(22).substr(46, 25), "REMOVE THIS DATE (Y/N)? \xdb");
  EXPECT_EQ(s.cursor(), "none");
  EXPECT_TRUE(matchesLogScreen("remove_mode", s.screen()));
}

TEST(LogFlows, AnInvalidDateAsksAgainAndEscGoesBackToTheMenu) {
  LogScenario s;
  // Today has no log, so the first Enter brings the date question back, and the invalid date is
  // the answer to that second question.
  s.type("2\r").type("13-45-1990\r");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_GE(s.beeps(), 1);
  EXPECT_EQ(s.cursor(), "row 3 column 31");
  LogScenario back;
  back.type("2\r").type("13-45-1990\r").esc();
  EXPECT_EQ(back.run(), "waiting");
  EXPECT_NE(back.row(1).find("FRANCHISE REPORTS MENU"), std::string::npos);
}

TEST(LogFlows, TheNewDayOfTheMissingFileQuestion) {
  LogScenario s;
  s.type("1\r").type("e");  // drive E, which stands for no directory
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_TRUE(matchesLogScreen("missing_file", s.screen()));
}

}  // namespace
}  // namespace qdn::franlog

namespace qdn::franlog {
namespace {

std::string logWith(const std::vector<std::pair<int, std::string>>& lines) {
  std::string text;
  for (int i = 1; i <= 50; ++i) {
    std::string value = "0";
    // The search does not stop at the first match, so when a line is given twice the later text
    // wins.
    for (const auto& [line, given] : lines)
      if (line == i) value = given;
    text += value + "\r\n";
  }
  return text;
}

TEST(LogFlowsBadInput, ATotalThatIsNotFiniteIsAnOverflowAndNothingIsWritten) {
  LogScenario s;
  // The sum, 6E38, is past the largest single-precision number, about 3.4E38, though each value
  // alone fits.
  std::string log = logWith({{1, "3E38"}, {2, "3E38"}});
  s.data.write(testing::todayLog, log);
  // Nothing is typed on the form: opening the log is enough, because the totals are reckoned as
  // its lines are shown.
  s.type("2\r");
  EXPECT_EQ(s.run(), "waiting");
  std::string rows;
  // The rows are joined so that the check holds wherever on the screen the error appears.
  for (int r = 1; r <= 25; ++r) rows += s.row(r);
  EXPECT_NE(rows.find("ERROR NUMBER:  6/"), std::string::npos);
  EXPECT_EQ(s.data.read(testing::todayLog), log);
}

TEST(LogFlowsBadInput, OddValuesAreShownAsNumbersWithinTheRow) {
  LogScenario s;
  s.data.write(testing::todayLog,
               logWith({{1, "garbage"}, {2, std::string("\xff\x01,\"5\"", 5)},
                        {3, "1,5"}, {23, "12345678901234"}, {24, "-7"}}));
  // The line under the cursor shows its text as a field; a line shows its formatted number once
  // the cursor has left it.
  s.type("2\r").type("\r\r\r");  // the cursor past the first three lines
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.row(2).substr(29, 9), "     0.00");
  EXPECT_EQ(s.row(3).substr(29, 9), "     0.00");
  // "1,5" is read up to the comma and gives 1, not 1.5 or 15.
  EXPECT_EQ(s.row(4).substr(29, 9), "     1.00");
  // Wider than its mask: the overflow form, cut at the end of the row, nothing on the next.
  EXPECT_EQ(s.row(2).substr(69, 1), "%");
  EXPECT_EQ(s.row(3).substr(69, 9), "       -7");
  EXPECT_EQ(s.row(3).substr(68, 1), ":");
}

}  // namespace
}  // namespace qdn::franlog

namespace qdn::franlog {
namespace {

// The drive letters of the station's settings, as the hand-over state brings them: the day's
// invoice file missing from the data directory is read from the directory of the letter named.
TEST(LogFlowsDrives, ANewDayIsReadFromTheDriveTheStationMaps) {
  LogScenario s;
  qdn::testing::TempDirectory floppy;
  floppy.write("06-15-90.INV",
               testing::dayFile({.count = "1"},
                                {testing::DayInvoice().paid("2.5").items({{"1001", "R", "2.5"}})}));
  // The directories are counted from drive A at 0, so index 1 is drive B, the letter typed below.
  s.context.state.station.driveDirectories[1] = floppy.prefix();
  s.type("1\r").type("b");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.cursor(), "row 2 column 30");
  EXPECT_EQ(s.row(2).substr(30, 3), "2.5");  // line 1, the movie rentals, as its field offers it
  EXPECT_EQ(s.data.read("06-15-90.INV"), "");  // made empty when it was looked for
  EXPECT_EQ(s.beeps(), 1);  // the question only
}

}  // namespace
}  // namespace qdn::franlog
