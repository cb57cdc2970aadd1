// The report frame's screens and keys, and the page header. Keys are compared exactly as they
// arrive: every screen frame has switched Caps Lock on, so a plain key gives a capital.
#include "frame/report_frame.hpp"

#include <initializer_list>
#include <optional>
#include <string>

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "frame/report_printer.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"

namespace qdn {

namespace {

using platform::Key;

constexpr std::string_view holdHint = "[Esc] = Abort & Exit.       [C] = Continue Printing. ";
// Its 54 characters, trailing blanks included, cover the 53 of holdHint and one cell of cursor
// after them, since row 24 is overwritten and not cleared first.
constexpr std::string_view resumeHint = "[Esc] = Abort & Exit.      [H] = Hold Printing.       ";

// An extended key is refused even if its character equals c. The cast makes both sides unsigned,
// so codes above 127 compare properly.
bool isCharacter(const Key& key, char c) {
  return !key.extended() && key.character == static_cast<std::uint8_t>(c);
}
bool isEscape(const Key& key) { return isCharacter(key, platform::keys::escape); }

// Row 3: "Report To Print: " and the report's name in pair 2; the line is ended in pair 1.
void showReportName(ProgramContext& context) {
  setPair(context, 1);
  writeAt(context, 3, 1, "Report To Print: ");
  setPair(context, 2);
  context.console().writeLine(context.report.reportName);
  setPair(context, 1);
}

void writeLines(ProgramContext& context, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) context.console().writeLine(line);
}

// The text, then the field cursor in pair 5; back to pair 1.
void writePrompt(ProgramContext& context, std::string_view prompt) {
  context.console().write(prompt);
  setPair(context, 5);
  context.console().write(context.state.cursorBlockText);
  setPair(context, 1);
}

// Returns on Enter only; Esc leaves by exception and any other key beeps and is asked for again.
void waitForEnter(ProgramContext& context) {
  for (;;) {
    Key key = context.keyboard().wait();
    if (isEscape(key)) throw ReportAbandoned{};
    if (isCharacter(key, platform::keys::enter)) return;
    beep(context);
  }
}

// The switch has no default and names every FormFeed value, so the last return serves only a value
// outside the enum.
bool ejectsOnEscape(const ProgramContext& context, const PrintKeyRules& rules) {
  switch (rules.formFeedOnEsc) {
    case PrintKeyRules::FormFeed::never: return false;
    case PrintKeyRules::FormFeed::always: return true;
    case PrintKeyRules::FormFeed::toPrinterOnly: return context.report.reportDestination == "P";
  }
  return true;
}

}  // namespace

// Row 22 is left out of both clearings, so what the frame shows there stays. The function ends in
// just two ways: with a destination set, or by ReportAbandoned with the earlier destination
// untouched.
void chooseDestination(ProgramContext& context) {
  beep(context);
  clearWindow(context, 2, 1, 21, 80);
  clearWindow(context, 23, 1, 25, 80);
  setPair(context, 1);
  writeAt(context, 24, 1, "[Esc] = ABORT & EXIT.");
  showReportName(context);
  writeLines(context, {"", "Do you wish to send this report to the", "", "    [M]-Monitor", "",
                       "        or     ", ""});
  writePrompt(context, "    [P]-Printer? ");
  for (;;) {
    Key key = context.keyboard().wait();
    if (isEscape(key)) throw ReportAbandoned{};
    if (isCharacter(key, 'P') || isCharacter(key, 'M')) {
      // Stored as a one-letter text because the key rules later compare it with "P".
      context.report.reportDestination = Text(1, static_cast<char>(key.character));
      return;
    }
    beep(context);
  }
}

void checkPrinter(ProgramContext& context) {
  beep(context);
  showFrame(context, "CHECK PRINTER", 3);
  setPair(context, 1);
  writeAt(context, 24, 1, "[Esc] = Abort & Exit.");
  showReportName(context);
  writeLines(context, {"", "", "", "Check to make sure:", "", "   your printer is on,",
                       "      your printer has paper,", "         and the paper is aligned.", "",
                       "", ""});
  writePrompt(context, "Press [ENTER] when ready to print...");
  // With skipReadyWait at 1 no key is read here, so Esc is first noticed by the polling between
  // lines.
  if (context.report.skipReadyWait != 1) waitForEnter(context);
  setPair(context, 2);
  // Blanks out the prompt: the report's name is on row 3, the eleven lines fill rows 4 to 14, and
  // so the prompt stands on row 15.
  writeAt(context, 15, 1, std::string(75, ' '));
  // Set only once the wait is over, so Esc on this screen doesn't mark printing as started;
  // endPrintJob clears it again.
  context.report.printingStarted = true;
  setPair(context, 1);
  writeAt(context, 24, 1, "[Esc] = Abort & Exit.      [H] = Hold Print.");
}

void holdPrinting(ProgramContext& context, const PrintKeyRules& rules) {
  if (rules.beepsOnHold) beep(context);
  setPair(context, 1);
  // writePrompt writes wherever the cursor is, so it has to be placed first.
  context.console().locate(24, 1);
  writePrompt(context, holdHint);
  for (;;) {
    Key key = context.keyboard().wait();
    if (isEscape(key)) throw ReportAbandoned{};
    if (isCharacter(key, 'C')) break;
    beep(context);
  }
  // Reached only through C, as Esc has thrown by then; puts the H hint back for the lines that
  // follow.
  writeAt(context, 24, 1, resumeHint);
}

void holdPrinting(ProgramContext& context) { holdPrinting(context, context.traits.printKeys); }

void pollPrintKeys(ProgramContext& context) { pollPrintKeys(context, context.traits.printKeys); }

// Looks for a key without waiting, so printing goes on when there is none. Each call takes at most
// one key, and a key that means nothing here is dropped without a beep.
void pollPrintKeys(ProgramContext& context, const PrintKeyRules& rules) {
  std::optional<Key> key = context.keyboard().check();
  if (!key) return;
  if (isEscape(*key)) {
    // The form feed has to go out before the throw, because runPrintJob answers ReportAbandoned by
    // ending the job.
    if (ejectsOnEscape(context, rules)) printFormFeed(context);
    throw ReportAbandoned{};
  }
  bool mayHold = !rules.holdsOnlyToPrinter || context.report.reportDestination == "P";
  if (isCharacter(*key, 'H') && mayHold) holdPrinting(context, rules);
}

void printPageHeader(ProgramContext& context) {
  const ReportVariables& report = context.report;
  int width = report.wideReport == 1 ? 131 : 79;
  // Kept for PageWriter, which draws its foot rules this wide under RuleWidth::headerRule.
  context.report.headerRuleWidth = width;
  std::string rule(static_cast<std::size_t>(width), '=');
  printLine(context, rule);
  printLine(context, centreText(context.state.companyText[1], width));
  std::string dateLine = "   " + systemDateText(context);
  // At width 79 the date line is padded or cut to 62 characters, "Page Number: " takes columns 63
  // to 75 and the number starts at 76; at 131 it starts at 128.
  dateLine.resize(static_cast<std::size_t>(width - 17), ' ');  // "Page Number: " at w - 16
  printLine(context, dateLine + "Page Number: " + numberText(report.pageNumber));
  printLine(context, centreText(report.reportTitle, width));
  // The header is six lines with a subtitle and five without, while the line counter of PageRules
  // is set to a fixed value after it.
  if (!report.reportSubtitle.empty()) printLine(context, centreText(report.reportSubtitle, width));
  printLine(context, rule);
}

}  // namespace qdn
