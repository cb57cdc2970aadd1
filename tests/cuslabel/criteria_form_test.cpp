// The criteria form through the program's main menu: its screens as golden files (the page
// turns among them), then the walk of the cursor (skips, wraps), the checks of typed values,
// what makes the selection stale, and the ways out (Esc to print, F10, Ctrl-C). Every run
// starts the program afresh on page 1, so a test that looks at the screen on the way runs a
// fresh program for each stop, the keys of the stops before included.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "label_scenario.hpp"

namespace qdn::cuslabel {
namespace {

using platform::Key;
using testing::at;
using testing::LabelScenario;
using testing::matchesLabelScreen;
using testing::TestCustomer;

std::string enters(int n) { return std::string(static_cast<std::size_t>(n), '\r'); }

const Key enter = Key::typed('\r');
const Key f1 = Key::function(1), f2 = Key::function(2), f3 = Key::function(3),
          f4 = Key::function(4), f10 = Key::function(10);

// The highest customer numbers of the four stores in most tests.
constexpr std::array<int, 4> storeSizes{120, 345, 0, 9999};

struct ScreenCase {
  std::string golden;
  std::vector<Key> keys;
  std::string typed;  // after the keys
  bool monochrome = false;
};

// The goldens hold every prompt, value, label and colour of the pages. Some screens must come
// out the same by another way: page 2 by Esc, F3 or F4 on page 1; page 1 again by F3 or F4 on
// page 2, where only the work area is cleared (in the plain attribute, not pair 7 of the
// frame) and nothing of page 2 is left.
TEST(CriteriaForm, Screens) {
  const ScreenCase cases[] = {
      {"page1-defaults", {}, ""},
      {"page1-after-page2", {f3, f4}, ""},
      {"page1-after-page2", {f4, f3}, ""},
      // Store 2: its bounds in the prompts, the whole store as the range, the cursor on field 3.
      {"page1-store-2", {}, "\r2\r"},
      // The format field is entered: the list of formats stands beside it.
      {"page2-defaults", {f3}, ""},
      {"page2-defaults", {}, "\x1b"},
      {"page2-defaults", {f4}, ""},
      // Past the format field: the list goes and the format's description shows.
      {"page2-after-format", {f3}, "\r"},
      {"page2-format-5", {f3}, "5\r"},
      {"page2-monochrome", {f3}, "", true},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - cases + 1) + ", " + c.golden);
    LabelScenario form;
    form.highestNumbers(storeSizes);
    if (c.monochrome) form.monochrome();
    for (Key key : c.keys) form.keys().press(key);
    form.keys().type(c.typed);
    EXPECT_EQ(form.run(), "waiting");
    EXPECT_TRUE(matchesLabelScreen(c.golden, form.screen()));
  }
}

TEST(CriteriaForm, AllStoresPassOverTheCustomerRange) {
  LabelScenario forward;
  forward.keys().type("\r\r");
  forward.run();
  EXPECT_EQ(forward.cursor(), at(7, 51));  // field 5

  LabelScenario backward;
  backward.keys().type("\r\r").press(f1);
  backward.run();
  EXPECT_EQ(backward.cursor(), at(4, 51));  // back to field 2
  EXPECT_EQ(backward.text(7, 51, 2), " Y");  // field 5 redrawn as it was left
}

TEST(CriteriaForm, ANewStoreBringsItsWholeRange) {
  LabelScenario store2;
  store2.highestNumbers(storeSizes);
  store2.keys().type("\r2\r");
  store2.run();
  EXPECT_EQ(store2.criterion(3), "1");
  EXPECT_EQ(store2.criterion(4), "345");
  EXPECT_EQ(store2.cursor(), at(5, 51));

  // The bound of the store holds while typing: 346 is too large.
  LabelScenario range;
  range.highestNumbers(storeSizes);
  range.keys().type("\r2\r346\r60\r");
  range.run();
  EXPECT_EQ(range.criterion(3), "34");
  EXPECT_EQ(range.criterion(4), "60");
  EXPECT_EQ(range.text(5, 51, 5), "   34");
  EXPECT_EQ(range.text(6, 51, 5), "   60");
  EXPECT_EQ(range.beeps(), 1);

  // The same store typed again: the range is the whole store again.
  LabelScenario again;
  again.highestNumbers(storeSizes);
  again.keys().type("\r2\r34\r60\r").press(f1).press(f1).press(f1).type("2\r");
  again.run();
  EXPECT_EQ(again.criterion(3), "1");
  EXPECT_EQ(again.criterion(4), "345");
  EXPECT_EQ(again.text(6, 51, 5), "  345");

  // Store 4, then all stores: the range stays as store 4 left it, shown as NA.
  LabelScenario all;
  all.highestNumbers(storeSizes);
  all.keys().type("\r4\r").press(f1).type("a\r");
  all.run();
  EXPECT_EQ(all.criterion(4), "9999");
  EXPECT_EQ(all.text(6, 20, 37), "  END AT CUSTOMER NUMBER (1-0): NA   ");
  EXPECT_EQ(all.cursor(), at(7, 51));
}

// A letter field takes only its capitals: a rejected text beeps, the old value stays and the
// cursor stays in the field.
TEST(CriteriaForm, LetterFieldsTakeOnlyTheirCapitals) {
  struct Case {
    std::string reach;  // keys to the field from field 1
    std::string typed;  // as pressed: Caps Lock turns "C" into c and "z" into Z
    int k;
    std::string kept;
    int beeps;
    std::string cursor;  // where the cursor waits then
  };
  const Case cases[] = {
      {"", "C", 1, "N", 1, at(3, 51)},           {"", "z", 1, "Z", 0, at(4, 51)},
      {"", "c", 1, "C", 0, at(4, 51)},           {"", "x", 1, "N", 1, at(3, 51)},
      {"\r", "5", 2, "A", 1, at(4, 51)},         {"\r", "A", 2, "A", 1, at(4, 51)},
      {"\r", "3", 2, "3", 0, at(5, 51)},         {"\r", "a", 2, "A", 0, at(7, 51)},
      {enters(19), "d", 22, "C", 1, at(18, 42)}, {enters(19), "b", 22, "B", 0, at(19, 42)},
  };
  for (const Case& c : cases) {
    LabelScenario form;
    form.keys().type(c.reach + c.typed + "\r");
    form.run();
    std::string what = "field " + std::to_string(c.k) + " \"" + c.typed + "\"";
    EXPECT_EQ(form.criterion(c.k), c.kept) << what;
    EXPECT_EQ(form.beeps(), c.beeps) << what;
    EXPECT_EQ(form.cursor(), c.cursor) << what;
  }
}

TEST(CriteriaForm, ThePeriodLetterStandsInTheStatisticsPrompts) {
  struct Case {
    std::string typed, period;
  };
  for (const Case& c : {Case{"a", "A"}, Case{"b", "B"}, Case{"c", "C"}}) {
    const std::string& period = c.period;
    LabelScenario form;
    form.keys().type(enters(19) + c.typed + "\r");
    form.run();
    EXPECT_EQ(form.text(18, 42, 2), " " + period);
    for (int row = 19; row <= 21; ++row) {
      EXPECT_EQ(form.text(row, 29, 12), "FOR PERIOD " + period) << row;
      EXPECT_EQ(form.pairOf(row, 40), 1) << row;
    }
  }
}

TEST(CriteriaForm, CursorWrapsAtBothEndsOfEachPage) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int page;
    std::string cursor;
  };
  const Case cases[] = {
      {"F1 on field 1: the negative balance", {f1}, 1, at(8, 76)},
      {"and on from it to field 1", {f1, enter}, 1, at(3, 51)},
      {"F2 takes a field as Enter does", {f2}, 1, at(4, 51)},
      {"F1 on the format: the last city", {f3, f1}, 2, at(17, 77)},
      {"F2 on the last city: the format", {f3, f1, f2}, 2, at(5, 36)},
      {"the city before the last", {f3, f1, f1}, 2, at(16, 77)},
  };
  for (const Case& c : cases) {
    LabelScenario form;
    for (Key key : c.keys) form.keys().press(key);
    form.run();
    EXPECT_EQ(form.page(), c.page) << c.what;
    EXPECT_EQ(form.cursor(), c.cursor) << c.what;
  }
}

TEST(CriteriaForm, AddressCorrectionOnlyWithFormatFive) {
  LabelScenario forward;
  forward.keys().press(f3).type("\r");
  forward.run();
  EXPECT_EQ(forward.cursor(), at(7, 36));  // field 31: 30 passed over
  EXPECT_EQ(forward.text(6, 36, 3), " NA");

  LabelScenario backward;
  backward.keys().press(f3).type("\r").press(f1);
  backward.run();
  EXPECT_EQ(backward.cursor(), at(5, 36));  // and back to 29

  LabelScenario five;
  five.keys().press(f3).type("5\r");
  five.run();
  EXPECT_EQ(five.cursor(), at(6, 36));

  LabelScenario corrected;
  corrected.keys().press(f3).type("5\ry\r");
  corrected.run();
  EXPECT_EQ(corrected.criterion(30), "Y");
  EXPECT_EQ(corrected.text(6, 36, 3), " Y ");
  EXPECT_EQ(corrected.cursor(), at(7, 36));

  LabelScenario back;
  back.keys().press(f3).type("5\ry\r").press(f1).press(f1);
  back.run();
  EXPECT_EQ(back.cursor(), at(5, 36));

  LabelScenario other;  // another format: NA again, and the value kept for when 5 comes back
  other.keys().press(f3).type("5\ry\r").press(f1).press(f1).type("3\r");
  other.run();
  EXPECT_EQ(other.text(6, 36, 3), " NA");
  EXPECT_EQ(other.cursor(), at(7, 36));
  EXPECT_EQ(other.criterion(30), "Y");
}

TEST(CriteriaForm, TheFormatFieldTakesOneToFive) {
  LabelScenario form;
  form.keys().press(f3).type("6\r");  // too large, then Enter on nothing
  form.run();
  EXPECT_EQ(form.criterion(29), "1");
  EXPECT_EQ(form.beeps(), 1);
  EXPECT_EQ(form.cursor(), at(7, 36));
}

// The work file holds the selection of the criteria as they were: a first print loads it (Esc
// at the printer screen leaves the print), then page 1 and the keys of the case.
TEST(CriteriaForm, SelectionIsStaleOnlyAfterPageOneOrCityChanges) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string typed;
    bool loaded;
  };
  const Case cases[] = {
      {"sort order", {}, "z\r", false},
      {"store", {}, "\r1\r", false},
      {"negative balance", {f1}, "y\r", false},
      {"a date", {}, enters(7) + "1-1-90\r", false},
      {"nothing typed on page 1", {}, enters(40), true},
      {"format", {f3}, "2\r", true},
      {"print options", {f3}, "\rn\rn\rn\ry\r", true},
      {"a city", {f3, f1}, "n\r", false},
      {"a city kept by Enter", {f3, f1}, "\r", true},
  };
  for (const Case& c : cases) {
    LabelScenario form;
    form.add(1, 1, TestCustomer("SMITH", "JOHN", "1", "62701"));
    form.keys().type("\x1b\x1b").typeWhenAsked("\x1b").press(f3);
    for (Key key : c.keys) form.keys().press(key);
    form.keys().type(c.typed);
    EXPECT_EQ(form.run(), "waiting") << c.what;
    EXPECT_EQ(form.labels.labelsLoaded, c.loaded) << c.what;
  }
}

TEST(CriteriaForm, DatesAndMonthDaysAreChecked) {
  struct Case {
    int k;
    std::string typed;
    std::string kept;
    std::string cursor;  // the next field when the value is taken, the same one when not
  };
  const Case cases[] = {
      {10, "1-5-90", "01-05-1990", at(12, 66)},     {10, "12-88", "12-31-1988", at(12, 66)},
      {10, "13-01-1990", "01-01-2099", at(12, 42)}, {10, "02-29-1989", "01-01-2099", at(12, 42)},
      {11, "02-29-1988", "02-29-1988", at(13, 42)}, {17, "01-01-1849", "01-01-1980", at(15, 66)},
      {18, "2-29", "02-29", at(16, 66)},            {18, "04-31", "01-01", at(16, 42)},
      {21, "12-32", "12-31", at(17, 66)},           {21, "1-1", "01-01", at(18, 42)},
  };
  for (const Case& c : cases) {
    LabelScenario form;
    form.keys().type(enters(c.k - 3) + c.typed + "\r");  // fields 3 and 4 are passed over
    form.run();
    std::string what = "field " + std::to_string(c.k) + " \"" + c.typed + "\"";
    EXPECT_EQ(form.criterion(c.k), c.kept) << what;
    EXPECT_EQ(form.cursor(), c.cursor) << what;
  }
}

TEST(CriteriaForm, ARejectedDateBeepsAndOffersTheOldValueAgain) {
  LabelScenario form;
  form.keys().type(enters(7) + "13-01-1990\r");
  form.run();
  // The date check beeps, and so does the form that rejects the value.
  EXPECT_EQ(form.beeps(), 2);
  EXPECT_EQ(form.cursor(), at(12, 42));
  EXPECT_EQ(form.text(12, 43, 10), "01-01-2099");
}

TEST(CriteriaForm, EscOnPageTwoPrints) {
  // Nobody found: the message, then page 1 drawn afresh with the criteria as they were.
  LabelScenario nobody;
  nobody.keys().type("\x1b\x1b");
  EXPECT_EQ(nobody.run(), "waiting");
  EXPECT_TRUE(matchesLabelScreen("page1-defaults", nobody.screen()));
  EXPECT_FALSE(nobody.labels.labelsLoaded);

  LabelScenario one;
  one.add(1, 1, TestCustomer("SMITH", "JOHN", "1", "62701"));
  one.keys().type("\x1b\x1b");
  EXPECT_EQ(one.run(), "waiting");
  EXPECT_EQ(one.text(1, 7, 17), "  CHECK PRINTER  ");
  EXPECT_EQ(one.labels.selectedCount, 1);
}

TEST(CriteriaForm, F10LeavesForTheMenuWithTheToken) {
  for (int page : {1, 2}) {
    LabelScenario form;
    if (page == 2) form.keys().press(f3);
    form.keys().press(f10);
    EXPECT_EQ(form.run(), "started MENU.EXE") << page;
    EXPECT_EQ(form.handedOn().menuReturnToken(), "CUSLABEL") << page;
    EXPECT_TRUE(matchesLabelScreen("leaving", form.screen())) << page;
  }
}

// The criteria get their defaults once: a restart at the main menu (here from the Ctrl-C
// screen) brings the form back with what the user entered.
TEST(CriteriaForm, TheProgramKeepsItsCriteriaAcrossARestart) {
  LabelScenario form;
  form.highestNumbers({55, 0, 0, 0});
  form.keys().type("z\r\x03" "b");
  EXPECT_EQ(form.run(), "waiting");
  EXPECT_EQ(form.page(), 1);  // the form again, not the Ctrl-C screen
  EXPECT_EQ(form.criterion(1), "Z");
  EXPECT_EQ(form.criterion(4), "55");
  EXPECT_EQ(form.cursor(), at(3, 51));
  EXPECT_EQ(form.text(3, 52, 1), "Z");  // the old value as the guide
}

// X on the Ctrl-C screen ends the program at once: no menu is started.
TEST(CriteriaForm, XOnTheCtrlCScreenEndsTheProgram) {
  LabelScenario form;
  form.keys().type("z\x03x");  // a plain x is the capital under Caps Lock
  EXPECT_EQ(form.run(), "ended 0");
  EXPECT_TRUE(form.starts().empty());
  EXPECT_EQ(form.text(1, 1, 14), "CTRL-C PRESSED");
}

}  // namespace
}  // namespace qdn::cuslabel
