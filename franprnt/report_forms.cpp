// Both forms are one page of one field on the frame's form engine. The report is printed
// inside the Esc action; whether it was printed or abandoned, the form is done and the reports
// menu comes back.
#include "franprnt/report_forms.hpp"

#include <cctype>
#include <functional>
#include <string>

#include "frame/control_flow.hpp"
#include "frame/dates.hpp"
#include "frame/field_types.hpp"
#include "frame/form_pages.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "franprnt/report_layout.hpp"
#include "franprnt/report_printing.hpp"
#include "franprnt/report_steps.hpp"

namespace qdn::franprnt {

namespace {

constexpr int printAction = 3;  // escape action 1 leaves the program, as everywhere
constexpr int fieldRow = 3;
// Both prompts are 34 characters long from column 1. Their last blank and the blank written before
// the value share column 34, so the value itself starts in column 35.
constexpr int fieldColumn = 34;
constexpr std::string_view promptText = "[Esc] = PRINT REPORT";

// What differs between the weekly and the monthly form; runPeriodForm does the rest. check may
// rewrite the typed text into its standard form, and report receives the value the form holds when
// Esc is pressed.
struct PeriodForm {
  std::string_view title;
  std::string_view prompt;  // ends at the field's column
  std::string_view note;    // what the period covers
  int type;
  int length;
  std::function<Verdict(ProgramContext&, Text&)> check;
  std::function<FranchiseReport(ProgramContext&, const Text&)> report;
};

// A date of the suite's range, as validateDate puts it; it beeps when it refuses.
Verdict checkDate(ProgramContext& context, Text& typed) {
  validateDate(context.state, context.date, typed, [&] { beep(context); });
  return context.date.dateError != 0 ? Verdict::rejectQuietly : Verdict::accept;
}

// MM-YYYY, checked as the first day of that month: "1-2027" becomes "01-2027".
Verdict checkMonth(ProgramContext& context, Text& typed) {
  // Only the first dash is exempt from the digit test, so a second one fails it. "1-2027" has its
  // dash at 1 and 6 - 1 - 1 = 4 characters after it, and passes.
  std::size_t dash = typed.find('-');
  bool digits = true;
  for (std::size_t i = 0; i < typed.size(); ++i)
    if (i != dash && !std::isdigit(static_cast<unsigned char>(typed[i]))) digits = false;
  if (dash == std::string::npos || dash == 0 || dash > 2 || typed.size() - dash - 1 != 4 ||
      !digits) {
    beep(context);
    return Verdict::rejectQuietly;
  }
  Text day = std::string(2 - dash, '0') + typed.substr(0, dash) + "-01-" + typed.substr(dash + 1);
  // The month number and the year are judged here, as part of a whole date. checkDate beeps itself
  // when it refuses, so no beep is added.
  if (checkDate(context, day) != Verdict::accept) return Verdict::rejectQuietly;
  // Drops the day again: of "01-01-2027" the first three characters and those from position 6 on
  // make "01-2027".
  typed = day.substr(0, 3) + day.substr(6);
  return Verdict::accept;
}

void printPeriod(ProgramContext& context, const PeriodForm& form, const Text& value) {
  FranchiseReport report = atStep(context, step::readingLogs, [&] {
    writeAt(context, fieldRow + 2, 1, "READING THE DAY LOGS...", 5);
    // Puts the notice on the screen before the reading starts, which holds up the program until
    // the report is built.
    context.console().present();
    return form.report(context, value);
  });
  try {
    // An abandoned printout ends here like a finished one, so the Esc action goes on to finish the
    // form. Other exceptions pass through.
    printFranchiseReport(context, report);
  } catch (const ReportAbandoned&) {
  }
}

// value is this function's own copy and the form's only state: store writes it, while show and the
// Esc action read it. The closures hold it by reference, which works because the run ends before
// this function returns.
void runPeriodForm(ProgramContext& context, const PeriodForm& form, Text value) {
  FormPage page;
  page.fields = {formField(1, fieldRow, fieldColumn, form.type, form.length)};
  page.keys = onePageFormKeys();
  // Replaces the last of the standard keys with one that finishes the form without printing.
  page.keys.back() = {10, 1, " ABORT ", KeyRole::own, [](FormRun& run) { run.finish(); }};
  page.escape = {printAction, [&](FormRun& run) {
                   printPeriod(context, form, value);
                   run.finish();
                 }};
  page.draw = [&](FormRun& run, bool) {
    showFrame(context, form.title, 2);
    writeAt(context, fieldRow, 1, form.prompt, 1);
    writeAt(context, fieldRow + 5, 1, form.note, 1);
    run.showKeyHelp(Text(promptText));
  };
  page.value = [&](const FormField&) { return value; };
  page.show = [&](const FormField&) {
    writeAt(context, fieldRow, fieldColumn, " " + value + " ", 2);
  };
  page.store = [&](const FormField&, const Text& typed) { value = typed; };
  page.check = [&](const FormField&, Text& typed) { return form.check(context, typed); };
  FormRun run(context, {page});
  atStep(context, step::form, [&] { run.run(); });
}

}  // namespace

void runWeeklyForm(ProgramContext& context) {
  PeriodForm form{
      "WEEKLY FRANCHISE REPORT",
      "  ENTER THE LAST DAY OF THE WEEK: ",
      "The report covers the seven days that end on this day.",
      fieldTypes::date,
      10,
      checkDate,
      [](ProgramContext& c, const Text& lastDay) { return weekEndingReport(c.state, lastDay); }};
  // The logs are searched before the form is drawn, hence the reading step here; the day found is
  // the value the form proposes.
  Text lastDay = atStep(context, step::readingLogs,
                        [&] { return lastLoggedDayBefore(context.state, context.todayNumber); });
  runPeriodForm(context, form, lastDay);
}

void runMonthlyForm(ProgramContext& context) {
  PeriodForm form{"MONTHLY FRANCHISE REPORT",
                  "       ENTER THE MONTH (MM-YYYY): ",
                  "The report covers every day of the month.",
                  fieldTypes::text,
                  7,
                  checkMonth,
                  [](ProgramContext& c, const Text& month) { return monthReport(c.state, month); }};
  // The proposed month comes from today's date alone, so no log is read before the form appears.
  runPeriodForm(context, form, defaultMonth(context.todayText));
}

}  // namespace qdn::franprnt
