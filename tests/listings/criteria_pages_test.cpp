// The criteria pages through the program's main menu: the pages of both kinds as golden
// screens, the walk of the cursor (wraps, F1, the page turns), the checks of typed values, the
// total width and its colour, the two ways Esc finds no column, and the ways out. Every run
// starts the program afresh on page 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing_scenario.hpp"
#include "platform/platform_error.hpp"

namespace qdn::listings {
namespace {

using platform::Key;
using testing::ListingScenario;
using testing::matchesListingScreen;

const Key f1 = Key::function(1), f2 = Key::function(2), f3 = Key::function(3),
          f4 = Key::function(4), f10 = Key::function(10);
const std::string escape = "\x1b";

std::string enters(int n) { return std::string(static_cast<std::size_t>(n), '\r'); }

// A store of 37 units of each kind: KEYS.FIL claims 37 records in use.
void fill(ListingScenario& scenario) {
  scenario.addMany(37, [](int r) { return r % 2 == 0 ? "I" : "O"; });
}

// Where the cursor stands in criterion k of page 1.
std::string criterionPlace(int k) {
  int row = k <= 2 ? k + 4 : k <= 7 ? k + 5 : k + 6;
  return testing::at(row, 43);
}

TEST(CriteriaPages, ScreensOfBothKinds) {
  struct Case {
    const ListingKind* kind;
    std::string golden;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {&misclistKind, "misclist-page1", {}},
      {&plyrlistKind, "plyrlist-page1", {}},
      {&misclistKind, "misclist-page2", {f3}},
      {&plyrlistKind, "plyrlist-page2", {f4}},
      // From page 2 only the work area is cleared (white on black, not the frame's pair 7);
      // nothing of page 2 is left, and both keys turn back alike.
      {&misclistKind, "misclist-page1-after-page2", {f3, f4}},
      {&misclistKind, "misclist-page1-after-page2", {f4, f3}},
      {&plyrlistKind, "plyrlist-page1-after-page2", {f4, f4}},
      // Esc on page 1 without a column turns to page 2, without a message.
      {&plyrlistKind, "plyrlist-page2", {Key::typed(0x1b)}},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(*c.kind);
    fill(scenario);
    for (const Key& key : c.keys) scenario.keys().press(key);
    EXPECT_EQ(scenario.run(), "waiting") << c.golden;
    EXPECT_EQ(scenario.beeps(), 0) << c.golden;
    EXPECT_TRUE(matchesListingScreen(c.golden, scenario.screen())) << c.golden;
  }
}

// Rows 5 and 6 end in the highest number, led by blanks so that the values stay at column 43;
// a number of more digits leaves no blank and the line grows. Row 6 is read: the cursor of the
// first field stands on row 5.
TEST(CriteriaPages, TheRangeLabelsCarryTheHighestNumber) {
  struct Case {
    const ListingKind* kind;
    std::string highest;
    std::string row6;
    std::string value;
  };
  const Case cases[] = {
      {&plyrlistKind, "7", "               END AT PLAYER NUMBER (1-7): ", "   7"},
      {&plyrlistKind, "500", "             END AT PLAYER NUMBER (1-500): ", " 500"},
      {&misclistKind, "37", "             END AT ITEM NUMBER (501-537): ", " 537"},
      // Misc. record 500 is unit 1000: too wide for the mask, shown whole after "%".
      {&misclistKind, "500", "            END AT ITEM NUMBER (501-1000):", " %1000"},
      // A damaged KEYS.FIL: letters read as 0, a negative number and 1E30 are held to the range.
      {&plyrlistKind, "ABC", "               END AT PLAYER NUMBER (1-0): ", "   0"},
      {&plyrlistKind, "-5", "               END AT PLAYER NUMBER (1-0): ", "   0"},
      {&misclistKind, "", "             END AT ITEM NUMBER (501-500): ", " 500"},
      {&plyrlistKind, "1E30", "          END AT PLAYER NUMBER (1-9999999):", " %9999999"},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(*c.kind);
    scenario.highestRecordText(c.highest);
    EXPECT_EQ(scenario.run(), "waiting");
    EXPECT_EQ(scenario.row(6).substr(0, 42), c.row6.substr(0, 42)) << c.highest;
    EXPECT_EQ(scenario.text(6, 43, static_cast<int>(c.value.size())), c.value) << c.highest;
    EXPECT_EQ(scenario.pairs(6, 43, 2), "22") << c.highest;
  }
}

TEST(CriteriaPages, TheCursorWalksBothPagesAndWraps) {
  struct Case {
    std::string name;
    std::vector<Key> keys;
    std::string typed;
    std::string place;
  };
  const Case cases[] = {
      {"page 1 at start", {}, "", criterionPlace(1)},
      {"page 1, two on", {}, enters(2), criterionPlace(3)},
      {"page 1, last", {}, enters(10), criterionPlace(11)},
      {"page 1 wraps", {}, enters(11), criterionPlace(1)},
      {"page 1, F1 from the first", {f1}, "", criterionPlace(11)},
      {"page 1, F2 takes the field", {f2, f2}, "", criterionPlace(3)},
      {"page 2 at start", {f3}, "", "row 5 column 31"},
      {"page 2, column 16", {f3}, enters(15), "row 5 column 72"},
      {"page 2, column 20", {f3}, enters(19), "row 16 column 67"},
      {"page 2, column 22", {f3}, enters(21), "row 16 column 77"},
      {"page 2, column 25", {f3}, enters(24), "row 17 column 77"},
      {"page 2 wraps", {f3}, enters(25), "row 5 column 31"},
      {"page 2, F1 from the first", {f3, f1}, "", "row 17 column 77"},
      {"page 2, F2 takes the field", {f3, f2}, "", "row 6 column 31"},
      {"page 2 to page 1 by F3", {f3, f3}, "", criterionPlace(1)},
      {"page 2 to page 1 by F4", {f4, f4}, "", criterionPlace(1)},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(plyrlistKind);
    fill(scenario);
    for (const Key& key : c.keys) scenario.keys().press(key);
    scenario.keys().type(c.typed);
    EXPECT_EQ(scenario.run(), "waiting") << c.name;
    EXPECT_EQ(scenario.cursor(), c.place) << c.name;
  }
  // F1 goes back one field after two were taken.
  ListingScenario back(plyrlistKind);
  fill(back);
  back.keys().type(enters(2)).press(f1);
  EXPECT_EQ(back.run(), "waiting");
  EXPECT_EQ(back.cursor(), criterionPlace(2));
}

// Only 6 or 8 lines an inch: 7 passes the editor's bounds, then beeps and is asked again; 5 and
// 9 are out of the bounds.
TEST(CriteriaPages, LinesPerInchTakesOnlySixOrEight) {
  for (std::string typed : {"7", "5", "9"}) {
    ListingScenario scenario(misclistKind);
    fill(scenario);
    scenario.keys().type(enters(10) + typed + "\r");
    EXPECT_EQ(scenario.run(), "waiting") << typed;
    EXPECT_GE(scenario.beeps(), 1) << typed;
    // 7 is entered again at once; the editor keeps a 5 for mending and drops a 9.
    if (typed == "7") {
      EXPECT_EQ(scenario.cursor(), criterionPlace(11));
    }
    EXPECT_EQ(scenario.listing.criteria[criterion::linesPerInch], "6") << typed;
  }

  ListingScenario eight(misclistKind);
  fill(eight);
  eight.keys().type(enters(10) + "7\r8\r");
  EXPECT_EQ(eight.run(), "waiting");
  EXPECT_EQ(eight.listing.criteria[criterion::linesPerInch], "8");
  EXPECT_EQ(eight.text(17, 43, 2), " 8");
  EXPECT_EQ(eight.cursor(), criterionPlace(1));
}

// The unit numbers keep to the kind's range: the editor refuses a digit that makes the number
// too large, and a number too small when it is entered (the old one stays).
TEST(CriteriaPages, UnitNumbersKeepToTheKindsRange) {
  struct Case {
    const ListingKind* kind;
    std::string typed;
    std::string first;
  };
  const Case cases[] = {
      {&misclistKind, "500\r", "501"}, {&misclistKind, "538\r", "501"},
      {&misclistKind, "510\r", "510"}, {&plyrlistKind, "0\r", "1"},
      {&plyrlistKind, "38\r", "3"},    {&plyrlistKind, "37\r", "37"},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(*c.kind);
    fill(scenario);
    scenario.keys().type(c.typed);
    EXPECT_EQ(scenario.run(), "waiting") << c.typed;
    EXPECT_EQ(scenario.listing.criteria[criterion::firstUnit], c.first) << c.typed;
    bool refused = c.first != c.typed.substr(0, c.typed.size() - 1);
    EXPECT_EQ(scenario.beeps() > 0, refused) << c.typed;
  }
}

// The keys of page 2 that select these columns (in rising order) and pass over the others.
std::string selecting(const std::vector<int>& columns) {
  std::string typed;
  int next = 1;
  for (int k : columns) {
    typed += enters(k - next) + "y\r";
    next = k + 1;
  }
  return typed;
}

// Columns 1, 10 and 17 make 38; the width turns to the alert colour above 75, or above 127
// with condensed print.
TEST(CriteriaPages, TheTotalWidthAndItsColour) {
  struct Case {
    bool condensed;
    std::vector<int> columns;
    std::string total;
    int pair;
  };
  const Case cases[] = {
      {false, {}, "   0", 1},
      {false, {1, 10, 17}, "  38", 1},
      {false, {1, 2, 6, 10}, "  75", 1},
      {false, {1, 2, 3, 14}, "  76", 5},
      {true, {1, 2, 3, 14}, "  76", 1},
      {true, {4, 7, 8, 9}, " 127", 1},
      {true, {7, 8, 9, 10}, " 129", 5},
      {false, {7, 8, 9, 10}, " 129", 5},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(plyrlistKind);
    fill(scenario);
    if (c.condensed) scenario.keys().type(enters(8) + "y\r");
    scenario.keys().press(f3).type(selecting(c.columns));
    EXPECT_EQ(scenario.run(), "waiting") << c.total;
    EXPECT_EQ(scenario.text(21, 60, 4), c.total);
    EXPECT_EQ(scenario.pairs(21, 60, 4), std::string(4, static_cast<char>('0' + c.pair)))
        << c.total << (c.condensed ? " condensed" : "");
  }
  // A column taken off again: the width and its colour follow at once.
  ListingScenario off(plyrlistKind);
  fill(off);
  off.keys().press(f3).type(selecting({1, 2, 3, 14})).press(f1).type("n\r");
  EXPECT_EQ(off.run(), "waiting");
  EXPECT_EQ(off.text(21, 60, 4), "  61");
  EXPECT_EQ(off.pairs(21, 60, 4), "1111");
}

// Esc without a column: from page 1 page 2 comes up (the work area only); from page 2 the
// message, a beep and the pause, then page 2 in full.
TEST(CriteriaPages, EscWithoutAColumn) {
  ListingScenario page1(misclistKind);
  fill(page1);
  page1.keys().type(escape);
  EXPECT_EQ(page1.run(), "waiting");
  EXPECT_EQ(page1.page(), 2);
  EXPECT_EQ(page1.beeps(), 0);
  EXPECT_TRUE(page1.printed().empty());

  ListingScenario message(misclistKind);
  fill(message);
  message.keys().press(f3).type(escape);
  EXPECT_EQ(message.run(), "waiting");
  EXPECT_EQ(message.page(), 2);
  EXPECT_EQ(message.beeps(), 1);
  EXPECT_TRUE(message.printed().empty());
  EXPECT_EQ(message.cursor(), "row 5 column 31");

  // The message stands for twice the message pause.
  EXPECT_EQ(message.headless.clock.paused().count(),
            static_cast<long>(2 * message.context.state.messagePause));
}

TEST(CriteriaPages, F10LeavesForTheMenuWithTheToken) {
  for (const ListingKind* kind : listingKinds) {
    for (bool secondPage : {false, true}) {
      ListingScenario scenario(*kind);
      fill(scenario);
      if (secondPage) scenario.keys().press(f3);
      scenario.keys().press(f10);
      EXPECT_EQ(scenario.run(), "started MENU.EXE");
      EXPECT_EQ(scenario.handedOn().handOverText[8], "MTOKE");
      EXPECT_EQ(scenario.file(scenario.unitFileName()).size(),
                37u * static_cast<std::size_t>(recordLength(kind->inventory)));
    }
  }
}

// A printer that fails part-way: the error screen with its number and device, then Enter
// brings page 1 back in full with the criteria and the columns of the run.
TEST(CriteriaPages, AfterAPrinterFailureTheCriteriaOfTheRunStay) {
  ListingScenario scenario(plyrlistKind);
  fill(scenario);
  scenario.headless.printer.failAfter(300, static_cast<int>(platform::Failure::deviceFault));
  // First number 3, headings off; then column 1 and Esc; Enter at the printer check.
  scenario.keys().type("3\r" + enters(6) + "n\r").press(f3).type("y\r" + escape);
  scenario.keys().typeWhenAsked("\r");
  EXPECT_EQ(scenario.run(), "waiting");
  EXPECT_EQ(scenario.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_NE(scenario.row(3).find("DEVICE FAULT"), std::string::npos) << scenario.row(3);
  EXPECT_NE(scenario.screen().find("LPT1:"), std::string::npos);
  EXPECT_EQ(scenario.printed().size(), 300u);

  scenario.keys().type("\r");
  EXPECT_EQ(scenario.run(), "waiting");
  EXPECT_EQ(scenario.page(), 1);
  EXPECT_EQ(scenario.text(5, 43, 4), "   3");
  EXPECT_EQ(scenario.text(14, 43, 2), " N");
  EXPECT_EQ(scenario.listing.selected[1], "Y");
  EXPECT_EQ(scenario.text(1, 7, 33), "  PRINT PLAYER LISTINGS ROUTINE  ");
}

}  // namespace
}  // namespace qdn::listings
