#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cuslabel/criteria_form.hpp"
#include "cuslabel_fixture.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/program_runner.hpp"
#include "records/customer_records.hpp"
#include "records/layout_file.hpp"

namespace qdn::cuslabel {
namespace {

using platform::Key;
using testing::LabelForm;
using testing::screenRow;

const std::string block = "\xdb";

// The row with text written over it from the column on.
std::string overlay(std::string row, int column, std::string_view text) {
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

std::string enters(int n) { return std::string(static_cast<std::size_t>(n), '\r'); }

const Key f1 = Key::function(1), f2 = Key::function(2), f3 = Key::function(3),
          f4 = Key::function(4), f10 = Key::function(10);

// Every run of a form starts it afresh on page 1, so a test that looks at the screen on the way
// runs a fresh form for each stop, the keys of the stops before included.

// The prompts of page 1, rows 3 to 21, as the form writes them before the values.
const std::string firstPagePrompts[] = {
    " PAGE 1    SORT BY (C-CITY, Z-ZIP CODE, N-NUMBER): ",
    "          STORE NUMBER TO USE (1, 2, 3, 4, A-ALL): ",
    "",
    "",
    "                  INCLUDE \"CURRENT MEMBERS\" (Y/N):    ONLY INCLUDE CUSTOMERS",
    "                  INCLUDE \"EXPIRED MEMBERS\" (Y/N):    WITH NEG ACCOUNT BAL:",
    "                      INCLUDE \"NON MEMBERS\" (Y/N): ",
    "         INCLUDE CUSTOMERS WHO OWN A PLAYER (Y/N): ",
    "  INCLUDE CUSTOMERS WHO DO NOT OWN A PLAYER (Y/N): ",
    "  INCLUDE ONLY MEMBERS WHO JOINED BEFORE:              AND AFTER: ",
    "  INCLUDE ONLY MEMBERS WHO EXPIRE BEFORE:              AND AFTER: ",
    "ONLY CUSTMS WHOSE FIRST VISIT WAS BEFORE:              AND AFTER: ",
    " ONLY CUSTMS WHOSE LAST VISIT WAS BEFORE:              AND AFTER: ",
    "  ONLY CUSTOMERS WITH A BIRTHDAY BETWEEN:                    AND: ",
    "  ONLY CUSTMS WITH AN ANIVERSARY BETWEEN:                    AND: ",
    "     USE STATISTICS FOR PERIOD (A, B, C): ",
    "        MINIMUM MOVIE RENTS FOR PERIOD C:                MAXIMUM: ",
    "       MINIMUM PLAYER RENTS FOR PERIOD C:                MAXIMUM: ",
    "      MINIMUM DOLLARS SPENT FOR PERIOD C:                MAXIMUM: ",
};

std::string promptRow(int row) { return screenRow(firstPagePrompts[row - 3]); }

// The labels of row 25, one every 8 columns.
std::string keyHelpLabels() {
  std::string row = screenRow("");
  row = overlay(row, 1, "CURSOR\x18");
  row = overlay(row, 9, "CURSOR\x19");
  row = overlay(row, 17, " PAGE\x1b ");
  row = overlay(row, 25, " PAGE\x1a ");
  return overlay(row, 73, " ABORT ");
}

TEST(CriteriaForm, FirstPageAtTheDefaults) {
  LabelForm form;
  EXPECT_EQ(form.run(), "waiting");
  EXPECT_EQ(form.program.text(1, 7, 41), "  PRINT CUSTOMER MAILING LABELS ROUTINE  ");
  EXPECT_EQ(form.program.text(1, 61, 14), "  06-15-1990  ");
  EXPECT_EQ(form.row(22), std::string(80, '\xcd'));

  // The cursor waits in field 1: the block, then the old value as the guide.
  EXPECT_EQ(form.row(3), overlay(promptRow(3), 51, block + "N-CUSTOMER NUMBER"));
  EXPECT_EQ(form.row(4), overlay(promptRow(4), 51, " A"));
  // All stores: the range has no bounds to offer and cannot be entered.
  EXPECT_EQ(form.row(5), screenRow(std::string(19, ' ') + "START AT CUSTOMER NUMBER (1-0): NA"));
  EXPECT_EQ(form.row(6), screenRow(std::string(19, ' ') + "  END AT CUSTOMER NUMBER (1-0): NA"));
  EXPECT_EQ(form.row(7), overlay(promptRow(7), 51, " Y"));
  EXPECT_EQ(form.row(8), overlay(overlay(promptRow(8), 51, " Y"), 76, " N"));
  for (int row = 9; row <= 11; ++row) EXPECT_EQ(form.row(row), overlay(promptRow(row), 51, " Y"));
  for (int row = 12; row <= 15; ++row)
    EXPECT_EQ(form.row(row), overlay(overlay(promptRow(row), 42, " 01-01-2099"), 66, " 01-01-1980"))
        << row;
  for (int row = 16; row <= 17; ++row)
    EXPECT_EQ(form.row(row), overlay(overlay(promptRow(row), 42, " 01-01"), 66, " 12-31")) << row;
  EXPECT_EQ(form.row(18), overlay(promptRow(18), 42, " C"));
  for (int row = 19; row <= 20; ++row)
    EXPECT_EQ(form.row(row), overlay(overlay(promptRow(row), 42, "    0"), 66, " 9999")) << row;
  EXPECT_EQ(form.row(21), overlay(overlay(promptRow(21), 42, "    0.00"), 66, " 9999.99"));

  EXPECT_EQ(form.row(23), screenRow("[Esc] = SAVE & PRINT"));
  EXPECT_EQ(form.row(24), screenRow(" [F1]    [F2]    [F3]    [F4]    [F5]    [F6]    [F7]    "
                                    "[F8]    [F9]    [F10]"));
  EXPECT_EQ(form.row(25), keyHelpLabels());

  // " PAGE 1 " in pair 3, prompts and words in pair 1, values in pair 2.
  EXPECT_EQ(form.program.pairs(3, 1, 10), "3333333311");
  EXPECT_EQ(form.program.pairs(4, 50, 3), "122");
  EXPECT_EQ(form.program.pairs(3, 53, 2), "11");
  EXPECT_EQ(form.program.pairs(5, 52, 2), "11");  // NA
  EXPECT_EQ(form.program.pairs(12, 43, 2), "22");
}

// The prompts of page 2 and the city grid: label c of the list of towns, right-aligned.
std::string cityCell(int c) {
  std::string name = "TOWN " + std::to_string(c);
  return std::string(15 - name.size(), ' ') + name + ": Y";
}

std::string cityRow(int row) {
  std::string text = screenRow("");
  for (int column = 0; column < 4; ++column) {
    int c = 1 + 7 * column + (row - 14);
    if (c <= 25) text = overlay(text, 1 + 20 * column, cityCell(c));
  }
  return text;
}

TEST(CriteriaForm, SecondPageAtTheDefaults) {
  LabelForm form;
  form.keys().press(f3);
  EXPECT_EQ(form.run(), "waiting");
  EXPECT_EQ(form.labels.page, 2);
  EXPECT_EQ(form.row(3), screenRow(" PAGE 2 "));
  EXPECT_EQ(form.row(4), screenRow(""));
  // The format field is entered: its list of formats stands beside it.
  EXPECT_EQ(form.row(5), screenRow("                  USE FORMAT (1-5):" + block + "1" +
                                   std::string(5, ' ') + "LABEL FORMAT OPTIONS AVAILABLE"));
  EXPECT_EQ(form.row(6), screenRow("ADDRESS CORRECTION REQUESTED (Y/N): NA    " +
                                   std::string(37, '-')));
  EXPECT_EQ(form.row(7), screenRow("PRINT CUSTOMER NUMBER ON LBL (Y/N): Y     "
                                   "1-AVERY, 1 ACROSS, 3.5 x 15/16, #4013"));
  EXPECT_EQ(form.row(8), screenRow(" PAUSE BETWEEN EACH CITY/ZIP (Y/N): N     "
                                   "2-AVERY, 2 ACROSS, 3.5 x 15/16, #4030"));
  EXPECT_EQ(form.row(9), screenRow("         USE CONDENSED PRINT (Y/N): Y     "
                                   "3-AVERY, 3 ACROSS, 2.5 x 15/16, #4144"));
  EXPECT_EQ(form.row(10), screenRow("           USE SPECIAL PRINT (Y/N): N     "
                                    "4-AVERY, 3 ACROSS, FOR COPIER,  #5351 "));
  EXPECT_EQ(form.row(11),
            screenRow(std::string(42, ' ') + "5-PLAIN PAPER, ONE PER PAGE, 8.5 x 11 "));
  EXPECT_EQ(form.row(12), screenRow("WHICH CITIES TO INCLUDE IN MAILER:"));
  EXPECT_EQ(form.row(13), screenRow(""));
  for (int row = 14; row <= 20; ++row) EXPECT_EQ(form.row(row), cityRow(row)) << row;
  EXPECT_EQ(form.row(21), screenRow(""));
  EXPECT_EQ(form.row(25), keyHelpLabels());

  // Past the format field the list goes and the format's description shows.
  LabelForm past;
  past.keys().press(f3).type("\r");
  past.run();
  EXPECT_EQ(past.row(5), screenRow("                  USE FORMAT (1-5): 1-AVERY, 1 ACROSS, 3.5 x "
                                   "15/16, #4013"));
  EXPECT_EQ(past.row(6), screenRow("ADDRESS CORRECTION REQUESTED (Y/N): NA"));
  EXPECT_EQ(past.row(11), screenRow(""));
  EXPECT_TRUE(past.cursorAt(7, 36));
}

TEST(CriteriaForm, PagesTurnBothWays) {
  LabelForm forth;
  forth.keys().press(f4);
  forth.run();
  EXPECT_EQ(forth.labels.page, 2);
  EXPECT_EQ(forth.program.text(3, 1, 8), " PAGE 2 ");

  LabelForm back;  // only the work area is cleared: nothing of page 2 stays
  back.keys().press(f4).press(f3);
  back.run();
  EXPECT_EQ(back.labels.page, 1);
  EXPECT_EQ(back.row(3), overlay(promptRow(3), 51, block + "N-CUSTOMER NUMBER"));
  EXPECT_EQ(back.row(14), overlay(overlay(promptRow(14), 42, " 01-01-2099"), 66, " 01-01-1980"));
  EXPECT_EQ(back.row(25), keyHelpLabels());

  LabelForm escape;  // Esc on page 1 shows the print options before anything is printed
  escape.keys().type("\x1b");
  escape.run();
  EXPECT_EQ(escape.labels.page, 2);
  EXPECT_EQ(escape.program.text(3, 1, 8), " PAGE 2 ");
}

TEST(CriteriaForm, HeadingOfTheCityGridByDisplayType) {
  LabelForm colour({1, 1, 1, 1}, colourDisplay);
  colour.keys().press(f3);
  colour.run();
  EXPECT_EQ(colour.program.pairs(12, 1, 34), std::string(34, '3'));

  LabelForm mono({1, 1, 1, 1}, monochromeDisplay);
  mono.keys().press(f3);
  mono.run();
  EXPECT_EQ(mono.program.pairs(12, 1, 34), std::string(34, '6'));
}

TEST(CriteriaForm, AllStoresPassOverTheCustomerRange) {
  LabelForm forward;
  forward.keys().type("\r\r");
  forward.run();
  EXPECT_TRUE(forward.cursorAt(7, 51));  // field 5
  EXPECT_EQ(forward.labels.field, 5);

  LabelForm backward;
  backward.keys().type("\r\r").press(f1);
  backward.run();
  EXPECT_TRUE(backward.cursorAt(4, 51));  // back to field 2
  EXPECT_EQ(backward.program.text(7, 51, 2), " Y");
  EXPECT_EQ(backward.labels.field, 2);
}

TEST(CriteriaForm, ANewStoreBringsItsWholeRange) {
  LabelForm store2({120, 345, 0, 9999});
  store2.keys().type("\r2\r");
  store2.run();
  EXPECT_EQ(store2.row(5), screenRow(std::string(17, ' ') + "START AT CUSTOMER NUMBER (1-345):" +
                                     block + "1\x16\x16\x16"));
  EXPECT_EQ(store2.row(6),
            screenRow(std::string(17, ' ') + "  END AT CUSTOMER NUMBER (1-345):  345"));
  EXPECT_EQ(store2.criterion(3), "1");
  EXPECT_EQ(store2.criterion(4), "345");

  // The bound of the store holds while typing: 346 is too large.
  LabelForm range({120, 345, 0, 9999});
  range.keys().type("\r2\r346\r60\r");
  range.run();
  EXPECT_EQ(range.criterion(3), "34");
  EXPECT_EQ(range.criterion(4), "60");
  EXPECT_EQ(range.program.text(5, 51, 5), "   34");
  EXPECT_EQ(range.program.beeps(), 1);

  // The same store typed again: the range is the whole store again.
  LabelForm again({120, 345, 0, 9999});
  again.keys().type("\r2\r34\r60\r").press(f1).press(f1).press(f1).type("2\r");
  again.run();
  EXPECT_EQ(again.criterion(3), "1");
  EXPECT_EQ(again.criterion(4), "345");
  EXPECT_EQ(again.program.text(6, 51, 5), "  345");

  // Store 4, then all stores: the range stays as store 4 left it, shown as NA.
  LabelForm all({120, 345, 0, 9999});
  all.keys().type("\r4\r").press(f1).type("a\r");
  all.run();
  EXPECT_EQ(all.criterion(4), "9999");
  EXPECT_EQ(all.row(6), screenRow(std::string(19, ' ') + "  END AT CUSTOMER NUMBER (1-0): NA"));
  EXPECT_TRUE(all.cursorAt(7, 51));
}

// A letter field takes only its capitals: a rejected text beeps and the old value stays.
TEST(CriteriaForm, LetterFieldsTakeOnlyTheirCapitals) {
  struct Case {
    std::string reach;  // keys to the field from field 1
    std::string typed;  // as pressed: Caps Lock turns "C" into c and "z" into Z
    int k;
    std::string kept;
    int beeps;
    int fieldAfter;
  };
  const Case cases[] = {
      {"", "C", 1, "N", 1, 1},           {"", "z", 1, "Z", 0, 2},
      {"", "c", 1, "C", 0, 2},           {"", "x", 1, "N", 1, 1},
      {"\r", "5", 2, "A", 1, 2},         {"\r", "A", 2, "A", 1, 2},
      {"\r", "3", 2, "3", 0, 3},         {"\r", "a", 2, "A", 0, 5},
      {enters(19), "d", 22, "C", 1, 22}, {enters(19), "b", 22, "B", 0, 23},
  };
  for (const Case& c : cases) {
    LabelForm form;
    form.keys().type(c.reach + c.typed + "\r");
    form.run();
    std::string what = "field " + std::to_string(c.k) + " \"" + c.typed + "\"";
    EXPECT_EQ(form.criterion(c.k), c.kept) << what;
    EXPECT_EQ(form.program.beeps(), c.beeps) << what;
    EXPECT_EQ(form.labels.field, c.fieldAfter) << what;
  }
}

TEST(CriteriaForm, ThePeriodLetterStandsInTheStatisticsPrompts) {
  LabelForm form;
  form.keys().type(enters(19) + "a\r");
  form.run();
  EXPECT_EQ(form.program.text(18, 42, 2), " A");
  for (int row = 19; row <= 21; ++row) {
    EXPECT_EQ(form.program.text(row, 29, 12), "FOR PERIOD A") << row;
    EXPECT_EQ(form.program.pairOf(row, 40), 1);
  }
}

TEST(CriteriaForm, CursorWrapsAtBothEndsOfEachPage) {
  struct Case {
    std::vector<Key> keys;
    int page, field, row, column;
  };
  const Key enter = Key::typed('\r');
  const Case cases[] = {
      {{f1}, 1, 29, 8, 76},              // F1 on field 1: the negative balance
      {{f1, enter}, 1, 1, 3, 51},        // and on from it to field 1
      {{f3, f1}, 2, 59, 17, 77},         // F1 on the format: the last city
      {{f3, f1, f2}, 2, 29, 5, 36},      // F2 on the last city: the format
      {{f3, f1, f1}, 2, 58, 16, 77},
  };
  for (const Case& c : cases) {
    LabelForm form;
    for (Key key : c.keys) form.keys().press(key);
    form.run();
    EXPECT_EQ(form.labels.page, c.page);
    EXPECT_EQ(form.labels.field, c.field);
    EXPECT_TRUE(form.cursorAt(c.row, c.column)) << "field " << c.field;
  }
}

TEST(CriteriaForm, AddressCorrectionOnlyWithFormatFive) {
  LabelForm forward;
  forward.keys().press(f3).type("\r");
  forward.run();
  EXPECT_TRUE(forward.cursorAt(7, 36));  // field 31: 30 passed over
  EXPECT_EQ(forward.program.text(6, 36, 3), " NA");
  EXPECT_EQ(forward.program.pairs(6, 37, 2), "11");

  LabelForm backward;
  backward.keys().press(f3).type("\r").press(f1);
  backward.run();
  EXPECT_TRUE(backward.cursorAt(5, 36));  // and back to 29

  LabelForm five;
  five.keys().press(f3).type("5\r");
  five.run();
  EXPECT_TRUE(five.cursorAt(6, 36));
  EXPECT_EQ(five.program.text(5, 36, 40), " 5-PLAIN PAPER, ONE PER PAGE, 8.5 x 11  ");

  LabelForm corrected;
  corrected.keys().press(f3).type("5\ry\r");
  corrected.run();
  EXPECT_EQ(corrected.criterion(30), "Y");
  EXPECT_EQ(corrected.program.text(6, 36, 3), " Y ");
  EXPECT_TRUE(corrected.cursorAt(7, 36));

  LabelForm back;
  back.keys().press(f3).type("5\ry\r").press(f1).press(f1);
  back.run();
  EXPECT_TRUE(back.cursorAt(5, 36));
  EXPECT_EQ(back.labels.field, 29);

  LabelForm other;  // another format: NA again, and the value kept for when 5 comes back
  other.keys().press(f3).type("5\ry\r").press(f1).press(f1).type("3\r");
  other.run();
  EXPECT_EQ(other.program.text(6, 36, 3), " NA");
  EXPECT_TRUE(other.cursorAt(7, 36));
  EXPECT_EQ(other.criterion(30), "Y");
}

TEST(CriteriaForm, TheFormatFieldTakesOneToFive) {
  LabelForm form;
  form.keys().press(f3).type("6\r");  // too large, then Enter on nothing
  form.run();
  EXPECT_EQ(form.criterion(29), "1");
  EXPECT_EQ(form.program.beeps(), 1);
}

// The work file holds the selection of the criteria as they were; what makes it stale.
TEST(CriteriaForm, SelectionIsStaleOnlyAfterPageOneOrCityChanges) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool loaded;
  };
  auto typed = [](std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key::typed(static_cast<std::uint8_t>(c)));
    return keys;
  };
  auto then = [](std::vector<Key> keys, const std::vector<Key>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  const Case cases[] = {
      {"sort order", typed("z\r"), false},
      {"store", typed("\r1\r"), false},
      {"negative balance", then({f1}, typed("y\r")), false},
      {"a date", then(typed(enters(7)), typed("1-1-90\r")), false},
      {"nothing typed on page 1", typed(enters(40)), true},
      {"format", then({f3}, typed("2\r")), true},
      {"print options", then({f3}, typed("\rn\rn\rn\ry\r")), true},
      {"a city", then({f3, f1}, typed("n\r")), false},
      {"a city kept by Enter", then({f3, f1}, typed("\r")), true},
  };
  for (const Case& c : cases) {
    LabelForm form;
    form.labels.labelsLoaded = true;
    for (Key key : c.keys) form.keys().press(key);
    form.run();
    EXPECT_EQ(form.labels.labelsLoaded, c.loaded) << c.what;
  }
}

TEST(CriteriaForm, DatesAndMonthDaysAreChecked) {
  struct Case {
    int k;
    std::string typed;
    bool accepted;
    std::string kept;
  };
  const Case cases[] = {
      {10, "1-5-90", true, "01-05-1990"},      {10, "12-88", true, "12-31-1988"},
      {10, "13-01-1990", false, "01-01-2099"}, {10, "02-29-1989", false, "01-01-2099"},
      {11, "02-29-1988", true, "02-29-1988"},  {17, "01-01-1849", false, "01-01-1980"},
      {18, "2-29", true, "02-29"},             {18, "04-31", false, "01-01"},
      {21, "12-32", false, "12-31"},           {21, "1-1", true, "01-01"},
  };
  for (const Case& c : cases) {
    LabelForm form;
    form.keys().type(enters(c.k - 3) + c.typed + "\r");  // fields 3 and 4 are passed over
    form.run();
    std::string what = "field " + std::to_string(c.k) + " \"" + c.typed + "\"";
    EXPECT_EQ(form.criterion(c.k), c.kept) << what;
    EXPECT_EQ(form.labels.field, c.accepted ? c.k + 1 : c.k) << what;
  }
}

TEST(CriteriaForm, ARejectedDateBeepsAndOffersTheOldValueAgain) {
  LabelForm form;
  form.keys().type(enters(7) + "13-01-1990\r");
  form.run();
  // The date check beeps, and so does the form that rejects the value.
  EXPECT_EQ(form.program.beeps(), 2);
  EXPECT_TRUE(form.cursorAt(12, 42));
  EXPECT_EQ(form.program.text(12, 43, 10), "01-01-2099");
}

// One customer in store 1, city 1: the selection finds it and the printing asks for the printer.
void writeOneCustomer(const HandOverState& state) {
  CustomerAddressRecord address;
  address.setText(address.lastName, "SMITH");
  address.setText(address.cityCode, "1");
  LayoutFile<CustomerAddressRecord> file;
  file.open(state, customerFileName(state, CustomerFileKind::address, 1));
  file.write(1, address);
}

TEST(CriteriaForm, EscOnPageTwoPrints) {
  LabelForm nobody({0, 0, 0, 0});
  nobody.keys().type("\x1b\x1b");
  EXPECT_EQ(nobody.run(), "waiting");
  EXPECT_EQ(nobody.labels.page, 1);  // no customers found: page 1 again, drawn afresh
  EXPECT_EQ(nobody.row(3), overlay(promptRow(3), 51, block + "N-CUSTOMER NUMBER"));
  EXPECT_EQ(nobody.program.text(1, 7, 41), "  PRINT CUSTOMER MAILING LABELS ROUTINE  ");

  LabelForm one({1, 0, 0, 0});
  writeOneCustomer(one.program.context.state);
  one.keys().type("\x1b\x1b");
  EXPECT_EQ(one.run(), "waiting");
  EXPECT_EQ(one.program.text(1, 7, 17), "  CHECK PRINTER  ");
}

TEST(CriteriaForm, F10LeavesForTheMenuWithTheToken) {
  for (int page : {1, 2}) {
    LabelForm form;
    if (page == 2) form.keys().press(f3);
    form.keys().press(f10);
    EXPECT_EQ(form.run(), "left for MENU.EXE") << page;
    EXPECT_EQ(form.program.context.state.menuReturnToken(), "CUSLABEL");
    EXPECT_EQ(form.program.text(1, 7, 30), "  PROCEEDING TO REPORTS MENU  ");
    EXPECT_EQ(form.program.text(21, 22, 33), "DO NOT INTERFERE WITH DISK DRIVES");
  }
}

// The whole program: the criteria get their defaults once, and a restart at the main menu
// (here from the Ctrl-C screen) brings the form back with what the user entered.
TEST(CriteriaForm, TheProgramKeepsItsCriteriaAcrossARestart) {
  testing::HeadlessProgram program;
  auto& state = program.context.state;
  KeysFile keys;
  keys.open(state);
  keys.setNumber(7, 2, 55);
  keys.close();
  std::string menu = state.programDirectory + "menu";
  program.headless.processes.installed.push_back(menu);
  LabelProgram labels;
  MainMenu form = labelMainMenu(labels);
  int entries = 0;
  auto counted = [&](ProgramContext& context) {
    ++entries;
    form(context);
  };
  program.keys().type("z\r\x03" "b").press(f10);
  EXPECT_THROW(runProgram(program.context, counted), platform::ProgramEnded);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(labels.criteria[1], "Z");
  EXPECT_EQ(labels.criteria[4], "55");
  ASSERT_EQ(program.headless.processes.starts.size(), 1u);
  EXPECT_EQ(program.headless.processes.starts[0].path, menu);
  EXPECT_EQ(readHandOverFile(program.headless.processes.starts[0].handOverPath).menuReturnToken(),
            "CUSLABEL");
}

}  // namespace
}  // namespace qdn::cuslabel
