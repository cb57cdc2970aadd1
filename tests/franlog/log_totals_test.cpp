// The totals of the log and the values a new day starts with.
#include "franlog/log_totals.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/error.hpp"

namespace qdn::franlog {
namespace {

// Lines not named keep the "0" of emptyLog, so a case lists just what matters to its totals.
LogValues withLines(const std::vector<std::pair<int, std::string>>& lines) {
  LogValues values = emptyLog();
  for (const auto& [line, text] : lines) values[static_cast<std::size_t>(line)] = text;
  return values;
}

// Each line shown in turn, as the form does on opening.
LogValues allShown(LogValues values) {
  // The lines go in rising order, and each brings the totals that depend on it up to date. A
  // computed line has no dependents, so its turn changes nothing.
  for (int i = 1; i <= formLines; ++i) updateTotalsAfter(values, i);
  return values;
}

TEST(LogTotals, FollowTheLinesTheyAddUp) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;
    // The five totals as stored texts, joined by blanks; a fraction has no zero before its point,
    // as in ".2".
    std::string totals;  // lines 10, 12, 18, 21, 22
  };
  const std::vector<Case> cases = {
      {"nothing", {}, "0 0 0 0 0"},
      {"sales and opening cash, nothing counted", {{1, "100"}, {11, "150"}},
       "100 250 0 0 -250"},
      {"the drawer over", {{1, "10"}, {9, ".8"}, {11, "50"}, {19, "11"}, {20, "50"}},
       "10.8 60.8 0 61 .2"},
      {"pay-outs", {{13, "1.5"}, {14, "2"}, {15, "3"}, {16, "4"}, {17, "5."}},
       "0 0 15.5 15.5 15.5"},
      {"float sums rounded to the cent in over/short",
       {{1, ".1"}, {2, ".2"}, {19, ".3"}}, ".3 .3 0 .3 0"},
      {"typed texts are read as numbers", {{1, "12."}, {2, "-2"}, {11, ""}}, "10 10 0 0 -10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogValues values = allShown(withLines(c.lines));
    EXPECT_EQ(values[10] + " " + values[12] + " " + values[18] + " " + values[21] + " " +
                  values[22],
              c.totals);
  }
}

TEST(LogTotals, AreBroughtUpToDateInTheirOrder) {
  // The order matters: 12 is reckoned from 10, and 22 from 12 and 21, so a total placed before its
  // source would use an old value.
  EXPECT_EQ(dependentsOf(1), (std::vector<int>{10, 12, 22}));
  EXPECT_EQ(dependentsOf(9), (std::vector<int>{10, 12, 22}));
  EXPECT_EQ(dependentsOf(11), (std::vector<int>{12, 22}));
  EXPECT_EQ(dependentsOf(17), (std::vector<int>{18, 21, 22}));
  EXPECT_EQ(dependentsOf(20), (std::vector<int>{21, 22}));
  for (int line : {10, 12, 18, 21, 22, 23, 36, 40}) EXPECT_TRUE(dependentsOf(line).empty());
  for (int line = 1; line <= formLines; ++line)
    EXPECT_EQ(isComputedLine(line),
              line == 10 || line == 12 || line == 18 || line == 21 || line == 22);
}

TEST(LogTotals, ATotalThatIsNotFiniteIsAnOverflowAndStoresNothing) {
  LogValues values = withLines({{1, "3E38"}, {2, "3E38"}});
  try {
    updateTotalsAfter(values, 1);
    FAIL() << "an infinite total was stored";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.number(), errors::overflow);
  }
  // The check for a finite sum comes before the store, so the total keeps its former text.
  EXPECT_EQ(values[10], "0");
}

TEST(NewDay, StartsFromTheFiguresAndTheOpeningCashToTheCent) {
  DayFigures figures{};
  figures[1] = 12.345F;
  // Rounded to the cent this becomes 12.35, while -0.004 below becomes "0" without a minus sign.
  figures[7] = -0.004F;
  figures[9] = 1.2F;
  figures[31] = 17;
  figures[5] = 99;  // not a proposed line: stays 0
  struct Case {
    const char* openingCash;
    const char* cash;
  };
  // The opening cash is text: 75.505 is rounded up to 75.51, and "abc" reads as 0 and raises no
  // error.
  for (const Case& c : std::vector<Case>{{"150", "150"}, {"75.505", "75.51"}, {"abc", "0"}}) {
    SCOPED_TRACE(c.openingCash);
    LogValues values = newDayValues(figures, c.openingCash);
    EXPECT_EQ(values[1], "12.35");
    EXPECT_EQ(values[5], "0");
    EXPECT_EQ(values[7], "0");
    EXPECT_EQ(values[9], "1.2");
    EXPECT_EQ(values[31], "17");
    // One opening amount fills two lines, 11 and 20, so both must show the same rounded text.
    EXPECT_EQ(values[11], c.cash);
    EXPECT_EQ(values[20], c.cash);
    // The lines past the form's forty start as "0" too, so that a new day holds a value for every
    // line of the file.
    for (int i = 41; i <= logLines; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], "0");
  }
}

}  // namespace
}  // namespace qdn::franlog
