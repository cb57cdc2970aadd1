#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "frame/report_pages.hpp"
#include "frame/screen_frame.hpp"
#include "platform/scripted_keyboard.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

const std::string escape = "\x1b";

// Without an argument this is an empty line, not an empty string: the expected texts use it for
// the blank lines of a page.
std::string line(const std::string& text = {}) { return text + "\r\n"; }
std::string rule(int width) { return std::string(static_cast<std::size_t>(width), '='); }

const std::string store = "THE VIDEO STORE";

// The page header as the printer gets it, on the headless platform's date.
std::string pageHeader(int width, int page, const std::string& title, const std::string& subtitle) {
  std::string date = "   06-15-1990";
  date.resize(static_cast<std::size_t>(width - 17), ' ');
  std::string header = line(rule(width)) + line(centreText(store, width)) +
                       line(date + "Page Number: " + std::to_string(page)) +
                       line(centreText(title, width));
  if (!subtitle.empty()) header += line(centreText(subtitle, width));
  return header + line(rule(width));
}

// Lines "<what> first" to "<what> last", as the printer gets them.
std::string numbered(const std::string& what, int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += line(what + " " + std::to_string(i));
  return text;
}

// A report program at its printing pass, with the store name the header shows.
struct Report {
  // No checkPrinter is run here: row 24 stays without a hint and no key has to be spent before the
  // report starts.
  explicit Report(ProgramId id) : program(id) {
    program.context.state.companyText[1] = store;
    program.context.report.reportDestination = "P";
    program.context.keyboard().setCapsLock(false);  // keys arrive as typed
  }
  ProgramContext& context() { return program.context; }
  const std::string& printed() const { return program.printed(); }

  testing::HeadlessProgram program;
};

// The ranked lists of the statistics.

const std::string rankedTitle = "Top 46 Customers by DOLLARS SPENT";
const std::vector<std::string> rankedHeadings = {
    "Rank     No.  Last Name    First    M Rents  P Rents  Dollars  Mov/Mon  Plr/Mon",
    "----  ------  --------------------  -------  -------  -------  -------  -------",
};

// Nine lines in all: six of header with the subtitle, a blank one and two of headings. With 45
// ranks and the four lines of the continuation, a full page is 9 + 45 + 4 = 58 lines before its
// form feed.
std::string rankedTop(int page) {
  return pageHeader(79, page, rankedTitle, "Period A") + line() + line(rankedHeadings[0]) +
         line(rankedHeadings[1]);
}
std::string ranks(int first, int last) { return numbered("Rank", first, last); }
const std::string rankedContinued =
    line() + line(rule(79)) + line() + line("Continued on the next page...") + "\f";
// Differs from the continuation just in its message; both end in a form feed, so the printer is
// left at the top of a sheet.
const std::string rankedClosing = line() + line(rule(79)) + line() + line("End of Report.") + "\f";

struct RankedList : Report {
  RankedList() : Report(ProgramId::cusstats) {
    context().report.reportTitle = rankedTitle;
    context().report.reportSubtitle = "Period A";
    // Has to be set, because the ranked lists count on from the number they find here, where the
    // listings start their own count.
    context().report.pageNumber = 1;
  }
  // Each call makes its own output and writer, so a second call on the same object sees from the
  // first just what the program keeps, such as the page number.
  void print(int entries) {
    PrinterOutput printer(context());
    PageWriter pages(context(), printer, rankedListPages, rankedHeadings);
    for (int i = 1; i <= entries; ++i) {
      pages.pollKeys();
      pages.line("Rank " + std::to_string(i));
    }
    // With no entries this is the only call that prints, and it gives the closing block without a
    // page top: a top comes with the first line of a page.
    pages.close();
  }
};

// The page number moves on when a page fills, not when the next header is printed. After 45
// entries it is 2 although no page 2 header exists; after 90 it is 3.
TEST(RankedListPages, FortyFiveLinesAPageAndTheClosingBlockAfterThem) {
  struct Case {
    int entries;
    std::string expected;
    int pageNumberAfter;
  };
  const std::vector<Case> cases = {
      {0, rankedClosing, 1},
      {1, rankedTop(1) + ranks(1, 1) + rankedClosing, 1},
      {44, rankedTop(1) + ranks(1, 44) + rankedClosing, 1},
      // A full page ends at once: the closing block stands alone on page 2, without a header.
      {45, rankedTop(1) + ranks(1, 45) + rankedContinued + rankedClosing, 2},
      {46,
       rankedTop(1) + ranks(1, 45) + rankedContinued + rankedTop(2) + ranks(46, 46) + rankedClosing,
       2},
      {90,
       rankedTop(1) + ranks(1, 45) + rankedContinued + rankedTop(2) + ranks(46, 90) +
           rankedContinued + rankedClosing,
       3},
  };
  for (const Case& c : cases) {
    RankedList list;
    list.print(c.entries);
    EXPECT_EQ(list.printed(), c.expected) << c.entries << " entries";
    EXPECT_EQ(list.context().report.pageNumber, c.pageNumberAfter) << c.entries << " entries";
  }
}

TEST(RankedListPages, TheBottomListGoesOnWithThePageNumberOfTheTop) {
  RankedList list;
  list.print(45);
  // Drops the printed bytes but not the page number, which the 45 entries have moved to 2. The
  // second list therefore begins with a page 2 header.
  list.program.headless.printer.clear();
  list.print(2);
  EXPECT_EQ(list.printed(), rankedTop(2) + ranks(1, 2) + rankedClosing);
  EXPECT_EQ(list.context().report.pageNumber, 2);
}

// The inventory listings.

const std::string listingTitle = "MISC. RENTAL ITEMS LISTING";
const std::vector<std::string> listingHeadings = {
    "ITEM                      ",
    "  NO  DESCRIPTION         ",
    "----  --------------------",
};

// Eight lines: a header of five, having no subtitle, then three of headings straight after it. The
// ranked lists have a blank line in between.
std::string listingTop(int page, int width) {
  std::string top = pageHeader(width, page, listingTitle, "");
  for (const std::string& heading : listingHeadings) top += line(heading);
  return top;
}
std::string units(int first, int last) { return numbered("Unit", first, last); }
// Takes the width, since the rule follows the header's, and has no blank line before the rule,
// unlike the ranked lists.
std::string listingContinued(int width) {
  return line(rule(width)) + line() + line("Continued on next page...") + "\f";
}
std::string listingClosing(int width) {
  return line(rule(width)) + line() + line("End of Report.") + "\f";
}

struct Listing : Report {
  explicit Listing(ProgramId id = ProgramId::misclist) : Report(id) {
    context().report.reportTitle = listingTitle;
    context().report.pageNumber = 7;  // left from another report: the listing counts its own
    program.headless.printer.setLineWidth(230);  // as the listings' set-up leaves it
  }
  void print(int linesPerInch, bool headings, int unitCount) {
    PrinterOutput printer(context());
    // Without headings an empty list is passed, in step with the flag given to listingPages.
    PageWriter pages(context(), printer, listingPages(linesPerInch, headings),
                     headings ? listingHeadings : std::vector<std::string>{});
    for (int i = 1; i <= unitCount; ++i) {
      pages.pollKeys();
      pages.line("Unit " + std::to_string(i));
    }
    pages.close();
  }
};

// A page holds 53 lines at 6 per inch and 75 at 8. The eight lines of a page top count towards
// that, so with headings 53 - 8 = 45 units fit, or 75 - 8 = 67. A listing breaks just before the
// line that no longer fits, so the cases sit on both sides of those limits. With headings, 54
// units leave 54 - 45 = 9 on page 2, past the 53 that would count without them.
TEST(ListingPages, PageLengthAndHeadingsDecideWhereAPageEnds) {
  struct Case {
    int linesPerInch;
    bool headings;
    int wideReport;
    int units;
    std::string expected;
  };
  const std::string ff = "\f";
  const std::vector<Case> cases = {
      // Without headings: no form feed before the first page, one before every later one; and
      // with no header printed in the program's run, the closing rule is empty.
      {6, false, 0, 0, listingClosing(0)},
      {6, false, 0, 53, units(1, 53) + listingClosing(0)},
      {6, false, 0, 54, units(1, 53) + ff + units(54, 54) + listingClosing(0)},
      {8, false, 0, 54, units(1, 54) + listingClosing(0)},
      {8, false, 0, 75, units(1, 75) + listingClosing(0)},
      {8, false, 0, 76, units(1, 75) + ff + units(76, 76) + listingClosing(0)},
      {6, false, 0, 107,
       units(1, 53) + ff + units(54, 106) + ff + units(107, 107) + listingClosing(0)},
      // With headings a full last page ends with the closing block, not a continuation.
      {6, true, 0, 0, listingClosing(0)},
      {6, true, 0, 45, listingTop(1, 79) + units(1, 45) + listingClosing(79)},
      {6, true, 0, 46,
       listingTop(1, 79) + units(1, 45) + listingContinued(79) + listingTop(2, 79) + units(46, 46) +
           listingClosing(79)},
      {6, true, 0, 53,
       listingTop(1, 79) + units(1, 45) + listingContinued(79) + listingTop(2, 79) + units(46, 53) +
           listingClosing(79)},
      {6, true, 0, 54,
       listingTop(1, 79) + units(1, 45) + listingContinued(79) + listingTop(2, 79) + units(46, 54) +
           listingClosing(79)},
      {8, true, 0, 54, listingTop(1, 79) + units(1, 54) + listingClosing(79)},
      {8, true, 0, 67, listingTop(1, 79) + units(1, 67) + listingClosing(79)},
      {8, true, 0, 68,
       listingTop(1, 79) + units(1, 67) + listingContinued(79) + listingTop(2, 79) + units(68, 68) +
           listingClosing(79)},
      // Condensed print: the rules are as wide as the header's.
      {6, true, 1, 46,
       listingTop(1, 131) + units(1, 45) + listingContinued(131) + listingTop(2, 131) +
           units(46, 46) + listingClosing(131)},
  };
  for (const Case& c : cases) {
    // A new program for each case matters: the width of the last header is kept for the whole run,
    // so a shared one would give the cases without headings a rule of 79 or 131.
    Listing listing;
    listing.context().report.wideReport = c.wideReport;
    listing.print(c.linesPerInch, c.headings, c.units);
    EXPECT_EQ(listing.printed(), c.expected)
        << c.units << " units at " << c.linesPerInch << (c.headings ? " with" : " without")
        << " headings, wideReport " << c.wideReport;
  }
}

TEST(ListingPages, PageNumberIsThePagesBegun) {
  Listing listing;
  // 45 + 45 + 1 units make three pages. The 7 left by the set-up is replaced, not counted on from.
  listing.print(6, true, 91);
  EXPECT_EQ(listing.context().report.pageNumber, 3);
  EXPECT_NE(listing.printed().find("Page Number: 3\r\n"), std::string::npos);

  Listing plain;
  // 60 units without headings go over onto a second page, yet the 7 stays.
  plain.print(6, false, 60);
  EXPECT_EQ(plain.context().report.pageNumber, 7);  // no header, so no page number is set
}

// The first listing prints a 131-column header. Those without headings then close with 131
// whatever wideReport says, until a narrow header sets the width back to 79. Each print call has
// its own PageWriter, so the width can't be held there.
TEST(ListingPages, TheClosingRuleIsAsWideAsTheLastHeaderOfTheProgramsRun) {
  Listing listing;
  listing.context().report.wideReport = 1;
  listing.print(6, true, 1);
  // The next listings print no header: their rules keep the width of the last one printed.
  for (int wideReport : {0, 1}) {
    listing.program.headless.printer.clear();
    listing.context().report.wideReport = wideReport;
    listing.print(6, false, 54);
    EXPECT_EQ(listing.printed(), units(1, 53) + "\f" + units(54, 54) + listingClosing(131))
        << wideReport;
  }
  listing.program.headless.printer.clear();
  listing.context().report.wideReport = 0;
  listing.print(8, true, 1);
  EXPECT_EQ(listing.printed(), listingTop(1, 79) + units(1, 1) + listingClosing(79));
}

// Keys between lines, as each program answers them.

TEST(PageWriterKeys, EscAndHBetweenLinesAsTheProgramSays) {
  struct Case {
    const char* name;
    ProgramId id;
    std::string keys;
    bool abandoned;
    std::string sent;
  };
  const std::string rankedWhole = rankedTop(1) + ranks(1, 3) + rankedClosing;
  const std::string listingWhole = listingTop(1, 79) + units(1, 3) + listingClosing(79);
  const std::vector<Case> cases = {
      {"statistics: Esc ejects no page", ProgramId::cusstats, "XY" + escape, true,
       rankedTop(1) + ranks(1, 2)},
      {"listing: Esc ejects the page", ProgramId::misclist, "XY" + escape, true,
       listingTop(1, 79) + units(1, 2) + "\f"},
      // Keys are polled before the page top: nothing is printed yet.
      {"listing: Esc before the first line", ProgramId::plyrlist, escape, true, "\f"},
      {"statistics: hold and continue", ProgramId::cusstats, "XHQC", false, rankedWhole},
      {"listing: hold and continue", ProgramId::misclist, "HC", false, listingWhole},
      {"listing: Esc during a hold ejects nothing", ProgramId::misclist, "XH" + escape, true,
       listingTop(1, 79) + units(1, 1)},
      {"a small h does not hold", ProgramId::misclist, "h", false, listingWhole},
  };
  for (const Case& c : cases) {
    RankedList list;
    Listing listing(c.id);
    bool ranked = c.id == ProgramId::cusstats;
    // The cast gives both arms of the choice the type Report&; RankedList and Listing have no
    // other common type. Both are built, but only the chosen one gets keys and prints.
    Report& report = ranked ? static_cast<Report&>(list) : listing;
    report.program.keys().type(c.keys);
    auto print = [&] { ranked ? list.print(3) : listing.print(6, true, 3); };
    if (c.abandoned) {
      EXPECT_THROW(print(), ReportAbandoned) << c.name;
    } else {
      print();
    }
    EXPECT_EQ(report.printed(), c.sent) << c.name;
    // Each script has to be used to its last key. One left over would mean that a poll was missed
    // or that a hold ended too early.
    EXPECT_TRUE(report.program.keys().finished()) << c.name;
  }
}

// Gathered lines reach the printer at a form feed, at flush, and before a key is acted on, so
// the printer gets the bytes it would get line by line, in the same order.
TEST(GatheredPrinterOutput, SendsAtAFormFeedAFlushAndBeforeAKeyIsActedOn) {
  // misclist, because its Esc ejects the page. That form feed shows whether the gathered line went
  // out before it.
  Report report(ProgramId::misclist);
  GatheredPrinterOutput printer(report.context());
  printer.line("A");
  printer.pollKeys();
  // The gathered line stays back after this poll because no key was waiting. Sending at each poll
  // would make the gathering pointless, as callers poll before almost each line.
  EXPECT_EQ(report.printed(), "") << "no key waits for the line";
  printer.formFeed();
  EXPECT_EQ(report.printed(), "A\r\n\f");
  printer.line("B");
  printer.flush();
  EXPECT_EQ(report.printed(), "A\r\n\fB\r\n");
  printer.line("C");
  // With a key waiting, the poll must send C first and act on the key second. In the other order
  // the form feed would come before C, or C would be lost with the exception.
  report.program.keys().type(escape);
  EXPECT_THROW(printer.pollKeys(), ReportAbandoned);
  EXPECT_EQ(report.printed(), "A\r\n\fB\r\nC\r\n\f") << "Esc's form feed after the last line";
}

// Across form feeds, for a report of its own sheets: the sheets go out together at flush, and
// still before a key is acted on.
TEST(GatheredPrinterOutput, GatheringOnAcrossFormFeedsSendsAtAFlushOrAKey) {
  Report report(ProgramId::invregst);
  GatheredPrinterOutput printer(report.context(), GatheredPrinterOutput::AtFormFeed::gatherOn);
  printer.line("A");
  printer.formFeed();
  printer.line("B");
  printer.formFeed();
  EXPECT_EQ(report.printed(), "");
  printer.flush();
  EXPECT_EQ(report.printed(), "A\r\n\fB\r\n\f");
  printer.line("C");
  printer.formFeed();
  report.program.keys().type(escape);
  EXPECT_THROW(printer.pollKeys(), ReportAbandoned);
  EXPECT_EQ(report.printed(), "A\r\n\fB\r\n\fC\r\n\f\f");
}

// A long run without form feeds (a roll of labels) is sent a piece at a time: what is gathered
// never grows much past 64 KiB, and the bytes are those of the lines in their order.
TEST(GatheredPrinterOutput, ALongRunGoesOutInPiecesOfItsLines) {
  for (auto atFormFeed :
       {GatheredPrinterOutput::AtFormFeed::send, GatheredPrinterOutput::AtFormFeed::gatherOn}) {
    Report report(ProgramId::cuslabel);
    GatheredPrinterOutput printer(report.context(), atFormFeed);
    std::string expected;
    std::size_t mostWaiting = 0;
    for (int i = 0; i < 3000; ++i) {
      std::string line = std::to_string(i) + std::string(60, 'x');
      printer.line(line);
      expected += line + "\r\n";
      if (i % 500 == 499) {
        printer.formFeed();
        expected += "\f";
      }
      mostWaiting = std::max(mostWaiting, expected.size() - report.printed().size());
    }
    EXPECT_GT(report.printed().size(), 64u * 1024u);
    EXPECT_LE(mostWaiting, 64u * 1024u + 100u);
    printer.flush();
    EXPECT_EQ(report.printed(), expected);
  }
}

// The hold comes at the first poll, before a line has asked for a page top, so the printer has
// received nothing while row 24 already offers C.
TEST(PageWriterKeys, AHoldShowsTheContinueKeyOnRow24) {
  Listing listing;
  listing.program.keys().type("H");
  EXPECT_THROW(listing.print(6, true, 3), platform::ScriptEnded);
  EXPECT_EQ(listing.program.text(24, 1, 52),
            "[Esc] = Abort & Exit.       [C] = Continue Printing.");
  EXPECT_EQ(listing.printed(), "");
}

// The invoice register: blocks of its own, two invoices a page, on the printer or the screen.

// An invoice block shaped like the register's: keys polled after the title lines and before
// each item, and lines the screen view leaves out.
ReportBlock invoiceBlock(int k, int items) {
  ReportBlock block;
  block.line(rule(79)).line("Inv. No. " + std::to_string(k) + " of 3").line(rule(79)).pollKeys();
  block.paperLine("").line("Cust: 1-25  ANN LEE");
  block.paperLine("").line("Cashier: 01   Salesperson: 02   (CASH SALE)");
  for (int j = 1; j <= items; ++j) block.pollKeys().line("Item " + std::to_string(j));
  block.paperLine(std::string(18, ' ') + "=======");
  return block;
}

// The paper form of the same block: its paperLine steps appear as ordinary lines, and the polls
// leave no trace.
std::string printedInvoice(int k, int items) {
  std::string text = line(rule(79)) + line("Inv. No. " + std::to_string(k) + " of 3") +
                     line(rule(79)) + line() + line("Cust: 1-25  ANN LEE") + line() +
                     line("Cashier: 01   Salesperson: 02   (CASH SALE)");
  return text + numbered("Item", 1, items) + line(std::string(18, ' ') + "=======");
}

// The register's own page count around the blocks.
void printRegister(PageWriter& pages, int invoices, int items) {
  int onThisPage = 0;
  for (int k = 1; k <= invoices; ++k) {
    pages.pollKeys();
    invoiceBlock(k, items).writeTo(pages);
    ++onThisPage;
    pages.line("");
    pages.line(rule(79));
    // No gap or form feed after the last invoice: close sends the form feed, and a second one
    // would push out an empty sheet.
    if (k == invoices) continue;
    // After the first invoice the count is 1 and is set to 2, so the next increment makes it 3.
    // The test is just for 1, so 3 takes the other branch, which ends the page and sets the count
    // back to 0.
    if (onThisPage == 1) {
      pages.line("");
      pages.line("");
      onThisPage = 2;
    } else {
      pages.formFeed();
      onThisPage = 0;
    }
  }
  pages.close();
}

// With ownPages the writer adds one form feed at close and nothing else, even when no invoice was
// printed. The invoices of 120 items are longer than the 53 or 75 lines of a listing page, so a
// break by line count would show.
TEST(OwnPages, TheRegisterMakesItsPagesWithoutHeadersOrBreaks) {
  struct Case {
    int invoices;
    int items;
    std::string expected;
  };
  const std::string after = line() + line(rule(79));
  const std::string gap = line() + line();
  const std::vector<Case> cases = {
      {0, 2, "\f"},
      {1, 2, printedInvoice(1, 2) + after + "\f"},
      {3, 2,
       printedInvoice(1, 2) + after + gap + printedInvoice(2, 2) + after + "\f" +
           printedInvoice(3, 2) + after + "\f"},
      // Long invoices: no page top or continuation ever falls due.
      {2, 120, printedInvoice(1, 120) + after + gap + printedInvoice(2, 120) + after + "\f"},
  };
  for (const Case& c : cases) {
    Report report(ProgramId::invregst);
    report.context().report.pageNumber = 4;
    PrinterOutput printer(report.context());
    PageWriter pages(report.context(), printer, ownPages);
    printRegister(pages, c.invoices, c.items);
    EXPECT_EQ(report.printed(), c.expected) << c.invoices << " invoices of " << c.items;
    // Since the writer begins no page of its own, it leaves the page number at 4 and its count of
    // pages at 0.
    EXPECT_EQ(report.context().report.pageNumber, 4);
    EXPECT_EQ(pages.pagesBegun(), 0);
  }
}

TEST(ReportBlock, KeysArePolledOnlyWhereTheBlockSaysAndOnlyOnPaper) {
  // Polls: after the title lines, before item 1, before item 2. X and Y pass, Esc abandons.
  Report printed(ProgramId::invregst);
  printed.program.keys().type("XY" + escape);
  PrinterOutput printer(printed.context());
  EXPECT_THROW(invoiceBlock(1, 3).writeTo(printer), ReportAbandoned);
  EXPECT_EQ(printed.printed(), line(rule(79)) + line("Inv. No. 1 of 3") + line(rule(79)) + line() +
                                   line("Cust: 1-25  ANN LEE") + line() +
                                   line("Cashier: 01   Salesperson: 02   (CASH SALE)") +
                                   line("Item 1") + "\f");

  Report shown(ProgramId::invregst);
  shown.context().report.reportDestination = "M";
  shown.program.keys().type(escape);
  ScreenOutput screen(shown.context());
  // Throws nothing although Esc is waiting: a screen output passes over the poll steps of a block.
  invoiceBlock(1, 3).writeTo(screen);
  EXPECT_FALSE(shown.program.keys().finished());  // the Esc is left for the screen view
  EXPECT_EQ(shown.printed(), "");
}

TEST(ReportBlock, TheSameBlockOnThePrinterAndOnTheScreen) {
  // One const block is written to both outputs, so writing it doesn't use it up and both views
  // come from the same steps.
  const ReportBlock block = invoiceBlock(2, 2);

  Report printed(ProgramId::invregst);
  PrinterOutput printer(printed.context());
  block.writeTo(printer);
  EXPECT_EQ(printed.printed(), printedInvoice(2, 2));

  Report shown(ProgramId::invregst);
  // Clears the screen and sets pair 1 first, because the rows are compared over all 80 columns and
  // the first cell must show the pair that was set.
  shown.context().console().clear();
  setPair(shown.context(), 1);
  ScreenOutput screen(shown.context(), 3);
  block.writeTo(screen);
  const std::vector<std::string> rows = {
      rule(79),
      "Inv. No. 2 of 3",
      rule(79),
      "Cust: 1-25  ANN LEE",
      "Cashier: 01   Salesperson: 02   (CASH SALE)",
      "Item 1",
      "Item 2",
  };
  EXPECT_EQ(shown.program.text(2, 1, 80), std::string(80, ' '));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int row = 3 + static_cast<int>(i);
    EXPECT_EQ(shown.program.text(row, 1, 80), rows[i] + std::string(80 - rows[i].size(), ' '))
        << "row " << row;
  }
  EXPECT_EQ(shown.program.pairs(3, 1, 1), "1");
  // Ten lines on paper less the three paperLine steps leave seven on the screen, rows 3 to 9, so
  // the next free row is 10.
  EXPECT_EQ(screen.row(), 10);
  EXPECT_EQ(shown.program.text(10, 1, 80), std::string(80, ' '));  // no closing "======="
  EXPECT_EQ(shown.printed(), "");
}

TEST(ScreenOutput, TheProgramDecidesWhatAFullScreenAndAFormFeedDo) {
  Report shown(ProgramId::invregst);
  int formFeeds = 0;
  // The hook refers to the very object being constructed. That works because it runs later, from
  // formFeed, when screen is complete.
  ScreenOutput screen(shown.context(), 24, [&] {
    ++formFeeds;
    screen.moveTo(1);
  });
  // Starting at row 24, the three lines fall on rows 24, 25 and 26. The last is off the screen and
  // isn't shown, but still counts, so row() gives 27. Row 24 keeping its text shows that nothing
  // scrolled.
  screen.line("row 24");
  screen.line(std::string(85, 'x'));  // cut at the right edge
  screen.line("below the screen");
  EXPECT_EQ(screen.row(), 27);
  EXPECT_EQ(shown.program.text(24, 1, 6), "row 24");
  EXPECT_EQ(shown.program.text(25, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(shown.program.text(1, 1, 16), std::string(16, ' '));

  // Moving to row 1 is the hook's doing, not the output's. The line after it lands on row 1 and
  // leaves the row at 2.
  screen.formFeed();
  screen.line("top again");
  EXPECT_EQ(formFeeds, 1);
  EXPECT_EQ(shown.program.text(1, 1, 9), "top again");
  EXPECT_EQ(screen.row(), 2);

  // Without a hook a form feed does nothing to the position: the row stays at 5.
  ScreenOutput withoutHook(shown.context(), 5);
  withoutHook.formFeed();
  EXPECT_EQ(withoutHook.row(), 5);
}

}  // namespace
}  // namespace qdn
