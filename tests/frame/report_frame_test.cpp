/*
 * Drives the report screens, the key check made while printing and the page header through a
 * headless program, whose scripted keys, screen cells, beeps and printer bytes can be read back
 * afterwards. A test sets the fields of context.report, scripts its keys, calls one frame function
 * and compares what is left on the screen and sent to the printer. Keys have to be scripted before
 * the call, because a wait that runs out of them throws ScriptEnded; several tests use that to
 * look at a screen in mid-wait. The pollPrintKeys tests first pass through checkPrinter, so one
 * beep and the row 24 hint are already there when they begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/report_frame.hpp"
#include "frame/screen_frame.hpp"
#include "platform/platform_error.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

// Strings, not chars, so that they join onto literals with + to make one key script, as in "x" +
// escape + "M".
const std::string escape = "\x1b";
const std::string enter = "\r";

// A screen with something on every row, so that what a report screen clears shows.
void fillScreen(testing::HeadlessProgram& program) {
  // The 2 picks the frame whose row 22 is a line of \xcd. Rows 1 and 22 stay out of the fill
  // below, because the test expects the frame's own text there.
  showFrame(program.context, "MAILING LABELS", 2);
  for (int row : {2, 3, 11, 21, 23, 24, 25}) {
    program.headless.console.locate(row, 1);
    // All 80 columns are written, so a screen that blanks just part of a row leaves an x that the
    // 80-column comparisons catch.
    program.headless.console.write(std::string(80, 'x'));
  }
}

// Runs a screen whose wait outlives the script, so the screen can be read while it waits.
template <typename Screen>
void runUntilItWaits(Screen screen) {
  // The exception also proves that the screen was still asking for a key: one that returned, or
  // threw ReportAbandoned, fails here. The program is captured by reference in the caller's
  // lambda, so its screen can still be read after the throw.
  EXPECT_THROW(screen(), platform::ScriptEnded);
}

// No key is scripted, so the very first wait ends the call and the screen is as the user first
// sees it.
TEST(ChooseDestination, ScreenRowsColumnsAndPairs) {
  testing::HeadlessProgram program;
  fillScreen(program);
  program.context.report.reportName = "Invoice Register for 06-15-1990";
  runUntilItWaits([&] { chooseDestination(program.context); });

  EXPECT_EQ(program.beeps(), 1);
  EXPECT_EQ(program.text(1, 7, 18), "  MAILING LABELS  ");  // the title row stays
  EXPECT_EQ(program.text(22, 1, 80), std::string(80, '\xcd'));
  EXPECT_EQ(program.text(2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(program.pairs(2, 1, 1), "0");  // cleared white on black
  // The last cell above the line on row 22: the clearing has to reach column 80 of row 21, and in
  // attribute 7, not just blank the text.
  EXPECT_EQ(program.headless.console.cell(21, 80).attribute, 7);
  EXPECT_EQ(program.text(3, 1, 48), "Report To Print: Invoice Register for 06-15-1990");
  // "Report To Print: " takes 17 columns, so columns 16 and 17 are pair 1 and column 18, where the
  // name starts, is pair 2.
  EXPECT_EQ(program.pairs(3, 16, 3), "112");
  EXPECT_EQ(program.text(3, 49, 32), std::string(32, ' '));
  // Entry 0 is row 4 and entry 6 is row 10. Row 11 is checked apart because its prompt ends in a
  // block of another pair.
  const std::vector<std::string> rows = {
      "",        "Do you wish to send this report to the", "", "    [M]-Monitor", "",
      "        or     ", "",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int row = 4 + static_cast<int>(i);
    EXPECT_EQ(program.text(row, 1, 80), rows[i] + std::string(80 - rows[i].size(), ' '))
        << "row " << row;
  }
  EXPECT_EQ(program.text(11, 1, 18), "    [P]-Printer? \xdb");
  // The prompt text fills columns 1 to 17 in pair 1; the \xdb block in column 18 is pair 5.
  EXPECT_EQ(program.pairs(11, 16, 3), "115");
  EXPECT_EQ(program.text(11, 19, 62), std::string(62, ' '));
  EXPECT_EQ(program.text(23, 1, 80), std::string(80, ' '));
  EXPECT_EQ(program.text(24, 1, 80), "[Esc] = ABORT & EXIT." + std::string(59, ' '));
  EXPECT_EQ(program.pairs(24, 1, 1), "1");
  EXPECT_EQ(program.text(25, 1, 80), std::string(80, ' '));
}

// A refused key costs one beep and the wait goes on. In the third case p, m and X are refused
// before M is taken: 1 + 3 = 4 beeps. In the fourth, a function key and Enter are refused: 1 + 2 =
// 3.
TEST(ChooseDestination, AcceptsOnlyCapitalPOrM) {
  struct Case {
    std::vector<Key> keys;
    std::string destination;
    int beeps;  // the screen's own beep included
  };
  const std::vector<Case> cases = {
      {{Key::typed('P')}, "P", 1},
      {{Key::typed('M')}, "M", 1},
      {{Key::typed('p'), Key::typed('m'), Key::typed('X'), Key::typed('M')}, "M", 4},
      {{Key::function(1), Key::typed('\r'), Key::typed('P')}, "P", 3},
  };
  for (const Case& c : cases) {
    // A new program for each case, so the beeps and the destination of the case before don't carry
    // over.
    testing::HeadlessProgram program;
    for (Key key : c.keys) program.keys().press(key);
    chooseDestination(program.context);
    EXPECT_EQ(program.context.report.reportDestination, c.destination);
    EXPECT_EQ(program.beeps(), c.beeps) << c.destination;
  }
}

TEST(ChooseDestination, EscAbandonsTheReport) {
  testing::HeadlessProgram program;
  // Set beforehand to show that Esc leaves an earlier choice as it was. The M scripted after Esc
  // would replace it if the screen read on.
  program.context.report.reportDestination = "P";
  program.keys().type("x" + escape + "M");
  EXPECT_THROW(chooseDestination(program.context), ReportAbandoned);
  EXPECT_EQ(program.context.report.reportDestination, "P");
  EXPECT_EQ(program.beeps(), 2);
}

// Reads the screen before Enter is pressed. The lines run from row 4 to row 14 without a gap, and
// the blank ones are compared too, so stray text between them fails.
TEST(CheckPrinter, ScreenWhileItWaitsForEnter) {
  testing::HeadlessProgram program;
  program.context.report.reportName = "Customer Mailing Lables";
  runUntilItWaits([&] { checkPrinter(program.context); });

  EXPECT_EQ(program.beeps(), 1);
  EXPECT_EQ(program.text(1, 1, 6), std::string(6, '\xc4'));  // border style 3
  EXPECT_EQ(program.text(1, 7, 17), "  CHECK PRINTER  ");
  EXPECT_EQ(program.text(22, 1, 80), std::string(80, '\xc4'));
  EXPECT_EQ(program.text(3, 1, 40), "Report To Print: Customer Mailing Lables");
  EXPECT_EQ(program.pairs(3, 16, 3), "112");
  const std::vector<std::pair<int, std::string>> lines = {
      {4, ""},
      {5, ""},
      {6, ""},
      {7, "Check to make sure:"},
      {8, ""},
      {9, "   your printer is on,"},
      {10, "      your printer has paper,"},
      {11, "         and the paper is aligned."},
      {12, ""},
      {13, ""},
      {14, ""},
  };
  for (const auto& [row, line] : lines) {
    EXPECT_EQ(program.text(row, 1, 80), line + std::string(80 - line.size(), ' ')) << row;
  }
  EXPECT_EQ(program.pairs(7, 1, 1), "1");
  EXPECT_EQ(program.text(15, 1, 37), "Press [ENTER] when ready to print...\xdb");
  // Column 36 is the last dot of the prompt in pair 1, column 37 the block in pair 5.
  EXPECT_EQ(program.pairs(15, 36, 2), "15");
  EXPECT_EQ(program.text(24, 1, 21), "[Esc] = Abort & Exit.");
  EXPECT_EQ(program.pairs(24, 1, 1), "1");
  // The flag is still down during the wait; Enter is what raises it, as the next test shows.
  EXPECT_FALSE(program.context.report.printingStarted);
}

// x and Y are refused with a beep each and Enter ends the wait. The prompt on row 15 is then
// blanked and row 24 gains the hold key, but no byte goes to the printer yet.
TEST(CheckPrinter, EnterStartsPrintingAndShowsTheHoldKey) {
  testing::HeadlessProgram program;
  program.keys().type("xY" + enter);
  checkPrinter(program.context);
  EXPECT_EQ(program.beeps(), 3);  // the screen's, then x and Y
  EXPECT_TRUE(program.keys().finished());
  EXPECT_TRUE(program.context.report.printingStarted);
  EXPECT_EQ(program.text(15, 1, 80), std::string(80, ' '));
  EXPECT_EQ(program.pairs(15, 1, 1), "2");
  EXPECT_EQ(program.pairs(15, 76, 1), "7");  // the 75 blanks end at column 75
  EXPECT_EQ(program.text(24, 1, 80),
            "[Esc] = Abort & Exit.      [H] = Hold Print." + std::string(36, ' '));
  EXPECT_EQ(program.pairs(24, 1, 1), "1");
  EXPECT_TRUE(program.printed().empty());
}

// With skipReadyWait set the screen is still drawn, with its one beep, but no key is read. A
// version that read one would swallow the Q, which belongs to the report.
TEST(CheckPrinter, SkipReadyWaitTakesEnterAtOnce) {
  testing::HeadlessProgram program;
  program.context.report.skipReadyWait = 1;
  program.keys().type("Q");
  checkPrinter(program.context);
  EXPECT_TRUE(program.context.report.printingStarted);
  EXPECT_FALSE(program.keys().finished());  // the key is left for the report
  EXPECT_EQ(program.beeps(), 1);
  EXPECT_EQ(program.text(24, 1, 80),
            "[Esc] = Abort & Exit.      [H] = Hold Print." + std::string(36, ' '));
}

TEST(CheckPrinter, EscAbandonsTheReport) {
  // misclist is a program that ejects a page when Esc is pressed during printing. Here printing
  // has not started, so even it must send nothing.
  testing::HeadlessProgram program(ProgramId::misclist);
  program.keys().type(escape);
  EXPECT_THROW(checkPrinter(program.context), ReportAbandoned);
  EXPECT_FALSE(program.context.report.printingStarted);
  EXPECT_TRUE(program.printed().empty());
}

// A report at its print-time key check: printing has started and row 24 shows the hold key.
struct Printing {
  // The destination is set first because franlog's key rules depend on it. Skipping the wait lets
  // checkPrinter finish without a scripted key, so the script is free for the test; its beep is
  // the 1 in the beep counts below.
  explicit Printing(ProgramId id, const std::string& destination = "P") : program(id) {
    program.context.report.reportDestination = destination;
    program.context.report.skipReadyWait = 1;
    checkPrinter(program.context);
  }
  std::string row24() const { return program.text(24, 1, 80); }

  testing::HeadlessProgram program;
};

const std::string printingHint =
    "[Esc] = Abort & Exit.      [H] = Hold Print." + std::string(36, ' ');
// 54 columns, the block being the last. resumeHint is padded with blanks to the same 54, so
// writing it over this one wipes out the longer text and the block.
const std::string holdHint = "[Esc] = Abort & Exit.       [C] = Continue Printing. \xdb";
// Says "Hold Printing" where printingHint says "Hold Print", so a test can tell a report that was
// held and resumed from one that was never held.
const std::string resumeHint = "[Esc] = Abort & Exit.      [H] = Hold Printing.       ";

TEST(PollPrintKeys, NoKeyOrAnotherKeyGoesOn) {
  Printing printing(ProgramId::invregst);
  // With no key scripted this must return at once: a poll that waited would throw ScriptEnded.
  pollPrintKeys(printing.program.context);
  printing.program.keys().type("XC").press(Key::function(3));
  // Each call takes one key, so three calls use up X, C and F3. C means nothing outside a hold,
  // and unlike the waiting screens a poll ignores a wrong key without a beep.
  for (int i = 0; i < 3; ++i) pollPrintKeys(printing.program.context);
  EXPECT_TRUE(printing.program.keys().finished());
  EXPECT_EQ(printing.row24(), printingHint);
  EXPECT_EQ(printing.program.beeps(), 1);
  EXPECT_TRUE(printing.program.printed().empty());
}

// The program id chooses whether Esc sends a form feed. For franlog the destination counts as
// well: "P" gives one and "M" gives none, since nothing is on paper.
TEST(PollPrintKeys, EscEjectsThePageAsTheProgramDoes) {
  struct Case {
    ProgramId id;
    std::string destination;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {ProgramId::cuslabel, "P", ""},   {ProgramId::cusstats, "P", ""},
      {ProgramId::invregst, "P", "\f"}, {ProgramId::misclist, "P", "\f"},
      {ProgramId::plyrlist, "P", "\f"}, {ProgramId::franlog, "P", "\f"},
      {ProgramId::franlog, "M", ""},
  };
  for (const Case& c : cases) {
    Printing printing(c.id, c.destination);
    printing.program.keys().type(escape);
    EXPECT_THROW(pollPrintKeys(printing.program.context), ReportAbandoned);
    EXPECT_EQ(printing.program.printed(), c.sent)
        << static_cast<int>(c.id) << " to " << c.destination;
  }
}

// After the h the poll turns into a wait for C or Esc, which finds the script empty. Column 53 of
// row 24 is the blank in pair 1, column 54 the block in pair 5.
TEST(PollPrintKeys, HoldShowsContinueKeyUntilC) {
  Printing printing(ProgramId::plyrlist);
  printing.program.keys().type("h");  // Caps Lock is on: a plain h arrives as "H"
  runUntilItWaits([&] { pollPrintKeys(printing.program.context); });
  EXPECT_EQ(printing.row24().substr(0, 54), holdHint);
  EXPECT_EQ(printing.program.pairs(24, 1, 1), "1");
  EXPECT_EQ(printing.program.pairs(24, 53, 2), "15");
  EXPECT_EQ(printing.program.beeps(), 1);  // no beep of its own outside CUSLABEL
}

TEST(PollPrintKeys, ContinueRestoresTheHoldKey) {
  for (ProgramId id : {ProgramId::cuslabel, ProgramId::invregst}) {
    Printing printing(id);
    // The first h starts the hold, x and the second h are refused, c ends it, and the last x is
    // not read. That makes 1 + 1 + 2 = 4 beeps for cuslabel and 1 + 0 + 2 = 3 for invregst.
    printing.program.keys().type("hxhc").type("x");
    pollPrintKeys(printing.program.context);
    EXPECT_EQ(printing.row24(), resumeHint + std::string(80 - resumeHint.size(), ' '));
    EXPECT_EQ(printing.program.pairs(24, 1, 1), "1");
    int holdBeep = id == ProgramId::cuslabel ? 1 : 0;
    EXPECT_EQ(printing.program.beeps(), 1 + holdBeep + 2);  // x and H beep during the hold
    EXPECT_FALSE(printing.program.keys().finished());       // x is the report's
    EXPECT_TRUE(printing.program.printed().empty());
  }
}

// invregst and misclist do send a form feed for Esc outside a hold, so for them the empty output
// shows that the hold has its own rule. cuslabel sends none either way.
TEST(PollPrintKeys, EscDuringAHoldAbandonsWithoutAFormFeed) {
  for (ProgramId id : {ProgramId::invregst, ProgramId::misclist, ProgramId::cuslabel}) {
    Printing printing(id);
    printing.program.keys().type("h" + escape);
    EXPECT_THROW(pollPrintKeys(printing.program.context), ReportAbandoned);
    EXPECT_TRUE(printing.program.printed().empty());
  }
}

TEST(PollPrintKeys, ASmallHDoesNotHold) {
  Printing capsOff(ProgramId::cuslabel);
  capsOff.program.context.keyboard().setCapsLock(false);
  capsOff.program.keys().type("h");
  pollPrintKeys(capsOff.program.context);
  EXPECT_EQ(capsOff.row24(), printingHint);

  // Caps Lock on (as the frame leaves it): Shift-h arrives small, a plain h as a capital.
  Printing capsOn(ProgramId::cuslabel);
  // Stops the test if Caps Lock is off, because the two checks below depend on it swapping the
  // case of the typed letters.
  ASSERT_TRUE(capsOn.program.context.keyboard().capsLock());
  capsOn.program.keys().type("H");
  pollPrintKeys(capsOn.program.context);
  EXPECT_EQ(capsOn.row24(), printingHint);
  capsOn.program.keys().type("h");
  runUntilItWaits([&] { pollPrintKeys(capsOn.program.context); });
  EXPECT_EQ(capsOn.row24().substr(0, 54), holdHint);
}

TEST(PollPrintKeys, FranlogHoldsOnlyOnThePrinter) {
  Printing monitor(ProgramId::franlog, "M");
  // Only h is scripted: if the monitor report held, its wait would run out of keys and throw.
  monitor.program.keys().type("h");
  pollPrintKeys(monitor.program.context);
  EXPECT_EQ(monitor.row24(), printingHint);

  Printing printer(ProgramId::franlog, "P");
  printer.program.keys().type("hc");
  pollPrintKeys(printer.program.context);
  EXPECT_EQ(printer.row24().substr(0, 54), resumeHint);
}

TEST(PollPrintKeys, ExplicitRulesOverrideTheProgramsOwn) {
  Printing printing(ProgramId::cusstats);
  printing.program.keys().type(escape);
  // cusstats by its own rules sends nothing on Esc, as tested above. The default PrintKeyRules do
  // send a form feed, so the "\f" shows that the argument won.
  EXPECT_THROW(pollPrintKeys(printing.program.context, PrintKeyRules{}), ReportAbandoned);
  EXPECT_EQ(printing.program.printed(), "\f");
}

// The header of a page as the printer gets it.
std::string expectedHeader(int width, const std::string& subtitle, int titleBlanks,
                           int subtitleBlanks, int storeBlanks) {
  auto line = [](const std::string& text) { return text + "\r\n"; };
  std::string rule(static_cast<std::size_t>(width), '=');
  std::string date = "   06-15-1990";
  // Pads the date with blanks up to where "Page Number: " starts: 79 - 17 = 62, or 131 - 17 = 114.
  // These are the offsets the cases give as pageNumberAt.
  date.resize(static_cast<std::size_t>(width - 17), ' ');
  std::string header = line(rule) + line(std::string(storeBlanks, ' ') + "THE VIDEO STORE") +
                       line(date + "Page Number: 12") +
                       line(std::string(titleBlanks, ' ') + "MEMBER LIST");
  if (!subtitle.empty()) header += line(std::string(subtitleBlanks, ' ') + subtitle);
  return header + line(rule);
}

TEST(PrintPageHeader, NarrowAndWideWithAndWithoutSubtitle) {
  struct Case {
    int wideReport;
    std::string subtitle;
    std::string expected;
    std::size_t pageNumberAt;  // 0-based offset of "Page Number: " in its line
  };
  const std::vector<Case> cases = {
      {0, "Period AB", expectedHeader(79, "Period AB", 34, 35, 32), 62},
      {0, "", expectedHeader(79, "", 34, 35, 32), 62},
      {1, "Period AB", expectedHeader(131, "Period AB", 60, 61, 58), 114},
      {1, "", expectedHeader(131, "", 60, 61, 58), 114},
  };
  for (const Case& c : cases) {
    testing::HeadlessProgram program(ProgramId::misclist);
    // Leaves room for the 131-column lines of the wide header.
    program.headless.printer.setLineWidth(230);
    program.context.state.companyText[1] = "THE VIDEO STORE";
    program.context.report.reportTitle = "MEMBER LIST";
    program.context.report.reportSubtitle = c.subtitle;
    program.context.report.pageNumber = 12;
    program.context.report.wideReport = c.wideReport;
    printPageHeader(program.context);
    EXPECT_EQ(program.printed(), c.expected) << c.wideReport << " \"" << c.subtitle << "\"";
    std::string printed = program.printed();
    std::size_t dateLine = printed.find("   06-15-1990");
    // The rule and the store name come before the date line, so there is a line end to find, and
    // the character after it is offset 0 of the date line.
    std::size_t lineStart = printed.rfind('\n', dateLine) + 1;
    EXPECT_EQ(printed.find("Page Number: ") - lineStart, c.pageNumberAt);
  }
}

TEST(PrintPageHeader, APrinterFailurePropagates) {
  testing::HeadlessProgram program;
  program.context.state.companyText[1] = "THE VIDEO STORE";
  // The first rule with its line end takes 79 + 2 = 81 bytes, so the limit of 100 falls 19 bytes
  // into the 32 blanks before the store name. That is the text expected at the end.
  program.headless.printer.failAfter(100, static_cast<int>(platform::Failure::outOfPaper));
  // A try block in place of EXPECT_THROW, because the failure code inside the exception has to be
  // read, not just its type.
  try {
    printPageHeader(program.context);
    ADD_FAILURE() << "the header was taken as printed";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.failure(), platform::Failure::outOfPaper);
  }
  EXPECT_EQ(program.printed(), std::string(79, '=') + "\r\n" + std::string(19, ' '));
}

}  // namespace
}  // namespace qdn
