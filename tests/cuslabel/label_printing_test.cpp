// Printing the labels: golden printouts of every format and test pattern, then the run's keys
// (start prompt, hold, Esc, the pause between groups), the empty labels of a short row, a
// customer removed after the selection and a printer that fails part-way.
//
// Golden files live in tests/golden/cuslabel/<case>.print; QDN_REGENERATE_GOLDEN=1 rewrites
// them from what the run printed (read each one by eye before keeping it).
//
// Caps Lock is on from the printer screen's frame, so a plain key arrives as a capital: the
// scripts type "t" for T, "c" for C and "h" for H, and "H" for a small h.
#include "cuslabel/label_printing.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cuslabel/criteria_form.hpp"
#include "frame/control_flow.hpp"
#include "frame/program_runner.hpp"
#include "label_test_store.hpp"
#include "platform/platform_error.hpp"

namespace qdn {
namespace {

using cuslabel::FormPage;
using testing::LabelTestStore;
using testing::TestCustomer;
using A = CustomerAddressRecord;

const std::string enter = "\r";
const std::string escape = "\x1b";
const std::string holdHint = "[Esc] = Abort & Exit.       [C] = Continue Printing. \xdb";

// A screen row as the test writes it: the text blank-padded to 80 columns.
std::string screenRow(std::string text) {
  text.resize(80, ' ');
  return text;
}

std::string goldenPath(const std::string& name) {
  return std::string(QDN_SOURCE_DIR) + "/tests/golden/cuslabel/" + name + ".print";
}

bool regenerating() {
  const char* flag = std::getenv("QDN_REGENERATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

void expectGolden(const std::string& name, const std::string& printed) {
  if (regenerating()) {
    std::ofstream(goldenPath(name), std::ios::binary) << printed;
    return;
  }
  std::ifstream in(goldenPath(name), std::ios::binary);
  ASSERT_TRUE(in) << goldenPath(name) << " is missing; run with QDN_REGENERATE_GOLDEN=1";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(printed, expected.str()) << name;
}

// The printed bytes cut into lines at CR LF (a form feed stays where it stands).
std::vector<std::string> linesOf(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(printed.substr(start, end - start));
  if (start < printed.size()) lines.push_back(printed.substr(start));
  return lines;
}

// Five customers of three stores, with the longest names, streets and cities the fields hold.
void fillStore(LabelTestStore& store) {
  store.setCity(1, "SPRINGFIELD");
  store.setCity(2, "NORTH SPRINGFIELD HEIGHTS");
  store.setCity(3, "PEORIA");
  store.setCity(4, "CHAMPAIGN");
  auto& company = store.program.context.state.companyText;
  company[1] = "QUICK DISC VIDEO";
  company[2] = "100 MAIN STREET";
  company[3] = "SPRINGFIELD    ";
  company[4] = "IL";
  company[5] = "62701";
  store.add(1, 7, TestCustomer("SMITH", "JOHN", "1", "62701").with(A::firstName2, "MARY"))
      .add(1, 12, TestCustomer("WASHINGTONSS", "CHRISTOPHE", "2", "62702-1234")
                      .with(A::street, "98765 NORTH LAKESHORE DRIVE AP")
                      .with(A::state, "IN"))
      .add(1, 15, TestCustomer("GARCIA", "LUIS", "1", "62701").with(A::firstName2, "ROSA"))
      .add(2, 3, TestCustomer("LEE", "AMY", "3", "61602").with(A::firstName2, "BO"))
      .add(4, 1, TestCustomer("NGUYEN", "TAN", "4", "61820"));
}

struct PrintRun {
  PrintRun() {
    fillStore(store);
    store.start();
  }
  // The selection and the sort look at the keyboard between customers and would take the
  // keys meant for the printing: they run first, with nothing typed.
  void load() {
    ProgramContext& context = store.program.context;
    cuslabel::selectLabelCustomers(context, store.labels);
    if (store.criterion(1) != "N") {
      ASSERT_TRUE(cuslabel::sortLabelWorkFile(context, store.labels));
    }
    store.labels.labelsLoaded = true;
  }
  FormPage print(const std::string& keys) {
    if (!store.labels.labelsLoaded) load();
    store.program.keys().type(keys);
    return cuslabel::printCustomerLabels(store.program.context, store.labels);
  }
  void printUntilItWaits(const std::string& keys) {
    EXPECT_THROW(print(keys), platform::ScriptEnded);
  }
  const std::string& printed() const { return store.program.printed(); }
  std::string row(int r) const { return store.program.text(r, 1, 80); }

  LabelTestStore store;
};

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
    EXPECT_EQ(run.print(enter + "t" + enter), FormPage::second) << c.name;
    EXPECT_TRUE(run.store.program.keys().finished()) << c.name;
    const std::string& setUp = c.condensed ? condensedSetUp : normalSetUp;
    EXPECT_EQ(run.printed().substr(0, setUp.size()), setUp) << c.name;
    expectGolden(c.name, run.printed());
  }
}

TEST(PrintLabels, FormatFourPrintsAsFormatThree) {
  for (bool condensed : {true, false}) {
    PrintRun three;
    PrintRun four;
    three.store.criterion(29) = "3";
    four.store.criterion(29) = "4";
    three.store.criterion(33) = four.store.criterion(33) = condensed ? "Y" : "N";
    three.print(enter + "t" + enter);
    four.print(enter + "t" + enter);
    EXPECT_EQ(four.printed(), three.printed()) << condensed;
  }
}

// The second code set has special print and no condensed code: reset, then special print on
// with the line end.
TEST(PrintLabels, SpecialPrintEndsItsCodeWithTheLine) {
  PrintRun run;
  run.store.program.context.state.printerCodes = printerCodesOf(PrinterCodeSet::second);
  run.store.criterion(34) = "Y";
  run.print(enter + escape);
  EXPECT_EQ(run.printed(), std::string("\x12\x1bX\0\x1bX\x01\r\n", 9));
}

TEST(PrintLabels, TwoAcrossWithThreeCustomersLeavesTheLastLabelEmpty) {
  LabelTestStore store;
  store.add(1, 1, TestCustomer("ONE", "ANN", "1", "11111"))
      .add(1, 2, TestCustomer("TWO", "BOB", "1", "22222"))
      .add(1, 3, TestCustomer("THREE", "CY", "1", "33333"));
  store.start();
  store.criterion(29) = "2";
  store.criterion(33) = "N";
  cuslabel::selectLabelCustomers(store.program.context, store.labels);
  store.labels.labelsLoaded = true;
  store.program.keys().type(enter + enter);
  cuslabel::printCustomerLabels(store.program.context, store.labels);
  std::vector<std::string> lines = linesOf(store.program.printed());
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
  run.printUntilItWaits(enter + "x" + "T");
  EXPECT_EQ(run.row(15), screenRow("Press [T] to print TEST data - or -"));
  EXPECT_EQ(run.row(16), screenRow(""));
  EXPECT_EQ(run.row(17), screenRow("Press [ENTER] to print CUSTOMER LABELS...\xdb"));
  EXPECT_EQ(run.store.program.pairs(17, 41, 2), "15");
  EXPECT_EQ(run.row(24), screenRow(""));
  EXPECT_EQ(run.store.program.beeps(), 3);  // the printer screen's, x and t
  EXPECT_EQ(run.printed(), normalSetUp);

  PrintRun again;
  again.store.criterion(33) = "N";
  again.print(enter + "t" + "t" + enter);
  std::vector<std::string> lines = linesOf(again.printed());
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
    std::string keys;
    std::string printed;
  };
  const std::vector<EscCase> cases = {
      {"at the printer screen", escape, ""},
      {"at the start prompt", enter + escape, condensedSetUp},
      {"while printing: no form feed", enter + enter + escape, condensedSetUp},
      {"at the hold", enter + enter + "h" + escape, condensedSetUp},
  };
  for (const EscCase& c : cases) {
    PrintRun run;
    EXPECT_EQ(run.print(c.keys), FormPage::second) << c.name;
    EXPECT_EQ(run.printed(), c.printed) << c.name;
    EXPECT_TRUE(run.store.labels.labelsLoaded) << c.name;
    EXPECT_EQ(run.store.program.headless.printer.jobs(), c.printed.empty() ? 0 : 1) << c.name;
  }
}

TEST(PrintLabels, HHoldsAndCContinuesASmallHDoesNot) {
  PrintRun held;
  held.printUntilItWaits(enter + enter + "h" + "x");
  EXPECT_EQ(held.row(24), screenRow(holdHint));
  EXPECT_EQ(held.printed(), condensedSetUp);
  EXPECT_EQ(held.store.program.beeps(), 3);  // printer screen, the hold, x

  PrintRun resumed;
  resumed.print(enter + enter + "h" + "c");
  EXPECT_EQ(linesOf(resumed.printed()).size(), 1u + 5u * 6u);
  EXPECT_EQ(resumed.row(24), screenRow("[Esc] = Abort & Exit.      [H] = Hold Printing."));

  PrintRun small;
  small.print(enter + enter + "H");
  EXPECT_EQ(linesOf(small.printed()).size(), 1u + 5u * 6u);
  EXPECT_EQ(small.store.program.beeps(), 1);
}

// Sorted by zip code: 61602, 61820, 62701, 62701, 62702-1234. The run looks at the keyboard
// before every label, so the script leaves those looks empty and answers each hold with C.
TEST(PrintLabels, SortByZipPausesBeforeEachNewZipCode) {
  const std::vector<int> looksBeforeHold = {1, 1, 2};  // labels 2, 3 and 5 start a new zip
  auto sortedByZip = [&looksBeforeHold](PrintRun& run, std::size_t holds) {
    run.store.criterion(1) = "Z";
    run.store.criterion(32) = "Y";
    run.store.criterion(33) = "N";
    run.load();
    run.store.program.keys().type(enter + enter);
    for (std::size_t h = 0; h < holds; ++h)
      run.store.program.keys().idle(looksBeforeHold[h]).type("c");
  };
  PrintRun run;
  sortedByZip(run, 3);
  EXPECT_EQ(run.print(""), FormPage::second);
  EXPECT_TRUE(run.store.program.keys().finished());
  EXPECT_EQ(run.store.program.beeps(), 1 + 3);
  expectGolden("format1-sort-by-zip-pause", run.printed());

  // Where the holds fall: never before the first label; each answer lets the next group out.
  const std::vector<std::size_t> labelsBeforeHold = {1, 2, 4};
  for (std::size_t holds = 0; holds < labelsBeforeHold.size(); ++holds) {
    PrintRun partial;
    sortedByZip(partial, holds);
    partial.printUntilItWaits("");
    EXPECT_EQ(linesOf(partial.printed()).size(), 1 + 6 * labelsBeforeHold[holds]) << holds;
    EXPECT_EQ(partial.row(24), screenRow(holdHint));
  }
}

TEST(PrintLabels, NoPauseWhenSortedByNumber) {
  PrintRun run;
  run.store.criterion(32) = "Y";
  run.print(enter + enter);
  EXPECT_EQ(linesOf(run.printed()).size(), 1u + 5u * 6u);
  EXPECT_EQ(run.store.program.beeps(), 1);
}

// A customer removed after the selection (an empty cell now) and one whose record is gone
// past the end of a shortened file print blank fields; the work file still has their numbers.
TEST(PrintLabels, RemovedCustomersPrintBlankFields) {
  PrintRun run;
  run.store.criterion(33) = "N";
  cuslabel::selectLabelCustomers(run.store.program.context, run.store.labels);
  run.store.labels.labelsLoaded = true;
  const HandOverState& state = run.store.program.context.state;
  LayoutFile<CustomerAddressRecord> address;
  address.open(state, customerFileName(state, CustomerFileKind::address, 1));
  CustomerAddressRecord removed = address.read(12);
  removed.setText(removed.cityCode, "XX");
  address.write(12, removed);
  address.close();
  std::filesystem::resize_file(customerFileName(state, CustomerFileKind::address, 4), 0);

  run.print(enter + enter);
  std::vector<std::string> lines = linesOf(run.printed());
  ASSERT_EQ(lines.size(), 1u + 5u * 6u);
  const std::string noCity = "," + std::string(15, ' ');
  const std::vector<std::string> blank12 = {"", " " + std::string(14, ' ') + "1-12  ",
                                            std::string(30, ' '), noCity, "", ""};
  const std::vector<std::string> blank41 = {"", " " + std::string(14, ' ') + "4-1   ",
                                            std::string(30, ' '), noCity, "", ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 13), blank12);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 25, lines.begin() + 31), blank41);
  EXPECT_EQ(lines[20], "AMY LEE           2-3   ");  // store 2 between them
}

TEST(PrintCustomerLabels, NobodySelectedShowsTheMessageAndPageOne) {
  PrintRun run;
  run.store.criterion(60) = "Y";  // nobody owes
  run.store.program.context.state.messagePause = 1500;
  EXPECT_EQ(cuslabel::printCustomerLabels(run.store.program.context, run.store.labels),
            FormPage::first);
  EXPECT_EQ(run.row(1), screenRow("NO CUSTOMERS FOUND FOR SPECIFIED CRITERIA!"));
  EXPECT_EQ(run.store.program.pairs(1, 1, 1), "5");
  EXPECT_EQ(run.row(23), screenRow(""));
  EXPECT_EQ(run.store.program.beeps(), 1);
  EXPECT_EQ(run.store.program.headless.clock.paused(), std::chrono::milliseconds(1500));
  EXPECT_FALSE(run.store.labels.labelsLoaded);
  EXPECT_TRUE(run.printed().empty());
}

TEST(PrintCustomerLabels, SelectsOnlyWhenTheWorkFileIsStale) {
  PrintRun run;
  run.store.criterion(33) = "N";
  EXPECT_EQ(run.print(escape), FormPage::second);  // selected, then Esc at the printer screen
  EXPECT_TRUE(run.store.labels.labelsLoaded);
  EXPECT_EQ(run.store.labels.selectedCount, 5);
  // Customer 1-7 removed now: a new selection would leave it out, the loaded one prints it.
  const HandOverState& state = run.store.program.context.state;
  LayoutFile<CustomerAddressRecord> address;
  address.open(state, customerFileName(state, CustomerFileKind::address, 1));
  CustomerAddressRecord removed = address.read(7);
  removed.setText(removed.cityCode, "XX");
  address.write(7, removed);
  address.close();
  EXPECT_EQ(run.print(enter + enter), FormPage::second);
  std::vector<std::string> lines = linesOf(run.printed());
  ASSERT_EQ(lines.size(), 1u + 5u * 6u);
  EXPECT_EQ(lines[2], " " + std::string(14, ' ') + "1-7   ");
  EXPECT_EQ(run.store.labels.selectedCount, 5);
}

TEST(PrintCustomerLabels, EscAtTheSortLeavesTheWorkFileStale) {
  PrintRun run;
  run.store.criterion(1) = "C";
  int looks = 0;
  for (int s = 1; s <= 4; ++s) looks += run.store.labels.highest[static_cast<std::size_t>(s)];
  run.store.program.keys().idle(looks).type(escape);
  EXPECT_EQ(cuslabel::printCustomerLabels(run.store.program.context, run.store.labels),
            FormPage::second);
  EXPECT_EQ(run.row(23).substr(0, 17), "WAIT FOR SORTING ");
  EXPECT_EQ(run.store.program.pairs(23, 1, 1), "5");
  EXPECT_FALSE(run.store.labels.labelsLoaded);
  EXPECT_TRUE(run.printed().empty());
  EXPECT_TRUE(run.store.program.keys().finished());
}

TEST(PrintCustomerLabels, EscWhileLoadingLeavesTheWorkFileStale) {
  PrintRun run;
  run.store.program.keys().idle(3).type(escape);
  EXPECT_EQ(cuslabel::printCustomerLabels(run.store.program.context, run.store.labels),
            FormPage::second);
  EXPECT_FALSE(run.store.labels.labelsLoaded);
  EXPECT_EQ(run.row(23).substr(0, 23), "WAIT FOR LOADING 1    4");
  EXPECT_TRUE(run.printed().empty());
}

// The printer gives up after a few labels: the job is closed, the error escapes to the
// program's error screen and the run does not come back as done.
TEST(PrintCustomerLabels, APrinterThatFailsPartWayReachesTheErrorScreen) {
  PrintRun run;
  auto fault = static_cast<int>(platform::Failure::deviceFault);
  run.store.program.headless.printer.failAfter(200, fault);
  // Esc to page 2, Esc to print; the selection looks at the keyboard once a customer.
  int looks = 0;
  for (int s = 1; s <= 4; ++s) looks += run.store.labels.highest[static_cast<std::size_t>(s)];
  run.store.program.keys().type(escape + escape).idle(looks).type(enter + enter);
  cuslabel::LabelProgram& labels = run.store.labels;
  EXPECT_THROW(runProgram(run.store.program.context, cuslabel::labelMainMenu(labels)),
               platform::ScriptEnded);
  EXPECT_EQ(run.printed().size(), 200u);
  EXPECT_EQ(run.store.program.headless.printer.jobs(), 1);
  EXPECT_EQ(run.store.program.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_NE(run.row(3).find("DEVICE FAULT"), std::string::npos) << run.row(3);
  EXPECT_FALSE(run.store.program.context.report.printingStarted);
}

}  // namespace
}  // namespace qdn
