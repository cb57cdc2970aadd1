// The listings of the day files and the hand-over to the periodic reports.
#include "franlog/day_listings.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "franlog/log_scenario.hpp"

namespace qdn::franlog {
namespace {

using testing::LogScenario;
using testing::matchesLogScreen;

// Names without a date come first, in alphabetical order; AB-CD-EF.LOG has the shape of a date but
// no digits. Two-digit years from 50 belong to the 1900s and those below to the 2000s, so 01-02-50
// is the earliest day and 12-31-49 the latest.
TEST(DayListings, NamesAreInDateOrderAfterTheOtherNames) {
  EXPECT_EQ(listingOrder({"01-02-50.LOG", "12-31-49.LOG", "12-31-89.LOG", "NOTES.LOG",
                          "01-01-90.LOG", "AB-CD-EF.LOG", "02-01-90.LOG", "01-15-90.LOG"}),
            (std::vector<std::string>{"AB-CD-EF.LOG", "NOTES.LOG", "01-02-50.LOG",
                                      "12-31-89.LOG", "01-01-90.LOG", "01-15-90.LOG",
                                      "02-01-90.LOG", "12-31-49.LOG"}));
  std::vector<std::string> many{"OTHER.LOG"};
  // With the day in the outer loop the names arrive out of date order, so the listing has to sort
  // them before it drops any.
  for (int day = 1; day <= 28; ++day)
    for (int month = 1; month <= 4; ++month) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d-%02d-90.LOG", month, day);
      many.push_back(name);
    }
  // There are 1 + 28 * 4 = 113 names and room for 102, so eleven go from the front of the order.
  std::vector<std::string> listed = listingOrder(many);
  ASSERT_EQ(listed.size(), listedNames);
  EXPECT_EQ(listed.front(), "01-11-90.LOG");  // not OTHER.LOG and the ten earliest days
  EXPECT_EQ(listed.back(), "04-28-90.LOG");
}

class ListingScenario : public ::testing::Test {
 protected:
  // The data directory ends in a name long enough to fill the row, so the row reads the same
  // from run to run.
  ListingScenario() {
    std::filesystem::create_directory(s_.data.path() / storeName);
    s_.context.state.dataDirectory = s_.data.file(storeName) + "/";
  }
  void write(const std::string& name) const {
    std::filesystem::path file = s_.data.path() / storeName / name;
    std::ofstream(file) << "x";
  }
  static constexpr const char* storeName =
      "the-store-whose-day-files-are-listed-here-with-a-long-name";
  LogScenario s_;
};

TEST_F(ListingScenario, ListsTheDataDirectoryAndWaitsForEnter) {
  // Five of the six names count: the extension matches in either case, and the .INV file is left
  // out. The name starting with \x01 is longer than a column and is cut to twelve characters.
  for (const char* name : {"06-15-90.LOG", "06-14-90.LOG", "12-31-89.LOG", "06-15-90.INV",
                           "notes.log", "\x01odd-name-that-is-long.LOG"})
    write(name);
  // Neither x nor Tab leaves the listing; each one beeps, which makes the two beeps below.
  s_.type("5").type("x\x09");
  EXPECT_EQ(s_.run(), "waiting");
  EXPECT_EQ(s_.beeps(), 2);
  EXPECT_NE(s_.row(1).find("DIRECTORY OF DAILY LOG FILES ON HARD DISK"), std::string::npos);
  EXPECT_EQ(s_.row(3).substr(0, 14), "DIRECTORY: ...");
  EXPECT_EQ(s_.row(3).substr(62), "g-name/   FILES: 5");
  EXPECT_EQ(s_.row(5).substr(0, 65),
            std::string("\x01odd-name-th notes.log    12-31-89.LOG 06-14-90.LOG 06-15-90.LOG ") +
                "");
  EXPECT_TRUE(matchesLogScreen("listing", s_.screen()));
  // This time Enter follows the 5, and the listing gives way to the menu.
  s_.type("5").enter();
  EXPECT_EQ(s_.run(), "waiting");
  EXPECT_NE(s_.row(1).find("FRANCHISE REPORTS MENU"), std::string::npos);
}

TEST_F(ListingScenario, SaysWhenThereIsNothingOrTooMuchToShow) {
  s_.type("6");
  EXPECT_EQ(s_.run(), "waiting");
  EXPECT_EQ(s_.row(5).substr(0, 14), "NO FILES FOUND");
  // The four months have 31 days each, so all 124 names are real dates. With 102 shown the
  // earliest 22 drop out, and the listing starts at January 23.
  for (int day = 1; day <= 31; ++day)
    for (int month : {1, 3, 5, 7}) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d-%02d-91.INV", month, day);
      write(name);
    }
  s_.type("6");
  EXPECT_EQ(s_.run(), "waiting");
  EXPECT_EQ(s_.row(4).substr(0, 29), "ONLY THE LATEST 102 ARE SHOWN");
  // The row is 80 columns wide, so the two extra digits of the count cost the directory two more
  // characters than a count of 5 does.
  EXPECT_EQ(s_.row(3).substr(62), "name/   FILES: 124");
  EXPECT_EQ(s_.row(5).substr(0, 12), "01-23-91.INV");
  // Names take 13 columns, six to a row, so 102 of them fill rows 5 to 21 exactly and the latest
  // day ends up in the last place.
  EXPECT_EQ(s_.row(21).substr(65, 12), "07-31-91.INV");
}

TEST(DayListingsErrors, AMissingDataDirectoryIsNamedOnTheErrorScreen) {
  LogScenario s;
  s.context.state.dataDirectory = s.data.prefix() + "gone/";
  s.type("5");
  EXPECT_EQ(s.run(), "waiting");
  std::string rows;
  // Joining the whole screen keeps the search independent of the row the message starts on.
  for (int r = 1; r <= 25; ++r) rows += s.row(r);
  EXPECT_NE(rows.find("ERROR NUMBER:  76/"), std::string::npos);
  EXPECT_NE(rows.find(s.data.prefix() + "gone"), std::string::npos);
}

// Slot 42 is emptied on the way to the next program while slot 8 passes through unchanged, so both
// are filled beforehand to tell the two apart.
TEST(PeriodicReports, HandOverToFranprntWithSlot42Empty) {
  LogScenario s;
  s.install("FRANPRNT.EXE");
  s.context.state.handOverText[8] = "XYZ";
  s.context.state.handOverText[42] = "SOMETHING";
  s.type("4");
  EXPECT_EQ(s.run(), "started FRANPRNT.EXE");
  EXPECT_EQ(s.handedOn().handOverText[8], "XYZ");
  EXPECT_EQ(s.handedOn().handOverText[42], "");
}

// Slot 42 is emptied only for a start that succeeds. If the program cannot be started, the old
// value must still be there when the user is back at the menu.
TEST(PeriodicReports, AMissingProgramLeavesTheStateAsItWas) {
  struct Case {
    const char* what;
    std::string keys;
    bool menuInstalled;
    std::string program;
  };
  for (const Case& c : std::vector<Case>{{"FRANPRNT missing", "4", true, "FRANPRNT.EXE"},
                                         {"MENU missing", "\x1b", false, "MENU.EXE"}}) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    // FRANPRNT.EXE is missing unless a test installs it, but MENU.EXE has to be taken away by
    // clearing the installed programs.
    if (!c.menuInstalled) s.headless.processes.installed.clear();
    s.context.state.handOverText[8] = "XYZ";
    s.context.state.handOverText[42] = "SOMETHING";
    s.type(c.keys);
    EXPECT_EQ(s.run(), "waiting");
    std::string rows;  // the error screen runs a long name on into the next row
    for (int r = 1; r <= 25; ++r) rows += s.row(r);
    EXPECT_NE(rows.find("ERROR NUMBER:  53/"), std::string::npos);
    EXPECT_NE(rows.find(s.data.prefix() + c.program), std::string::npos);
    // Enter leaves the error screen, so the slots are checked once the menu is showing again.
    s.enter();
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_NE(s.row(1).find("FRANCHISE REPORTS MENU"), std::string::npos);
    EXPECT_EQ(s.context.state.handOverText[8], "XYZ");
    EXPECT_EQ(s.context.state.handOverText[42], "SOMETHING");
  }
}

}  // namespace
}  // namespace qdn::franlog
