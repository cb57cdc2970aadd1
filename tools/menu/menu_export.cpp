// The export form: a few questions on one screen, each asked again until it is answered well
// (a beep for a wrong answer), Esc at any of them back to the menu. The export runs in this
// process through the exporter's library and reads the store as the exporter always does.
#include "tools/menu/menu_export.hpp"

#include <array>
#include <filesystem>
#include <string>

#include "frame/control_flow.hpp"
#include "frame/dates.hpp"
#include "frame/field_editor.hpp"
#include "frame/screen_frame.hpp"
#include "tools/export/export_run.hpp"

namespace qdn {

namespace {

using exporting::ExportKind;
using exporting::ExportRequest;
using exporting::SheetFormat;

// One line of the form's list; the number the user types is its position in choices plus one.
struct Choice {
  std::string_view label;
  ExportKind kind;
  // Tells the two invoice choices apart, since both carry ExportKind::invoices.
  bool items;
};

// The prompt in askWhat spells out 1-8, so a change in the count has to be made there too. The
// list fills rows 4 to 11, which leaves one blank row above askRow.
constexpr std::array<Choice, 8> choices{{
    {"Customers", ExportKind::customers, false},
    {"Invoices, one row each", ExportKind::invoices, false},
    {"Invoice item lines", ExportKind::invoices, true},
    {"Merchandise", ExportKind::merchandise, false},
    {"Players", ExportKind::players, false},
    {"Misc. rental items", ExportKind::misc, false},
    {"Titles", ExportKind::titles, false},
    {"Day logs", ExportKind::logs, false},
}};

constexpr int firstChoiceRow = 4, askRow = 13, formatRow = 17, doneRow = 19, column = 6;
constexpr int answerColumn = 30;

// Esc (or a function key) at any question.
struct FormLeft {};

// Puts one question through the shared context.field. The answer is left in
// context.result.fieldText, where the next question may overwrite it, so callers read it at once.
void ask(ProgramContext& context, int type, int length, int row, const Text& old = {}) {
  FieldRequest& field = context.field;
  // Starts from the defaults so that nothing set for the previous question carries over.
  field = FieldRequest{};
  field.fieldType = type;
  field.fieldLength = length;
  field.fieldRow = row;
  field.fieldColumn = answerColumn;
  field.fieldTemplate = old;
  field.escapeAction = 1;
  try {
    editField(context);
  } catch (const EntryAbandoned&) {
    // No action table is dispatched here: whichever action abandoned the entry, the whole form
    // unwinds to runExportForm.
    throw FormLeft{};
  }
}

// Gives 0 when menuChoice returns no value, so callers repeat until the number is at least 1.
int askMenu(ProgramContext& context, int highest) {
  try {
    return menuChoice(context, highest, 1).value_or(0);
  } catch (const EntryAbandoned&) {
    throw FormLeft{};
  }
}

void showForm(ProgramContext& context) {
  showFrame(context, "EXPORT TO A SPREADSHEET", 2);
  for (std::size_t i = 0; i < choices.size(); ++i)
    writeAt(context, firstChoiceRow + static_cast<int>(i), column,
            std::to_string(i + 1) + ".  " + std::string(choices[i].label), 2);
  writeAt(context, 23, 1, "Answer each question.  [Esc] = Back to the menu.", 8);
}

// The reference points into the static choices array, so it stays valid after this returns.
const Choice& askWhat(ProgramContext& context) {
  writeAt(context, askRow, column, "Export which (1-8)?", 1);
  for (;;) {
    int n = askMenu(context, static_cast<int>(choices.size()));
    if (n >= 1) {
      const Choice& choice = choices[static_cast<std::size_t>(n - 1)];
      writeAt(context, askRow, answerColumn, Text(choice.label), 2);
      return choice;
    }
  }
}

void askStore(ProgramContext& context, ExportRequest& request) {
  writeAt(context, askRow + 1, column, "Store (1-4, A = all):", 1);
  for (;;) {
    ask(context, 1, 1, askRow + 1, "A");
    const Text& text = context.result.fieldText;
    // A leaves request.store at its default; a digit is stored as its number, so '3' gives 3.
    if (text == "A" || text == "a") break;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') {
      request.store = text[0] - '0';
      break;
    }
    beep(context);
  }
  writeAt(context, askRow + 2, column, "Members only (Y/N):", 1);
  ask(context, 2, 1, askRow + 2, "N");
  request.membersOnly = context.result.fieldText == "Y";
}

// Repeats the question until dateError is 0. DateWork is new on each pass, so an earlier error
// cannot linger.
Text askDate(ProgramContext& context, int row, std::string_view label, const Text& old) {
  writeAt(context, row, column, label, 1);
  for (;;) {
    ask(context, 3, 10, row, old);
    DateWork date;
    Text text = context.result.fieldText;
    validateDate(context.state, date, text, [&context] { beep(context); });
    if (date.dateError == 0) return text;
  }
}

void askDays(ProgramContext& context, ExportRequest& request) {
  request.from = askDate(context, askRow + 1, "From (MM-DD-YYYY):", context.todayText);
  for (;;) {
    request.to = askDate(context, askRow + 2, "To (MM-DD-YYYY):", request.from);
    // Day numbers are compared because the text begins with the month: 12-31-2023 would sort after
    // 01-01-2024. Equal days pass as a one-day range; an earlier end asks only for To again.
    if (dayNumberOf(context.state, request.to) >= dayNumberOf(context.state, request.from)) return;
    beep(context);
  }
}

void askFormat(ProgramContext& context, ExportRequest& request) {
  bool xlsx = exporting::canWriteXlsx();
  writeAt(
      context, formatRow, column,
      xlsx ? "Format: 1 = CSV  2 = CSV for Excel  3 = XLSX" : "Format: 1 = CSV  2 = CSV for Excel",
      1);
  int n = 0;
  while (n == 0) n = askMenu(context, xlsx ? 3 : 2);
  // 1 gives CSV, 2 gives CSV with excel set, 3 gives XLSX with excel false.
  request.format = n == 3 ? SheetFormat::xlsx : SheetFormat::csv;
  request.excel = n == 2;
}

// KIND-YYYY-MM-DD.EXT in the export directory, made when it is not there yet.
std::string targetName(const ProgramContext& context, const ExportRequest& request, bool items) {
  const Text& today = context.todayText;
  std::string kind(exporting::kindName(request.kind));
  // Both invoice choices have the same kindName, so item lines need a name of their own.
  if (items) kind = "invoice-items";
  // todayText is MM-DD-YYYY: 03-09-2024 is cut into 2024, 03 and 09, giving for example
  // invoice-items-2024-03-09.csv.
  std::string name = kind + "-" + today.substr(6, 4) + "-" + today.substr(0, 2) + "-" +
                     today.substr(3, 2) + (request.format == SheetFormat::xlsx ? ".xlsx" : ".csv");
  std::string directory = context.state.station.exportDirectory;
  if (!directory.empty()) std::filesystem::create_directories(directory);
  // Joined as they stand, so a non-empty exportDirectory has to bring its own trailing separator.
  return directory + name;
}

// The rows of the outcome and the prompt lines, blank for what comes next.
void clearOutcome(ProgramContext& context) {
  for (int row : {doneRow, doneRow + 1, 23, 24}) writeAt(context, row, 1, Text(80, ' '), 1);
}

void showDone(ProgramContext& context, const exporting::ExportResult& result) {
  clearOutcome(context);
  writeAt(context, doneRow, column, "Written:", 1);
  Text path = result.path;
  // The label leaves room for 65 characters. A path of 100 becomes "..." and its last 62, which
  // keeps the file name's end in sight.
  if (path.size() > 80 - column - 9) path = "..." + path.substr(path.size() - (80 - column - 12));
  writeAt(context, doneRow, column + 9, path, 2);
  Text rows = std::to_string(result.tally.rows) + " rows";
  // damageLine serves only as the test for damage; the count shown comes from the tally.
  if (std::string damage = exporting::damageLine(result.tally); !damage.empty())
    rows += "; " + std::to_string(result.tally.damage.values) + " damaged values kept as text";
  writeAt(context, doneRow + 1, column, rows, 1);
}

void showFailure(ProgramContext& context, const std::string& why) {
  clearOutcome(context);
  beep(context);
  writeAt(context, doneRow, column, "NOT WRITTEN:", 5);
  // 74 characters from column 6 end at column 79, so a long message cannot run past the row.
  writeAt(context, doneRow + 1, column, Text(why.substr(0, 80 - column)), 5);
}

// All questions come before any file work, so Esc leaves neither a directory nor a file behind.
void exportOnce(ProgramContext& context) {
  showForm(context);
  const Choice& choice = askWhat(context);
  ExportRequest request;
  request.kind = choice.kind;
  request.items = choice.items;
  if (request.kind == ExportKind::customers) askStore(context, request);
  if (exporting::takesDates(request.kind)) askDays(context, request);
  askFormat(context, request);
  writeAt(context, doneRow, column, "EXPORTING...", 5);
  try {
    // Inside the try because making the directory can throw, which then shows as NOT WRITTEN.
    request.output = targetName(context, request, choice.items);
    showDone(context,
             exporting::runExport(context.state, request, exporting::Placement::keepExisting));
  } catch (const std::exception& failure) {
    showFailure(context, failure.what());
  }
  // Either outcome has blanked row 23, so nothing of the longer form prompt remains beside this
  // one.
  writeAt(context, 23, 1, "Press any key to return to the menu.", 8);
  context.keyboard().wait();
}

}  // namespace

void runExportForm(ProgramContext& context) {
  // Put back after the catch, so the menu's keys return both after an export and after Esc.
  std::array<Number, 12> keys = context.state.functionKeyAction;
  context.state.functionKeyAction.fill(0);  // the menu's keys do not reach into the form
  try {
    exportOnce(context);
  } catch (const FormLeft&) {
  }
  context.state.functionKeyAction = keys;
}

}  // namespace qdn
