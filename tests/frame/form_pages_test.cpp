// The form engine once, for every form of the suite: a form of two pages whose hooks write
// what they are asked into a log. Page 1 holds entries 1 to 4 (entry 3 is passed over while
// entry 1 is "S"; entry 4 takes digits only), page 2 entries 10 and 11 with a key of its own.
#include "frame/form_pages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

const std::string enter = "\r";
const std::string escape = "\x1b";

// A form together with its script of keys and the log its hooks write. The hooks hold a pointer to
// this object, so it has to stay in place while the form runs; each test keeps it as a local
// variable. type() and press() only queue keys, and run() then plays them in that order.
struct TestForm {
  testing::HeadlessProgram program;
  std::map<int, Text> values{{1, "A"}, {2, "B"}, {3, "C"}, {4, "1"}, {10, "X"}, {11, "Y"}};
  std::vector<std::string> log;
  std::map<int, int> trailClear;  // of the fields that blank cells after their guide

  FormPage page(std::vector<int> entries) {
    FormPage page;
    for (int entry : entries) {
      // The row comes from the entry: entry 1 lies in row 3, entry 4 in row 6 and entry 11 in row
      // 3 of its own page. All start in column 20, which the tests that read the screen count on.
      page.fields.push_back({entry, 2 + entry % 10, 20, 1, 3});
      // An entry without a setting gets 0 from the map. The page takes the number over here, so
      // trailClear must be filled before run().
      page.fields.back().trailClear = trailClear[entry];
    }
    page.value = [this](const FormField& f) { return values[f.entry]; };
    page.show = [this](const FormField& f) { note("show", f); };
    page.store = [this](const FormField& f, const Text& text) {
      values[f.entry] = text;
      note("store", f);
    };
    page.before = [this](const FormField& f) { note("enter", f); };
    page.after = [this](const FormField& f, Travel travel) {
      note(travel == Travel::forward ? "leave>" : "leave<", f);
    };
    // The first entry names the page in the log. It is captured by value because the vector is
    // gone when the hook runs.
    page.draw = [this, first = entries.front()](FormRun& run, bool fullFrame) {
      log.push_back("draw " + std::to_string(first) + (fullFrame ? " full" : ""));
      run.showKeyHelp("[Esc] = DONE");
    };
    return page;
  }

  std::vector<FormPage> pages() {
    FormPage first = page({1, 2, 3, 4});
    // Reads the stored value on each call, so entry 3 drops out as soon as "S" is stored in entry
    // 1. The direction of travel plays no part.
    first.skipped = [this](const FormField& f, Travel) { return f.entry == 3 && values[1] == "S"; };
    first.check = [](const FormField& f, Text& typed) {
      if (f.entry != 4) return Verdict::accept;
      return typed.find_first_not_of("0123456789") == Text::npos ? Verdict::accept
                                                                   : Verdict::reject;
    };
    first.escape = {2, [](FormRun& run) { run.finish(1); }};
    FormPage second = page({10, 11});
    second.escape = {2, [](FormRun& run) { run.finish(2); }};
    second.keys.push_back({5, 2, " MARK  ", KeyRole::own, [this](FormRun& run) {
                             log.push_back("F5 at " + std::to_string(run.field().entry));
                           }});
    return {first, second};
  }

  // Runs the form with the keys typed; "finished N", "waiting" or "left for MENU.EXE".
  std::string run(const std::string& keys, int page = 1, int entry = 0) {
    program.keys().type(keys);
    FormRun form(program.context, pages());
    try {
      return "finished " + std::to_string(form.run(page, entry));
    } catch (const platform::ScriptEnded&) {
      // The script running out while the form still wants a key is an ordinary end for a test,
      // told apart from a finish by this text.
      return "waiting";
    } catch (const StartNextProgram& next) {
      return "left for " + next.name;
    }
  }
  TestForm& press(Key key) {
    program.keys().press(key);
    return *this;
  }

  void note(const char* what, const FormField& f) {
    log.push_back(std::string(what) + " " + std::to_string(f.entry));
  }
  // The entries the cursor entered, in order.
  std::string entered() const {
    std::string list;
    for (const std::string& line : log)
      if (line.rfind("enter ", 0) == 0) list += (list.empty() ? "" : " ") + line.substr(6);
    return list;
  }
};

TEST(FormPages, EnterTakesAFieldAndMovesOnWrappingAtTheEnd) {
  TestForm form;
  // ZZ is taken in field 1, two bare Enters pass 2 and 3, 42 is taken in 4, and one more Enter
  // leaves field 1 again, so Esc falls in field 2.
  EXPECT_EQ(form.run("ZZ" + enter + enter + enter + "42" + enter + enter + escape),
            "finished 1");
  EXPECT_EQ(form.entered(), "1 2 3 4 1 2");
  EXPECT_EQ(form.values[1], "ZZ");
  EXPECT_EQ(form.values[2], "B");  // an empty entry keeps the value
  EXPECT_EQ(form.values[4], "42");
  const std::vector<std::string> firstField = {"draw 1 full", "enter 1", "store 1", "show 1",
                                               "leave> 1", "enter 2"};
  EXPECT_EQ(std::vector<std::string>(form.log.begin(), form.log.begin() + 6), firstField);
}

TEST(FormPages, F1GoesBackRedrawingTheFieldAndWrapsAtTheStart) {
  TestForm form;
  form.press(Key::function(1)).press(Key::function(1));
  EXPECT_EQ(form.run(escape), "finished 1");
  EXPECT_EQ(form.entered(), "1 4 3");
  EXPECT_EQ(form.log[2], "show 1");
  EXPECT_EQ(form.log[3], "leave< 1");
}

TEST(FormPages, PassedOverFieldsAreSkippedInTheDirectionOfTravel) {
  TestForm form;
  // Once S is stored, the second Enter goes from 2 to 4. The first F1 then goes from 4 back to 2
  // and the second to 1.
  form.program.keys().type("S" + enter + enter);
  form.press(Key::function(1)).press(Key::function(1));
  EXPECT_EQ(form.run(""), "waiting");
  EXPECT_EQ(form.entered(), "1 2 4 2 1");
}

TEST(FormPages, ARejectedTextBeepsAndTheFieldIsEnteredAgainWithItsOldValue) {
  TestForm form;
  EXPECT_EQ(form.run(enter + enter + enter + "4X" + enter), "waiting");
  EXPECT_EQ(form.entered(), "1 2 3 4 4");
  EXPECT_EQ(form.values[4], "1");
  EXPECT_EQ(form.program.beeps(), 1);
  // The literal is split because \xdb1 would be read as one longer hex escape.
  EXPECT_EQ(form.program.text(6, 20, 2), "\xdb" "1");  // the old value as the guide again
}

// A field's trailing clear blanks that many cells after its guide when it is entered; a field
// without one leaves its neighbours.
TEST(FormPages, AFieldsTrailingClearBlanksTheCellsAfterItsGuide) {
  struct Case {
    int clear;               // of field 1, which ends in column 23
    std::string keys;        // "" waits in field 1, Enter in field 2
    std::string row3, row4;  // columns 24 to 28
  };
  // The Zs start right after field 1. A clear of 4 blanks columns 24 to 27 and leaves the Z in 28;
  // field 2 has no clear, so row 4 stays whole even once the cursor is there.
  const Case cases[] = {
      {0, "", "ZZZZZ", "ZZZZZ"},
      {4, "", "    Z", "ZZZZZ"},
      {5, "", "     ", "ZZZZZ"},
      {4, enter, "    Z", "ZZZZZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clear) + (c.keys.empty() ? " in field 1" : " in field 2"));
    TestForm form;
    form.trailClear[1] = c.clear;
    for (int row : {3, 4}) form.program.headless.console.writeCells(row, 24, "ZZZZZ", 7);
    EXPECT_EQ(form.run(c.keys), "waiting");
    EXPECT_EQ(form.program.text(3, 24, 5), c.row3);
    EXPECT_EQ(form.program.text(4, 24, 5), c.row4);
  }
}

TEST(FormPages, F3AndF4TurnThePageToItsFirstFieldAndEscIsThePagesOwn) {
  TestForm form;
  form.program.keys().type(enter);
  // After Enter the cursor is in 2. F4 goes to entry 10, F3 back to entry 1 and not to 2 where the
  // cursor had been, and the second F3 wraps round to page 2.
  form.press(Key::function(4)).press(Key::function(3)).press(Key::function(3));
  EXPECT_EQ(form.run(enter + escape), "finished 2");
  EXPECT_EQ(form.entered(), "1 2 10 1 10 11");
  EXPECT_EQ(form.log.front(), "draw 1 full");
  EXPECT_NE(std::find(form.log.begin(), form.log.end(), "draw 10"), form.log.end());
}

TEST(FormPages, AFormStartsAtTheFieldItIsGiven) {
  TestForm form;
  EXPECT_EQ(form.run(enter, 2, 11), "waiting");
  EXPECT_EQ(form.entered(), "11 10");
}

TEST(FormPages, OneDeclarationSetsTheKeyTableTheLabelsAndTheDispatch) {
  TestForm form;
  form.press(Key::function(4)).program.keys().type(enter);
  form.press(Key::function(5)).press(Key::function(6));  // F6 is not offered: a beep
  EXPECT_EQ(form.run(""), "waiting");
  const auto& action = form.program.context.state.functionKeyAction;
  // Element n belongs to Fn and element 0 is left out, so the list reads F1 to F10, with 2 for the
  // page's own F5 and 0 for F6 to F9.
  EXPECT_EQ(std::vector<Number>(action.begin() + 1, action.begin() + 11),
            (std::vector<Number>{1, 1, 1, 1, 2, 0, 0, 0, 0, 1}));
  EXPECT_NE(std::find(form.log.begin(), form.log.end(), "F5 at 11"), form.log.end());
  EXPECT_EQ(form.program.beeps(), 1);
  // Each label takes seven cells and a blank follows it: F1 to F5 fill 5 * 7 + 4 = 39 columns, and
  // F10 starts at 1 + 9 * 8 = 73.
  EXPECT_EQ(form.program.text(25, 1, 39), "CURSOR\x18 CURSOR\x19  PAGE\x1b   PAGE\x1a   MARK  ");
  EXPECT_EQ(form.program.text(25, 73, 7), " ABORT ");
  EXPECT_EQ(form.program.text(23, 1, 12), "[Esc] = DONE");
}

TEST(FormPages, F10AndTheCommandScreensEscLeaveTheProgram) {
  TestForm byKey;
  byKey.press(Key::function(10));
  EXPECT_EQ(byKey.run(""), "left for MENU.EXE");
  EXPECT_EQ(byKey.program.context.state.menuReturnToken(), "CUSLABEL");
  TestForm byCommandScreen;
  byCommandScreen.program.keys().type("\x04" + escape);  // Ctrl-D, then Esc there
  EXPECT_EQ(byCommandScreen.run(""), "left for MENU.EXE");
}

TEST(FormPages, CustomerRangePromptsEndInTheirColumn) {
  // The text is 35 characters long, so 51 - 35 = 16 blanks go in front; with (1-0) it is 32, and
  // 43 - 32 leaves 11. END gets two more blanks, which keeps both prompts the same length.
  RangePrompts label = customerRangePrompts(9999, 51);
  EXPECT_EQ(label.start, Text(16, ' ') + "START AT CUSTOMER NUMBER (1-9999): ");
  EXPECT_EQ(label.end, Text(16, ' ') + "  END AT CUSTOMER NUMBER (1-9999): ");
  RangePrompts stats = customerRangePrompts(0, 43);
  EXPECT_EQ(stats.start, Text(11, ' ') + "START AT CUSTOMER NUMBER (1-0): ");
  EXPECT_EQ(stats.end.size(), 43u);
}

}  // namespace
}  // namespace qdn
