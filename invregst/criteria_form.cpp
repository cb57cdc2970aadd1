// The form on the frame's form engine: one page of eight fields. A new date is taken only when
// its day has invoices; the range then runs to the new count, the first invoice kept.
#include "invregst/criteria_form.hpp"

#include <memory>
#include <utility>

#include "frame/dates.hpp"
#include "frame/field_types.hpp"
#include "frame/form_pages.hpp"
#include "frame/numbers.hpp"
#include "frame/pause_loop.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "invregst/criteria_form_screen.hpp"
#include "invregst/register_report.hpp"
#include "invregst/register_steps.hpp"

namespace qdn::invregst {

namespace {

namespace types = fieldTypes;

constexpr int dateEntry = 1, firstEntry = 2, lastEntry = 3, firstAnswerEntry = 4;
constexpr int produceReport = 1;

FormField field(int entry, int row, int type, int length) {
  return formField(entry, row, valueColumn, type, length);
}

std::vector<FormField> formFields() {
  std::vector<FormField> fields = {field(dateEntry, dateRow, types::date, 10),
                                   field(firstEntry, firstInvoiceRow, types::integer, 4),
                                   field(lastEntry, lastInvoiceRow, types::integer, 4)};
  // Entries 4 to 8 stand on rows 7 to 11. valueOf turns the entry number back into the index, so
  // entry 4 is include[0] and entry 8 is include[4].
  for (int i = 0; i < 5; ++i)
    fields.push_back(field(firstAnswerEntry + i, firstAnswerRow + i, types::yesNo, 1));
  return fields;
}

// Returns a reference because page.value reads and page.store writes through this one mapping.
Text& valueOf(RegisterCriteria& criteria, int entry) {
  switch (entry) {
    case dateEntry: return criteria.reportDate;
    case firstEntry: return criteria.firstInvoice;
    case lastEntry: return criteria.lastInvoice;
    default: return criteria.include.at(static_cast<std::size_t>(entry - firstAnswerEntry));
  }
}

class CriteriaForm {
 public:
  CriteriaForm(ProgramContext& context, RegisterProgram& program)
      : context_(context), program_(program) {}

  qdn::FormPage page();

 private:
  Verdict checkDate(Text& typed);
  void noInvoiceMessage();

  ProgramContext& context_;
  RegisterProgram& program_;
};

// The page's callbacks hold this, so the CriteriaForm must outlive the FormRun that gets the page;
// runCriteriaForm declares the form first for that reason.
qdn::FormPage CriteriaForm::page() {
  qdn::FormPage page;
  page.fields = formFields();
  page.keys = onePageFormKeys();
  // F10 gets a role of its own so that the day's invoice file is closed before control goes back
  // to the menu.
  for (FormKey& key : page.keys) {
    if (key.key != 10) continue;
    key.role = KeyRole::own;
    key.run = [this](FormRun&) {
      program_.invoices.close();
      leaveToMenu(context_);
    };
  }
  page.escape = {produceReport, [this](FormRun& run) {
                   drawFormValues(context_, program_);
                   run.finish(produceReport);
                 }};
  page.draw = [this](FormRun& run, bool fullFrame) {
    if (fullFrame) showFrame(context_, "INVOICE REGISTER REPORT", 2);
    drawFormLabels(context_, program_);
    drawFormValues(context_, program_);
    run.showKeyHelp("[Esc] = SAVE & PRINT.");
  };
  page.value = [this](const FormField& f) { return valueOf(program_.criteria, f.entry); };
  page.show = [this](const FormField&) { drawFormValues(context_, program_); };
  page.check = [this](const FormField& f, Text& typed) {
    return f.entry == dateEntry ? checkDate(typed) : Verdict::accept;
  };
  page.store = [this](const FormField& f, const Text& typed) {
    valueOf(program_.criteria, f.entry) = typed;
  };
  // The limits are read from invoiceCount at each request, so after a change of date the two range
  // entries are held to the new day's count.
  page.request = [this](const FormField& f, FieldRequest& request) {
    if (f.entry != firstEntry && f.entry != lastEntry) return;
    request.fieldMin = 1;
    request.fieldMax = static_cast<Number>(program_.invoiceCount);
  };
  return page;
}

// A valid new date whose day holds invoices becomes the day: its file, count and weekday, the
// range's end at the new count. The date as it stands changes nothing.
Verdict CriteriaForm::checkDate(Text& typed) {
  validateDate(context_.state, context_.date, typed, [this] { beep(context_); });
  if (context_.date.dateError != 0) return Verdict::rejectQuietly;  // the check has beeped
  if (typed == program_.criteria.reportDate) return Verdict::accept;  // the range stays as set
  // The day is opened in a local file object. If it holds no invoices, the function returns with
  // the program's file, count, weekday and range still those of the old date.
  InvoiceFile day;
  day.openInvoiceFile(context_.state, typed);
  int count = day.heldInvoiceCount(day.readInvoiceHeader());
  if (count < 1) {
    noInvoiceMessage();
    return Verdict::rejectQuietly;
  }
  // From here on the new day is accepted. The count must be set before drawRangePrompts, whose
  // prompts name it; reportDate is not written here but by page.store.
  program_.invoices = std::move(day);
  program_.invoiceCount = count;
  program_.criteria.lastInvoice = numberText(static_cast<Number>(count));
  weekdayName(context_.state, context_.date, typed);
  program_.weekday = context_.date.weekdayText;
  drawRangePrompts(context_, program_);
  return Verdict::accept;
}

void CriteriaForm::noInvoiceMessage() {
  beep(context_);
  writeAt(context_, dateRow, valueColumn, " NO INVOICE ON FILE FOR THIS DATE!", 5);
  pauseLoop(context_, context_.state.messagePause);
  // The message is 34 characters long; 35 blanks from column 46 wipe it out up to column 80.
  writeAt(context_, dateRow, valueColumn, std::string(35, ' '), 1);
}

}  // namespace

// The order matters: the date is needed to open the day, and the last invoice is taken from the
// count of the day just opened.
void setFormDefaults(ProgramContext& context, RegisterProgram& program) {
  RegisterCriteria& criteria = program.criteria;
  criteria.reportDate = systemDateText(context);
  criteria.firstInvoice = Text("1");
  openDay(context, program, criteria.reportDate);
  criteria.lastInvoice = numberText(static_cast<Number>(program.invoiceCount));
}

void runCriteriaForm(ProgramContext& context, RegisterProgram& program) {
  CriteriaForm form(context, program);
  // One FormRun serves every pass. Its callbacks look into program each time they are called, so
  // defaults set again show up without building the page anew.
  FormRun run(context, {form.page()});
  for (;;) {
    atStep(context, step::criteriaForm, [&] {
      setFormDefaults(context, program);
      run.redrawFrame();
      run.run();  // only Esc finishes it; F10 leaves the program
    });
    // The report is produced after atStep has returned, so it does not run under the form's step
    // number. When it comes back, the loop sets the defaults again and redraws the whole frame.
    produceRegister(context, program);
  }
}

MainMenu registerMainMenu(RegisterProgram& program) {
  // The menu holds program by reference, so program must live as long as the returned MainMenu is
  // used.
  return [&program](ProgramContext& context) { runCriteriaForm(context, program); };
}

}  // namespace qdn::invregst
