// Printing a listing: golden printouts of both kinds (the status classes, the widths, the pages
// with and without headings at 6 and 8 lines an inch, all 25 columns), the closing rule of a
// fresh program and of later runs, Esc while printing and during a hold, and the bad input a
// store can hold (a unit file shorter than KEYS.FIL claims, none at all, a blank count).
//
// Most tests start the program and print through printListing, as Esc runs it; the answer to
// the printer check is typed when asked. Caps Lock is on from the printer screen's frame, so
// "h" and "c" arrive as H and C.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/edit_mask.hpp"
#include "listing_scenario.hpp"

namespace qdn::listings {
namespace {

using testing::countOf;
using testing::ListingScenario;
using testing::TestUnit;
using testing::matchesListingPrint;
using testing::printedLines;
using F = InventoryFields;

const std::string enter = "\r";
std::string enters(int n) { return std::string(static_cast<std::size_t>(n), '\r'); }
const std::string escape = "\x1b";
const std::string formFeed = "\x0c";
// The standard code set: reset is condensed off and 6 lines an inch.
const std::string reset = "\x12\x1b\x32";

// The unit lines of a printout: a unit number through "####", then the end of the line or a
// column, which starts with a blank (the header's date line starts "   06-").
std::vector<std::string> unitLines(const std::string& printed) {
  std::vector<std::string> units;
  for (std::string line : printedLines(printed)) {
    line.erase(0, line.find_first_not_of(formFeed) == std::string::npos
                      ? line.size()
                      : line.find_first_not_of(formFeed));
    bool number = line.size() >= 4 && line[3] >= '0' && line[3] <= '9' &&
                  line.substr(0, 4).find_first_not_of(" 0123456789") == std::string::npos;
    if (number && (line.size() == 4 || line[4] == ' ')) units.push_back(line);
  }
  return units;
}

// Every status a unit can carry, an empty cell among them.
void fillStatuses(ListingScenario& s) {
  s.add(1, s.unit("IN THE STORE", "I"))
      .add(2, s.unit("RENTED OUT", "O"))
      .add(3, s.unit("SOLD", "S"))
      .add(4, s.unit("DAMAGED", "D"))
      .add(5, s.unit("AT STORE 4", "4"))
      .add(6, s.unit("AT STORE 9", "9"))
      .add(7, s.unit("NO STATUS", " "))
      .add(8, s.unit("STATUS X", "X"))
      .add(9, s.unit("STATUS 0", "0"))
      .add(10, s.unit("HIGH BYTE", "\xb2"))
      .add(11, s.unit("CONTROL BYTE", "\x01"))
      .add(13, s.unit("IN AGAIN", "I"));
  // Record 12 stays blank; an empty cell with a status of its own is never listed.
  TestUnit empty = s.unit("REMOVED UNIT", "I");
  empty.with(s.kind() == InventoryKind::players ? F::playerType : F::purchaseLocation, "XX");
  s.add(14, empty);
}

// A fully written unit: every field the columns show.
TestUnit fullUnit(const ListingScenario& s, int r) {
  TestUnit unit = s.unit("VCR MODEL " + std::to_string(r), r % 3 == 0 ? "O" : "I");
  if (s.kind() == InventoryKind::players) {
    unit.with(F::serialNumber, "SN" + std::to_string(1000 + r)).with(F::playerType, "1");
  } else {
    unit.with(F::notes, "WITH CARRY CASE").with(F::flatRentalPrice, "4.5");
  }
  unit.with(F::rentalPriceCode, "A")
      .with(F::purchaseLocation, "5")
      .with(F::purchaseDate, "01-02-1990")
      .with(F::purchasePrice, "189.99")
      .with(F::retailPrice, r % 2 == 0 ? "0" : "249.95")
      .with(F::depreciationMethod, "2")
      .with(F::salePrice, "149")
      .with(F::lowerLimitPrice, "99.5")
      .with(F::comments, "CLEANED MONTHLY")
      .with(F::repair[1].part1, "NEW HEADS FITTED BY THE SHOP")
      .with(F::repair[1].part2, "03-15-1990")
      .with(F::repair[1].part3, "$60")
      .with(F::lastRentDate, "06-10-1990")
      .with(F::timesRented[1], "12")
      .with(F::timesRented[2], "7")
      .with(F::timesRented[3], "")
      .with(F::dollarsGenerated[1], "36")
      .with(F::dollarsGenerated[2], "0")
      .with(F::dollarsGenerated[3], "1234.5");
  return unit;
}

struct PrintRun {
  explicit PrintRun(const ListingKind& kind) : scenario(kind) {}
  std::string print(std::initializer_list<int> columns) {
    scenario.start();
    scenario.select(columns);
    scenario.keys().typeWhenAsked(enter);
    return scenario.print();
  }
  ListingScenario scenario;
};

// With the defaults and column 1, I and O are listed, S, D and the store digits are not, and
// any other status (blank, a letter, 0, a high or control byte) is listed; the empty cell and
// the blank record 12 as well: a blank record is no empty cell. Unit numbers are the kind's.
TEST(PrintListing, TheDefaultsWithColumnOne) {
  for (const ListingKind* kind : listingKinds) {
    PrintRun run(*kind);
    fillStatuses(run.scenario);
    EXPECT_EQ(run.print({1}), "done");
    const std::string& printed = run.scenario.printed();
    EXPECT_EQ(printed.substr(0, reset.size() + 2), reset + "\r\n");
    std::string name = kind == &misclistKind ? "misclist-defaults" : "plyrlist-defaults";
    EXPECT_TRUE(matchesListingPrint(name, printed));
    std::vector<std::string> units = unitLines(printed);
    std::vector<std::string> numbers;
    for (const std::string& line : units) numbers.push_back(line.substr(0, 4));
    int o = kind->offset;
    auto n = [o](int r) { return formatMask("####", r + o); };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(numbers, (Lines{n(1), n(2), n(7), n(8), n(9), n(10), n(11),
                                                 n(12), n(13)}));
    EXPECT_EQ(run.scenario.headless.printer.jobs(), 1);
  }
}

// Columns 1, 10 and 17 make every unit line 4 + 38 characters, headings included.
TEST(PrintListing, ColumnsOneTenAndSeventeenMakeFortyTwo) {
  for (const ListingKind* kind : listingKinds) {
    PrintRun run(*kind);
    for (int r = 1; r <= 5; ++r) run.scenario.add(r, fullUnit(run.scenario, r));
    EXPECT_EQ(run.print({1, 10, 17}), "done");
    std::vector<std::string> lines = printedLines(run.scenario.printed());
    std::vector<std::string> units = unitLines(run.scenario.printed());
    ASSERT_EQ(units.size(), 5u);
    for (const std::string& line : units) EXPECT_EQ(line.size(), 42u) << line;
    // Even units have no retail price: 9 blanks in column 10.
    EXPECT_EQ(units[1].substr(26, 9), std::string(9, ' '));
    EXPECT_EQ(units[0].substr(26, 9), "   249.95");
    EXPECT_EQ(units[0].substr(35), "    164");  // 01-02-1990 to 06-15-1990
    auto heading = std::find(lines.begin(), lines.end(), "ITEM" + std::string(22, ' ') +
                                                             "   RETAIL  SINCE");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(heading[1], "  NO  DESCRIPTION             PRICE  PURCH");
    EXPECT_EQ(heading[2], "----  --------------------  -------  -----");
  }
}

struct PagingCase {
  std::string golden;
  const ListingKind* kind;
  int units;
  bool headings;
  std::string linesPerInch;
  bool condensed;
  int perPage;
};

// 45 or 53 unit lines a page at 6 lines an inch, 67 at 8; the page before the last ends in
// "Continued on next page..." and a form feed with headings, in a form feed alone without them,
// and nothing comes before page 1 but the set-up line.
TEST(PrintListing, Pages) {
  const PagingCase cases[] = {
      {"misclist-46-headings", &misclistKind, 46, true, "6", false, 45},
      {"plyrlist-54-no-headings", &plyrlistKind, 54, false, "6", false, 53},
      {"plyrlist-68-lpi8-condensed", &plyrlistKind, 68, true, "8", true, 67},
  };
  for (const PagingCase& c : cases) {
    PrintRun run(*c.kind);
    run.scenario.addMany(c.units, [](int) { return "I"; });
    run.scenario.start();
    run.scenario.select({1, 4});
    run.scenario.criterion(criterion::headings) = c.headings ? "Y" : "N";
    run.scenario.criterion(criterion::linesPerInch) = c.linesPerInch;
    run.scenario.criterion(criterion::condensedPrint) = c.condensed ? "Y" : "N";
    run.scenario.keys().typeWhenAsked(enter);
    EXPECT_EQ(run.scenario.print(), "done") << c.golden;
    const std::string& printed = run.scenario.printed();
    EXPECT_TRUE(matchesListingPrint(c.golden, printed));
    // The page break falls after the page's last unit line.
    std::vector<std::string> lines = printedLines(printed);
    int unitsBefore = 0;
    bool brokeAtTheRightLine = false;
    for (const std::string& line : lines) {
      if (line.find(formFeed) != std::string::npos) {
        brokeAtTheRightLine = unitsBefore == c.perPage;
        break;
      }
      if (unitLines(line + "\r\n").size() == 1) ++unitsBefore;
    }
    EXPECT_TRUE(brokeAtTheRightLine) << c.golden << ": " << unitsBefore;
    EXPECT_EQ(countOf(printed, formFeed), 2u) << c.golden;  // page 2 and the close
    EXPECT_EQ(countOf(printed, "Continued on next page..."), c.headings ? 1u : 0u) << c.golden;
    EXPECT_EQ(countOf(printed, "Page Number:"), c.headings ? 2u : 0u) << c.golden;
    std::string rule((c.condensed ? 131 : 79), '=');
    if (c.headings) {
      EXPECT_NE(printed.find("\r\n" + rule + "\r\n"), std::string::npos) << c.golden;
    }
  }
}

// All 25 columns: 378 characters a player line and 370 a misc. item line, broken by the
// printer after the 230th.
TEST(PrintListing, AllColumns) {
  for (const ListingKind* kind : listingKinds) {
    PrintRun run(*kind);
    for (int r = 1; r <= 3; ++r) run.scenario.add(r, fullUnit(run.scenario, r));
    run.scenario.start();
    run.scenario.listing.selected.fill("Y");
    run.scenario.criterion(criterion::condensedPrint) = "Y";
    run.scenario.criterion(criterion::linesPerInch) = "8";
    run.scenario.keys().typeWhenAsked(enter);
    EXPECT_EQ(run.scenario.print(), "done");
    std::string name = kind == &misclistKind ? "misclist-all-columns" : "plyrlist-all-columns";
    EXPECT_TRUE(matchesListingPrint(name, run.scenario.printed()));
    std::size_t width = kind == &misclistKind ? 370 : 378;
    // Each heading and unit line goes on past the 230th character on a line of its own.
    std::vector<std::string> lines = printedLines(run.scenario.printed());
    for (const std::string& line : lines) EXPECT_LE(line.size(), 230u);
    std::size_t firstHeading = 1 + 5;  // after the set-up line and the header
    for (std::size_t u = 0; u < 6; ++u) {
      EXPECT_EQ(lines[firstHeading + 2 * u].size(), 230u) << u;
      EXPECT_EQ(lines[firstHeading + 2 * u + 1].size(), width - 230) << u;
    }
    EXPECT_EQ(totalColumnWidth(run.scenario.listing) + 4, static_cast<int>(width));
    // Then the closing rule, an empty line, "End of Report." and the form feed.
    ASSERT_EQ(lines.size(), firstHeading + 12u + 4u);
    EXPECT_EQ(lines[firstHeading + 12], std::string(131, '='));
    EXPECT_EQ(lines.back(), formFeed);
  }
}

// In a fresh program no header has been printed: a first number above the last prints the
// closing lines under an empty rule. A run with headings then sets the rule's width, which a
// later run without headings keeps.
TEST(PrintListing, TheClosingRuleFollowsTheLastHeader) {
  ListingScenario scenario(plyrlistKind);
  scenario.addMany(6, [](int) { return "I"; });
  scenario.start();
  scenario.select({5});
  scenario.criterion(criterion::firstUnit) = "5";
  scenario.criterion(criterion::lastUnit) = "3";
  scenario.keys().typeWhenAsked(enter);
  EXPECT_EQ(scenario.print(), "done");
  EXPECT_EQ(scenario.printed(), reset + "\r\n\r\n\r\nEnd of Report.\r\n" + formFeed);

  scenario.headless.printer.clear();
  scenario.criterion(criterion::firstUnit) = "1";
  scenario.criterion(criterion::lastUnit) = "6";
  scenario.keys().typeWhenAsked(enter);
  EXPECT_EQ(scenario.print(), "done");
  EXPECT_EQ(scenario.context.report.headerRuleWidth, 79);
  scenario.headless.printer.clear();
  scenario.criterion(criterion::headings) = "N";
  scenario.criterion(criterion::condensedPrint) = "Y";
  scenario.keys().typeWhenAsked(enter);
  EXPECT_EQ(scenario.print(), "done");
  const std::string& printed = scenario.printed();
  EXPECT_EQ(printed.substr(0, reset.size() + 3), reset + "\x0f\r\n");
  std::string closing = std::string(79, '=') + "\r\n\r\nEnd of Report.\r\n" + formFeed;
  ASSERT_GE(printed.size(), closing.size());
  EXPECT_EQ(printed.substr(printed.size() - closing.size()), closing);
  EXPECT_EQ(unitLines(printed).size(), 6u);
}

// The set-up line: reset, condensed, 8 lines an inch, special print, one line end; the second
// code set has special print.
TEST(PrintListing, SetUpCodes) {
  struct Case {
    std::string condensed, linesPerInch, special;
    PrinterCodeSet codes;
    std::string setUp;
  };
  const Case cases[] = {
      {"N", "6", "N", PrinterCodeSet::standard, reset + "\r\n"},
      {"Y", "8", "N", PrinterCodeSet::standard, reset + "\x0f\x1b\x30\r\n"},
      {"N", "6", "Y", PrinterCodeSet::standard, reset + "\r\n"},  // no special code in this set
      {"N", "6", "Y", PrinterCodeSet::second, std::string("\x12\x1bX\x00\x1bX\x01\r\n", 9)},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(misclistKind);
    scenario.context.state.printerCodes = printerCodesOf(c.codes);
    scenario.addMany(1, [](int) { return "I"; });
    scenario.start();
    scenario.select({5});
    scenario.criterion(criterion::condensedPrint) = c.condensed;
    scenario.criterion(criterion::linesPerInch) = c.linesPerInch;
    scenario.criterion(criterion::specialPrint) = c.special;
    scenario.keys().typeWhenAsked(enter);
    EXPECT_EQ(scenario.print(), "done");
    EXPECT_EQ(scenario.printed().substr(0, c.setUp.size()), c.setUp);
    EXPECT_EQ(scenario.context.report.wideReport, c.condensed == "Y" ? 1 : 0);
  }
}

// Esc at the printer check sends nothing; Esc while printing ends with a form feed, Esc during
// a hold without one; every way comes back to page 1 in full with the criteria of the run.
TEST(PrintListing, EscAtTheCheckWhilePrintingAndDuringAHold) {
  struct Case {
    std::string name;
    std::string whenAsked;
    bool formFeedLast;
  };
  const Case cases[] = {
      {"at the check", escape, false},
      {"while printing", escape, true},
      {"during a hold", "h" + escape, false},
  };
  for (const Case& c : cases) {
    ListingScenario scenario(plyrlistKind);
    scenario.addMany(100, [](int) { return "I"; });
    // Headings off, then column 5 and Esc from page 2.
    scenario.keys().type(enters(7) + "n\r").press(platform::Key::function(3));
    scenario.keys().type("\r\r\r\r" "y\r" + escape);
    // The keys of the print are typed plainly, after a while: the looks between units see them.
    if (c.name == "at the check") {
      scenario.keys().typeWhenAsked(escape);
    } else {
      scenario.keys().typeWhenAsked(enter).idle(20).type(c.whenAsked);
    }
    EXPECT_EQ(scenario.run(), "waiting") << c.name;
    EXPECT_EQ(scenario.page(), 1) << c.name;
    EXPECT_EQ(scenario.text(1, 7, 33), "  PRINT PLAYER LISTINGS ROUTINE  ") << c.name;
    EXPECT_EQ(scenario.text(14, 43, 2), " N") << c.name;
    const std::string& printed = scenario.printed();
    if (c.name == "at the check") {
      EXPECT_TRUE(printed.empty()) << c.name;
      continue;
    }
    ASSERT_FALSE(printed.empty()) << c.name;
    EXPECT_GT(unitLines(printed).size(), 0u) << c.name;
    EXPECT_LT(unitLines(printed).size(), 100u) << c.name;
    EXPECT_EQ(printed.find("End of Report."), std::string::npos) << c.name;
    EXPECT_EQ(printed.back() == '\x0c', c.formFeedLast) << c.name;
    EXPECT_EQ(scenario.headless.printer.jobs(), 1) << c.name;
  }
}

// The hold: C continues and the listing is printed whole.
TEST(PrintListing, AHoldContinuesWithC) {
  ListingScenario scenario(misclistKind);
  scenario.addMany(30, [](int) { return "I"; });
  scenario.start();
  scenario.select({1});
  scenario.keys().typeWhenAsked(enter + "h" + "c");
  EXPECT_EQ(scenario.print(), "done");
  EXPECT_EQ(unitLines(scenario.printed()).size(), 30u);
  EXPECT_NE(scenario.printed().find("End of Report."), std::string::npos);
}

// The lines go to the printer a page at a time, yet a key finds every line before it printed: a
// hold in the middle of a page changes no byte, and Esc there ends the lines printed so far
// with the form feed.
TEST(PrintListing, KeysBetweenUnitsFindTheLinesBeforeThemPrinted) {
  auto printedWith = [](const std::string& keys) {
    ListingScenario scenario(misclistKind);
    scenario.addMany(100, [](int) { return "I"; });
    scenario.start();
    scenario.select({1, 10});
    scenario.keys().typeWhenAsked(enter).idle(60).type(keys);
    scenario.print();
    return scenario.printed();
  };
  const std::string straight = printedWith("");
  ASSERT_EQ(unitLines(straight).size(), 100u);
  EXPECT_EQ(printedWith("hc"), straight);
  const std::string abandoned = printedWith(escape);
  ASSERT_GT(abandoned.size(), 1u);
  const std::string lines = abandoned.substr(0, abandoned.size() - 1);
  EXPECT_EQ(abandoned.back(), '\x0c');
  EXPECT_EQ(straight.substr(0, lines.size()), lines);
  EXPECT_EQ(lines.substr(lines.size() - 2), "\r\n");
  EXPECT_GT(unitLines(lines).size(), 45u);  // into the second page
  EXPECT_LT(unitLines(lines).size(), 100u);
}

// KEYS.FIL may claim more units than the file holds, or the file may be missing: only the units
// the file holds are listed, and the file is left as it was (a missing one is created empty).
TEST(PrintListing, OnlyTheUnitsTheFileHolds) {
  struct Case {
    std::string name;
    int units;
    std::string highest;
    bool file = true;
    std::size_t listed = 0;
  };
  const Case cases[] = {
      {"ten claimed, four held", 4, "10", true, 4},
      {"1E30 claimed", 3, "1E30", true, 3},
      {"letters", 3, "AB", true, 0},
      {"negative", 3, "-7", true, 0},
      {"blank", 3, "", true, 0},
      {"no file", 0, "25", false, 0},
  };
  for (const ListingKind* kind : listingKinds) {
    for (const Case& c : cases) {
      ListingScenario scenario(*kind);
      scenario.addMany(c.units, [](int) { return " "; });
      scenario.highestRecordText(c.highest);
      if (!c.file) scenario.withoutUnitFile();
      scenario.start();
      scenario.select({1});
      scenario.keys().typeWhenAsked(enter);
      EXPECT_EQ(scenario.print(), "done") << c.name;
      EXPECT_EQ(unitLines(scenario.printed()).size(), c.listed) << c.name;
      EXPECT_NE(scenario.printed().find("End of Report."), std::string::npos) << c.name;
      std::size_t length = static_cast<std::size_t>(c.units * recordLength(kind->inventory));
      EXPECT_EQ(std::filesystem::file_size(scenario.data.file(scenario.unitFileName())), length)
          << c.name;
    }
  }
}

// A unit the file holds only in part (a write cut off) is no unit: the listing stops before it
// and leaves the file as it is.
TEST(PrintListing, AUnitTheFileHoldsOnlyInPartIsNotListed) {
  for (const ListingKind* kind : listingKinds) {
    ListingScenario scenario(*kind);
    scenario.addMany(4, [](int) { return " "; });
    scenario.highestRecordText("10");
    scenario.start();
    const std::string path = scenario.data.file(scenario.unitFileName());
    const auto length = static_cast<std::uintmax_t>(recordLength(kind->inventory));
    std::filesystem::resize_file(path, 3 * length + length / 2);
    scenario.select({1});
    scenario.keys().typeWhenAsked(enter);
    EXPECT_EQ(scenario.print(), "done");
    EXPECT_EQ(unitLines(scenario.printed()).size(), 3u) << kind->reportName;
    EXPECT_EQ(scenario.printed().find("UNIT 4"), std::string::npos) << kind->reportName;
    EXPECT_EQ(std::filesystem::file_size(path), 3 * length + length / 2);
  }
}

// Each run reads the file afresh: a unit another station adds between two runs is listed.
TEST(PrintListing, EachRunReadsTheFileAfresh) {
  ListingScenario scenario(plyrlistKind);
  scenario.addMany(3, [](int) { return "I"; });
  scenario.start();
  scenario.select({1});
  scenario.keys().typeWhenAsked(enter);
  EXPECT_EQ(scenario.print(), "done");
  EXPECT_EQ(unitLines(scenario.printed()).size(), 3u);
  TestUnit added = scenario.unit("ADDED LATER", "O");
  platform::RecordFile file;
  openShared(scenario.context.state, file, scenario.data.file("PLAYERS.FIL"), 312);
  file.write(2, added.record.bytes());
  file.close();
  scenario.headless.printer.clear();
  scenario.keys().typeWhenAsked(enter);
  EXPECT_EQ(scenario.print(), "done");
  std::vector<std::string> units = unitLines(scenario.printed());
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[1], "   2  ADDED LATER         ");
}

}  // namespace
}  // namespace qdn::listings
