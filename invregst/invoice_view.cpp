// A page is drawn as lines that wrap at 80 and scroll, as the screen of old did; the prompt
// keeps rows 24 and 25. The invoice read for a number is the one every page switch redraws.
#include "invregst/invoice_view.hpp"

#include <string_view>

#include "frame/control_flow.hpp"
#include "frame/field_editor.hpp"
#include "frame/field_types.hpp"
#include "frame/numbers.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "invregst/invoice_blocks.hpp"
#include "invregst/item_returns.hpp"
#include "records/invoice_validity.hpp"

namespace qdn::invregst {

namespace {

// Shows the day's invoices on the screen one at a time and asks under each for the number of the
// next. InvoiceView::run reads and checks an invoice, passes over those the criteria exclude,
// draws the rest with show and takes its next number from askNext, where 0 ends the view. The
// pages are first collected as lines, with the help of the printout's own block functions, and
// then cut into rows. Which page is showing is kept in the program, so the choice carries over
// from one invoice to the next.
constexpr int pageRows = 23;
constexpr std::size_t screenWidth = 80;
constexpr int nextInvoiceAction = 2;
constexpr int escapeKey = 11;
const std::string doubleRule(79, '=');

// screenRows returns 23 rows at most, so a page cannot run into the prompt on rows 24 and 25.
void writeRows(ProgramContext& context, const std::vector<std::string>& lines) {
  std::vector<std::string> rows = screenRows(lines);
  for (std::size_t i = 0; i < rows.size(); ++i)
    writeAt(context, static_cast<int>(i) + 1, 1, rows[i], 1);
}

std::vector<std::string> firstPage(ProgramContext& context, RegisterProgram& program, int k,
                                   const InvoiceRecord& invoice) {
  std::vector<std::string> lines;
  // The output holds a reference to the local lines, so it must not outlive this call. The final
  // false drops the spacing lines meant for paper.
  BlockOutput screen{[&lines](const std::string& line) { lines.push_back(line); }, [] {}, false};
  invoiceBlock(context, program, k, invoice, screen);
  return lines;
}

std::vector<std::string> secondPage(ProgramContext& context, RegisterProgram& program, int k,
                                    const InvoiceRecord& invoice) {
  std::vector<std::string> lines = {doubleRule, titleLine(program, k, invoice), doubleRule};
  for (const std::string& line : customerLines(context, program, invoice)) lines.push_back(line);
  for (const std::string& line : cashierLines(invoice)) lines.push_back(line);
  lines.push_back(cashLine(invoice));
  lines.emplace_back();
  lines.emplace_back(
      " ITEM                      DATE     TIME  HRS   FEES   TAX   IN $  OUT $  DEPST");
  lines.emplace_back(
      "   NO DESCRIPTION   CA TR    IN       IN LATE  CHRGD CHRGD  RECVD  RECVD  RECVD");
  lines.emplace_back(
      "----- ------------- -- -- ----- -------- ---- ------ ----- ------ ------ ------");
  for (int j = 1; j <= usedItemCount(invoice); ++j)
    lines.push_back(returnLine(context, program, invoice, j));
  return lines;
}

void showBadScreen(ProgramContext& context, const RegisterProgram& program, int k) {
  std::vector<std::string> lines;
  BlockOutput screen{[&lines](const std::string& line) { lines.push_back(line); }, [] {}, false};
  badBlock(program, k, screen);
  // The block is rule, title, rule, four empty lines, the note, four empty lines.
  for (int row = 1; row <= 3; ++row)
    writeAt(context, row, 1, lines[static_cast<std::size_t>(row - 1)], 1);
  for (int i = 0; i < 3; ++i)
    writeAt(context, 10 + i, 1, lines[7 + static_cast<std::size_t>(i)], 1);
  writeAt(context, 21, 1, doubleRule, 1);
}

class InvoiceView {
 public:
  InvoiceView(ProgramContext& context, RegisterProgram& program)
      : context_(context), program_(program) {}

  void run();

 private:
  void show(int k, const InvoiceRecord& invoice, bool bad);
  void showPrompt();
  // The number typed at the prompt, or 0 when the view ends.
  int askNext(int k, const InvoiceRecord& invoice);

  ProgramContext& context_;
  RegisterProgram& program_;
};

// Any number outside 1 to the count ends the loop, be it the 0 from askNext or a step past the
// last invoice. The criteria's last invoice plays no part here.
void InvoiceView::run() {
  const int count = program_.invoiceCount;
  int k = wholeNumberWithin(textToNumber(program_.criteria.firstInvoice), 0, 9999999);
  while (k >= 1 && k <= count) {
    setPair(context_, 1);
    context_.console().clear();
    InvoiceRecord invoice = program_.invoices.readInvoice(k);
    bool bad = validateInvoice(program_.invoices, k, invoice);
    // An excluded number moves on to the one after it, also when the user typed it. If 11 and 12
    // of 12 are both excluded, asking for 11 brings k to 13 and ends the view.
    if (isExcluded(program_.criteria, invoice)) {
      ++k;
      continue;
    }
    show(k, invoice, bad);
    k = askNext(k, invoice);
  }
}

void InvoiceView::show(int k, const InvoiceRecord& invoice, bool bad) {
  if (bad) {
    showBadScreen(context_, program_, k);
  } else {
    std::vector<std::string> lines = program_.page == 1
                                         ? firstPage(context_, program_, k, invoice)
                                         : secondPage(context_, program_, k, invoice);
    // The closing rule is added before the lines are cut into rows, so on a long page it stays and
    // the top rows give way.
    lines.push_back(doubleRule);
    writeRows(context_, lines);
  }
  if (context_.state.soundSetting != "OFF") context_.platform.sound.play("T255 L14 O3 MB CDE");
  showPrompt();
}

void InvoiceView::showPrompt() {
  std::string highest = numberText(static_cast<Number>(program_.invoiceCount));
  writeAt(context_, 24, 1, "Enter the NUMBER of the next invoice to view (1-" + highest + "):", 1);
  writeAt(context_, 25, 1, "(Press [Esc] to exit or [F3] to swith pages.)                    ", 1);
  writeAt(context_, 25, 66, program_.page == 1 ? " PAGE 1 OF 2 " : " PAGE 2 OF 2 ", 3);
}

int InvoiceView::askNext(int k, const InvoiceRecord& invoice) {
  const int count = program_.invoiceCount;
  // The number offered is the next one, starting over after the last: with 12 invoices, 5 offers 6
  // and 12 offers 1.
  const std::string shown = numberText(static_cast<Number>(k < count ? k + 1 : 1));
  for (;;) {
    FieldRequest& request = context_.field;
    // A fresh request keeps settings of an earlier field from reaching this one.
    request = FieldRequest{};
    request.fieldType = fieldTypes::integer;
    request.fieldLength = 4;
    request.fieldRow = 24;
    // The prompt is 50 characters plus the digits of the count, so the field starts right after
    // its colon: column 53 for a count of 12. Rewording the prompt in showPrompt moves this
    // column.
    request.fieldColumn = 51 + static_cast<int>(numberText(static_cast<Number>(count)).size());
    request.fieldTemplate = shown;
    request.fieldMin = 1;
    request.fieldMax = static_cast<Number>(count);
    request.escapeAction = nextInvoiceAction;
    try {
      editField(context_);
    } catch (const EntryAbandoned& abandoned) {
      switch (abandoned.key) {
        case 3:
        case 4:
          // The page is switched and the same record drawn again without a new read; the continue
          // then restarts the entry loop. A BAD invoice is also drawn from its record here, which
          // is why customerOf checks the store number.
          program_.page = program_.page == 1 ? 2 : 1;
          setPair(context_, 1);
          context_.console().clear();
          show(k, invoice, false);
          continue;
        case 10: program_.invoices.close(); leaveToMenu(context_);
        case 1:
        case escapeKey:
        default: return 0;
      }
    }
    const Text& typed = context_.result.fieldText;
    // An empty entry accepts the number offered.
    return static_cast<int>(textToNumber(typed.empty() ? shown : typed));
  }
}

}  // namespace

std::vector<std::string> screenRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    // The loop below yields nothing for an empty line, so its blank row is added here.
    if (line.empty()) rows.emplace_back();
    for (std::size_t at = 0; at < line.size(); at += screenWidth)
      rows.push_back(line.substr(at, screenWidth));
  }
  // Of 26 rows the first three are dropped. The size test is needed because end() - pageRows would
  // otherwise point before the beginning.
  if (rows.size() > static_cast<std::size_t>(pageRows))
    rows.erase(rows.begin(), rows.end() - pageRows);
  return rows;
}

void viewInvoices(ProgramContext& context, RegisterProgram& program) {
  // Store 0 matches no invoice that customerOf accepts, so the first such customer opens its
  // address file anew. Files and key actions are set up before run, which reads invoices at once
  // and relies on keys 3 and 4 in askNext.
  program.openStore = 0;
  program.items.open(context.state);
  openDay(context, program, program.criteria.reportDate);
  context.state.functionKeyAction[3] = 1;
  context.state.functionKeyAction[4] = 1;
  InvoiceView(context, program).run();
}

}  // namespace qdn::invregst
