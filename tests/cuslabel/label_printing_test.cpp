// Printing the labels, driven through printCustomerLabels as the Esc of page 2 runs it (the
// selection, the sort, then the printing) or through the whole program: golden printouts of
// every format and test pattern, labels of stores that interleave, then the run's keys (start
// prompt, hold, Esc, the pause between groups), the empty labels of a short row, customers
// changed or removed after the selection, who print as they stand at printing, and a printer
// that fails part-way.
//
// The selection and the sort look at the keyboard between customers: the answers to the
// printing's prompts are typed when asked, so that those looks pass them by. A key meant for
// the looks while printing (H, Esc) is typed plainly.
//
// Caps Lock is on from the printer screen's frame, so a plain key arrives as a capital: the
// scripts type "t" for T, "c" for C and "h" for H, and "H" for a small h.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cuslabel/label_steps.hpp"
#include "label_scenario.hpp"
#include "platform/platform_error.hpp"

namespace qdn {
namespace {

using cuslabel::FormPage;
using testing::LabelScenario;
using testing::matchesLabelPrint;
using testing::printedLines;
using testing::screenRow;
using testing::TestCustomer;
using A = CustomerAddressRecord;

const std::string enter = "\r";
const std::string escape = "\x1b";
const std::string holdHint = "[Esc] = Abort & Exit.       [C] = Continue Printing. \xdb";

// Five customers of three stores, with the longest names, streets and cities the fields hold.
void fillStore(LabelScenario& store) {
  store.setCity(1, "SPRINGFIELD");
  store.setCity(2, "NORTH SPRINGFIELD HEIGHTS");
  store.setCity(3, "PEORIA");
  store.setCity(4, "CHAMPAIGN");
  auto& company = store.context.state.companyText;
  company[1] = "QUICK DISC VIDEO";
  company[2] = "100 MAIN STREET";
  company[3] = "SPRINGFIELD    ";
  company[4] = "IL";
  company[5] = "62701";
  store.add(1, 7, TestCustomer("SMITH", "JOHN", "1", "62701").with(A::firstName2, "MARY"))
      .add(1, 12,
           TestCustomer("WASHINGTONSS", "CHRISTOPHE", "2", "62702-1234")
               .with(A::street, "98765 NORTH LAKESHORE DRIVE AP")
               .with(A::state, "IN"))
      .add(1, 15, TestCustomer("GARCIA", "LUIS", "1", "62701").with(A::firstName2, "ROSA"))
      .add(2, 3, TestCustomer("LEE", "AMY", "3", "61602").with(A::firstName2, "BO"))
      .add(4, 1, TestCustomer("NGUYEN", "TAN", "4", "61820"));
}

// The store above, the program started with the criteria at their defaults; each print is one
// Esc of page 2, until it comes back to the form ("page 1", "page 2") or waits for more keys
// ("waiting").
struct PrintRun {
  PrintRun() {
    fillStore(store);
    store.start();
  }
  std::string print() {
    try {
      FormPage page = cuslabel::printCustomerLabels(store.context, store.labels);
      return page == FormPage::first ? "page 1" : "page 2";
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    }
  }
  // With these answers to the prompts.
  std::string print(const std::string& answers) {
    keys().typeWhenAsked(answers);
    return print();
  }
  platform::ScriptedKeyboard& keys() { return store.keys(); }
  const std::string& printed() const { return store.printed(); }
  std::string row(int r) const { return store.row(r); }

  LabelScenario store;
};

// Customer n of store s removed since the selection: the writing program marks the record.
void removeCustomer(const LabelScenario& store, int s, int n) {
  const HandOverState& state = store.context.state;
  LayoutFile<CustomerAddressRecord> address;
  address.open(state, customerFileName(state, CustomerFileKind::address, s));
  CustomerAddressRecord removed = address.read(n);
  removed.setText(removed.cityCode, "XX");
  address.write(n, removed);
}

// The set-up codes of the standard set: reset (condensed off, 6 lines an inch), condensed on.
const std::string resetCodes = "\x12\x1b\x32";
const std::string condensedSetUp = resetCodes + "\x0f\r\n";
const std::string normalSetUp = resetCodes + "\r\n";

struct GoldenCase {
  std::string name;
  std::string format;
  bool condensed;
  std::string correction = "N";
  std::string number = "Y";
};

// Each prints the test pattern once, then the labels.
TEST(PrintLabels, GoldenPrintouts) {
  const std::vector<GoldenCase> cases = {
      {"format1-condensed", "1", true},
      {"format1-normal", "1", false},
      {"format2-condensed", "2", true},
      {"format2-normal", "2", false},
      {"format2-condensed-no-number", "2", true, "N", "N"},
      {"format3-condensed", "3", true},
      {"format3-normal", "3", false},
      {"format5-condensed", "5", true},
      {"format5-normal-correction", "5", false, "Y"},
  };
  for (const GoldenCase& c : cases) {
    PrintRun run;
    run.store.criterion(29) = c.format;
    run.store.criterion(33) = c.condensed ? "Y" : "N";
    run.store.criterion(30) = c.correction;
    run.store.criterion(31) = c.number;
    EXPECT_EQ(run.print(enter + "t" + enter), "page 2") << c.name;
    EXPECT_TRUE(run.keys().finished()) << c.name;
    const std::string& setUp = c.condensed ? condensedSetUp : normalSetUp;
    EXPECT_EQ(run.printed().substr(0, setUp.size()), setUp) << c.name;
    EXPECT_TRUE(matchesLabelPrint(c.name, run.printed()));
  }
}

TEST(PrintLabels, FormatFourPrintsAsFormatThree) {
  for (bool condensed : {true, false}) {
    PrintRun three;
    PrintRun four;
    three.store.criterion(29) = "3";
    four.store.criterion(29) = "4";
    three.store.criterion(33) = four.store.criterion(33) = condensed ? "Y" : "N";
    EXPECT_EQ(three.print(enter + "t" + enter), "page 2");
    EXPECT_EQ(four.print(enter + "t" + enter), "page 2");
    EXPECT_EQ(four.printed(), three.printed()) << condensed;
  }
}

// Sorted by zip code or by city, the labels go from store to store and back again: 1, 2, 1,
// 4, 2. Each store's files are opened at its first label and taken up again later; every
// label shows the digit of its own store and its own customer. The whole program runs: sort
// order on page 1, Esc twice, and the answers at the printer screen and the start prompt.
TEST(PrintLabels, EachLabelShowsItsOwnStoreWhenTheStoresInterleave) {
  for (std::string order : {"z", "c"}) {  // Z and C under Caps Lock
    LabelScenario store;
    const char* cities[] = {"", "AURORA", "BATAVIA", "CARY", "DEKALB", "ELGIN"};
    for (int c = 1; c <= 5; ++c) store.setCity(c, cities[c]);
    store.add(1, 1, TestCustomer("ADAMS", "ANN", "1", "60001"))
        .add(2, 1, TestCustomer("BAKER", "BEN", "2", "60002"))
        .add(1, 2, TestCustomer("CLARK", "CY", "3", "60003"))
        .add(4, 1, TestCustomer("DAVIS", "DEB", "4", "60004"))
        .add(2, 2, TestCustomer("EVANS", "ELI", "5", "60005"));
    store.keys().type(order + "\r" + escape + escape).typeWhenAsked(enter + enter);
    EXPECT_EQ(store.run(), "waiting") << order;
    EXPECT_EQ(store.page(), 2) << order;
    std::vector<std::string> lines = printedLines(store.printed());
    ASSERT_EQ(lines.size(), 1u + 5u * 6u) << order;
    const std::vector<std::string> names = {"ANN ADAMS         1-1   ", "BEN BAKER         2-1   ",
                                            "CY CLARK         1-2   ", "DEB DAVIS         4-1   ",
                                            "ELI EVANS         2-2   "};
    const std::vector<std::string> streets = {"1 ADAMS STREET", "1 BAKER STREET", "1 CLARK STREET",
                                              "1 DAVIS STREET", "1 EVANS STREET"};
    for (std::size_t label = 0; label < names.size(); ++label) {
      EXPECT_EQ(lines[2 + 6 * label], names[label]) << order << " label " << label + 1;
      EXPECT_EQ(lines[3 + 6 * label], screenRow(streets[label]).substr(0, 30))
          << order << " label " << label + 1;
    }
  }
}

// The second code set has special print and no condensed code: reset, then special print on
// with the line end.
TEST(PrintLabels, SpecialPrintEndsItsCodeWithTheLine) {
  PrintRun run;
  run.store.context.state.printerCodes = printerCodesOf(PrinterCodeSet::second);
  run.store.criterion(34) = "Y";
  EXPECT_EQ(run.print(enter + escape), "page 2");
  EXPECT_EQ(run.printed(), std::string("\x12\x1bX\0\x1bX\x01\r\n", 9));
}

TEST(PrintLabels, TwoAcrossWithThreeCustomersLeavesTheLastLabelEmpty) {
  LabelScenario store;
  store.add(1, 1, TestCustomer("ONE", "ANN", "1", "11111"))
      .add(1, 2, TestCustomer("TWO", "BOB", "1", "22222"))
      .add(1, 3, TestCustomer("THREE", "CY", "1", "33333"));
  store.start();
  store.criterion(29) = "2";
  store.criterion(33) = "N";
  store.keys().typeWhenAsked(enter + enter);
  EXPECT_EQ(cuslabel::printCustomerLabels(store.context, store.labels), FormPage::second);
  std::vector<std::string> lines = printedLines(store.printed());
  ASSERT_EQ(lines.size(), 1u + 12u);
  // The second row: the third customer on the left, nothing at all on the right.
  EXPECT_EQ(lines[8], "CY THREE" + std::string(15, ' ') + "  1-3   " + std::string(36, ' '));
  EXPECT_EQ(lines[9], "1 THREE STREET" + std::string(16 + 5 + 30, ' '));
  EXPECT_EQ(lines[10], "CITY01, IL 33333" + std::string(16 + 3 + 32, ' '));
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], "");
}

TEST(PrintLabels, StartPromptTakesCapitalTAndEnterOnly) {
  PrintRun run;
  run.store.criterion(33) = "N";
  // x and a small t beep; two test patterns, then the labels.
  EXPECT_EQ(run.print(enter + "x" + "T"), "waiting");
  EXPECT_EQ(run.row(15), screenRow("Press [T] to print TEST data - or -"));
  EXPECT_EQ(run.row(16), screenRow(""));
  EXPECT_EQ(run.row(17), screenRow("Press [ENTER] to print CUSTOMER LABELS...\xdb"));
  EXPECT_EQ(run.store.pairs(17, 41, 2), "15");
  EXPECT_EQ(run.row(24), screenRow(""));
  EXPECT_EQ(run.store.beeps(), 3);  // the printer screen's, x and t
  EXPECT_EQ(run.printed(), normalSetUp);

  PrintRun again;
  again.store.criterion(33) = "N";
  EXPECT_EQ(again.print(enter + "t" + "t" + enter), "page 2");
  std::vector<std::string> lines = printedLines(again.printed());
  ASSERT_EQ(lines.size(), 1u + 6u + 6u + 5u * 6u);
  EXPECT_EQ(lines[2], "XXXXXXXXX XXXXXXXXXXX  X-XXXX");
  EXPECT_EQ(lines[8], "XXXXXXXXX XXXXXXXXXXX  X-XXXX");
  EXPECT_EQ(lines[14], "JOHN SMITH         1-7   ");
  EXPECT_EQ(again.row(24).substr(0, 44), "[Esc] = Abort & Exit.      [H] = Hold Print.");
  EXPECT_EQ(again.row(15), screenRow(""));
  EXPECT_EQ(again.row(17), screenRow(""));
}

TEST(PrintLabels, EscComesBackToPageTwoFromEveryPrompt) {
  struct EscCase {
    std::string name;
    std::function<void(platform::ScriptedKeyboard&)> keys;
    std::string printed;
  };
  const std::vector<EscCase> cases = {
      {"at the printer screen", [](auto& keys) { keys.typeWhenAsked(escape); }, ""},
      {"at the start prompt", [](auto& keys) { keys.typeWhenAsked(enter + escape); },
       condensedSetUp},
      {"while printing: no form feed",
       [](auto& keys) { keys.typeWhenAsked(enter + enter).type(escape); }, condensedSetUp},
      {"at the hold",
       [](auto& keys) { keys.typeWhenAsked(enter + enter).type("h").typeWhenAsked(escape); },
       condensedSetUp},
  };
  for (const EscCase& c : cases) {
    PrintRun run;
    c.keys(run.keys());
    EXPECT_EQ(run.print(), "page 2") << c.name;
    EXPECT_TRUE(run.keys().finished()) << c.name;
    EXPECT_EQ(run.printed(), c.printed) << c.name;
    EXPECT_TRUE(run.store.labels.labelsLoaded) << c.name;
    EXPECT_EQ(run.store.headless.printer.jobs(), c.printed.empty() ? 0 : 1) << c.name;
  }
}

TEST(PrintLabels, HHoldsAndCContinuesASmallHDoesNot) {
  PrintRun held;
  held.keys().typeWhenAsked(enter + enter).type("h").typeWhenAsked("x");
  EXPECT_EQ(held.print(), "waiting");
  EXPECT_EQ(held.row(24), screenRow(holdHint));
  EXPECT_EQ(held.printed(), condensedSetUp);
  EXPECT_EQ(held.store.beeps(), 3);  // printer screen, the hold, x

  PrintRun resumed;
  resumed.keys().typeWhenAsked(enter + enter).type("h").typeWhenAsked("c");
  EXPECT_EQ(resumed.print(), "page 2");
  EXPECT_EQ(printedLines(resumed.printed()).size(), 1u + 5u * 6u);
  EXPECT_EQ(resumed.row(24), screenRow("[Esc] = Abort & Exit.      [H] = Hold Printing."));

  PrintRun small;
  small.keys().typeWhenAsked(enter + enter).type("H");
  EXPECT_EQ(small.print(), "page 2");
  EXPECT_TRUE(small.keys().finished());
  EXPECT_EQ(printedLines(small.printed()).size(), 1u + 5u * 6u);
  EXPECT_EQ(small.store.beeps(), 1);
}

// Sorted by zip code: 61602, 61820, 62701, 62701, 62702-1234. Each hold is answered with C.
TEST(PrintLabels, SortByZipPausesBeforeEachNewZipCode) {
  auto sortedByZip = [](PrintRun& run, std::size_t holds) {
    run.store.criterion(1) = "Z";
    run.store.criterion(32) = "Y";
    run.store.criterion(33) = "N";
    run.keys().typeWhenAsked(enter + enter + std::string(holds, 'c'));
  };
  PrintRun run;
  sortedByZip(run, 3);  // labels 2, 3 and 5 start a new zip code
  EXPECT_EQ(run.print(), "page 2");
  EXPECT_TRUE(run.keys().finished());
  EXPECT_EQ(run.store.beeps(), 1 + 3);
  EXPECT_TRUE(matchesLabelPrint("format1-sort-by-zip-pause", run.printed()));

  // Where the holds fall: never before the first label; each answer lets the next group out.
  const std::vector<std::size_t> labelsBeforeHold = {1, 2, 4};
  for (std::size_t holds = 0; holds < labelsBeforeHold.size(); ++holds) {
    PrintRun partial;
    sortedByZip(partial, holds);
    EXPECT_EQ(partial.print(), "waiting") << holds;
    EXPECT_EQ(printedLines(partial.printed()).size(), 1 + 6 * labelsBeforeHold[holds]) << holds;
    EXPECT_EQ(partial.row(24), screenRow(holdHint));
  }
}

TEST(PrintLabels, NoPauseWhenSortedByNumber) {
  PrintRun run;
  run.store.criterion(32) = "Y";
  EXPECT_EQ(run.print(enter + enter), "page 2");
  EXPECT_EQ(printedLines(run.printed()).size(), 1u + 5u * 6u);
  EXPECT_EQ(run.store.beeps(), 1);
}

// A customer removed after the selection (an empty cell now) and one whose record is gone
// past the end of a shortened file print blank fields; the work file still has their numbers.
// In number order and in zip order alike: each label reads its customer as it is printed.
TEST(PrintLabels, RemovedCustomersPrintBlankFields) {
  struct Case {
    std::string order;
    std::size_t removedLabel, goneLabel, leeLabel;  // where 1-12, 4-1 and 2-3 print
  };
  const std::string noCity = "," + std::string(15, ' ');
  const std::vector<std::string> blank12 = {
      "", " " + std::string(14, ' ') + "1-12  ", std::string(30, ' '), noCity, "", ""};
  const std::vector<std::string> blank41 = {
      "", " " + std::string(14, ' ') + "4-1   ", std::string(30, ' '), noCity, "", ""};
  for (const Case& c : {Case{"N", 1, 4, 3}, Case{"Z", 4, 1, 0}}) {
    PrintRun run;
    run.store.criterion(1) = c.order;
    run.store.criterion(33) = "N";
    ASSERT_EQ(run.print(escape), "page 2");  // selected, then Esc at the printer screen
    removeCustomer(run.store, 1, 12);
    const HandOverState& state = run.store.context.state;
    std::filesystem::resize_file(customerFileName(state, CustomerFileKind::address, 4), 0);

    EXPECT_EQ(run.print(enter + enter), "page 2") << c.order;
    std::vector<std::string> lines = printedLines(run.printed());
    ASSERT_EQ(lines.size(), 1u + 5u * 6u) << c.order;
    auto label = [&lines](std::size_t k) {
      auto first = lines.begin() + static_cast<std::ptrdiff_t>(1 + 6 * k);
      return std::vector<std::string>(first, first + 6);
    };
    EXPECT_EQ(label(c.removedLabel), blank12) << c.order;
    EXPECT_EQ(label(c.goneLabel), blank41) << c.order;
    EXPECT_EQ(label(c.leeLabel)[1], "AMY LEE           2-3   ") << c.order;
  }
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to);
  return text;
}

std::size_t occurrences(const std::string& text, std::string_view word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++count;
  return count;
}

// A second printing of one selection, after another station changed a customer's name and
// street: the labels print the address as it stands at printing, the other labels as before.
// Each order and each kind of row: in number order through the files' read-ahead, sorted one
// read a label, and a row of two or three labels made of as many customers.
TEST(PrintLabels, ACustomerChangedAfterTheSelectionPrintsAsHeStandsAtPrinting) {
  struct Case {
    std::string order, format;
  };
  for (const Case& c :
       {Case{"N", "1"}, Case{"Z", "3"}, Case{"C", "2"}, Case{"Z", "5"}, Case{"N", "3"}}) {
    const std::string name = c.order + " format " + c.format;
    PrintRun run;
    run.store.criterion(1) = c.order;
    run.store.criterion(29) = c.format;
    ASSERT_EQ(run.print(enter + enter), "page 2") << name;
    const std::string first = run.printed();
    for (std::string_view street : {"1 SMITH STREET", "98765 NORTH LAKESHORE", "1 GARCIA STREET",
                                    "1 LEE STREET", "1 NGUYEN STREET"})
      EXPECT_EQ(occurrences(first, street), 1u) << name << " " << street;

    const HandOverState& state = run.store.context.state;
    LayoutFile<CustomerAddressRecord> address;
    address.open(state, customerFileName(state, CustomerFileKind::address, 1));
    CustomerAddressRecord changed = address.read(15);
    changed.setText(A::lastName, "BROWNE");
    changed.setText(A::street, "1 BROWNE STREET");
    address.write(15, changed);

    EXPECT_EQ(run.print(enter + enter), "page 2") << name;
    EXPECT_TRUE(run.store.labels.labelsLoaded) << name;
    EXPECT_EQ(run.printed().substr(first.size()), replacedAll(first, "GARCIA", "BROWNE")) << name;
  }
}

TEST(PrintCustomerLabels, NobodySelectedShowsTheMessageAndPageOne) {
  PrintRun run;
  run.store.criterion(60) = "Y";  // nobody owes
  run.store.context.state.messagePause = 1500;
  EXPECT_EQ(run.print(), "page 1");
  EXPECT_EQ(run.row(1), screenRow("NO CUSTOMERS FOUND FOR SPECIFIED CRITERIA!"));
  EXPECT_EQ(run.store.pairs(1, 1, 1), "5");
  EXPECT_EQ(run.row(23), screenRow(""));
  EXPECT_EQ(run.store.beeps(), 1);
  EXPECT_EQ(run.store.headless.clock.paused(), std::chrono::milliseconds(1500));
  EXPECT_FALSE(run.store.labels.labelsLoaded);
  EXPECT_TRUE(run.printed().empty());
}

TEST(PrintCustomerLabels, SelectsOnlyWhenTheWorkFileIsStale) {
  PrintRun run;
  run.store.criterion(33) = "N";
  EXPECT_EQ(run.print(escape), "page 2");  // selected, then Esc at the printer screen
  EXPECT_TRUE(run.store.labels.labelsLoaded);
  EXPECT_EQ(run.store.labels.selectedCount, 5);
  // Customer 1-7 removed now: a new selection would leave it out, the loaded one prints it.
  removeCustomer(run.store, 1, 7);
  EXPECT_EQ(run.print(enter + enter), "page 2");
  std::vector<std::string> lines = printedLines(run.printed());
  ASSERT_EQ(lines.size(), 1u + 5u * 6u);
  EXPECT_EQ(lines[2], " " + std::string(14, ' ') + "1-7   ");
  EXPECT_EQ(run.store.labels.selectedCount, 5);
}

// The selection looks at the keyboard once a customer, the sort at its first progress mark.
int looksOfTheSelection(const LabelScenario& store) {
  int looks = 0;
  for (int s = 1; s <= 4; ++s) looks += store.labels.highest[static_cast<std::size_t>(s)];
  return looks;
}

TEST(PrintCustomerLabels, EscAtTheSortLeavesTheWorkFileStale) {
  PrintRun run;
  run.store.criterion(1) = "C";
  run.keys().idle(looksOfTheSelection(run.store)).type(escape);
  EXPECT_EQ(run.print(), "page 2");
  EXPECT_EQ(run.row(23).substr(0, 17), "WAIT FOR SORTING ");
  EXPECT_EQ(run.store.pairs(23, 1, 1), "5");
  EXPECT_FALSE(run.store.labels.labelsLoaded);
  EXPECT_TRUE(run.printed().empty());
  EXPECT_TRUE(run.keys().finished());
}

TEST(PrintCustomerLabels, EscWhileLoadingLeavesTheWorkFileStale) {
  PrintRun run;
  run.keys().idle(3).type(escape);
  EXPECT_EQ(run.print(), "page 2");
  EXPECT_FALSE(run.store.labels.labelsLoaded);
  EXPECT_EQ(run.row(23).substr(0, 23), "WAIT FOR LOADING 1    4");
  EXPECT_TRUE(run.printed().empty());
}

// The printer gives up after a few labels: the job is closed, the error escapes to the
// program's error screen and the run does not come back as done.
TEST(PrintCustomerLabels, APrinterThatFailsPartWayReachesTheErrorScreen) {
  LabelScenario store;
  fillStore(store);
  auto fault = static_cast<int>(platform::Failure::deviceFault);
  store.headless.printer.failAfter(200, fault);
  store.keys().type(escape + escape).typeWhenAsked(enter + enter);  // to page 2, and print
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.printed().size(), 200u);
  EXPECT_EQ(store.headless.printer.jobs(), 1);
  EXPECT_EQ(store.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_NE(store.row(3).find("DEVICE FAULT"), std::string::npos) << store.row(3);
  EXPECT_FALSE(store.context.report.printingStarted);
  // The error screen names the step the printer failed in, not the form around it.
  EXPECT_EQ(store.text(5, 1, 31),
            "         ON LINE NUMBER:  " + std::to_string(cuslabel::step::printing) + " ");
}

// A customer file that cannot be opened fails the selection step, and the loop counters tell
// where the pass had come to: store 3, before its first customer.
TEST(PrintCustomerLabels, AFileThatCannotBeOpenedShowsTheSelectionStepAndTheStore) {
  LabelScenario store;
  fillStore(store);
  store.start();
  std::filesystem::remove(store.data.file("CUSTA-3.FIL"));
  std::filesystem::create_directory(store.data.file("CUSTA-3.FIL"));  // a directory: no file
  store.keys().type(escape + escape);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_NE(store.row(3).find("/3/0 "), std::string::npos) << store.row(3);
  EXPECT_EQ(store.text(5, 1, 31),
            "         ON LINE NUMBER:  " + std::to_string(cuslabel::step::selection) + " ");
}

}  // namespace
}  // namespace qdn
