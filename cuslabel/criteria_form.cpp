// The form on the frame's form engine: the field tables of both pages with the hooks that are
// the labels' own. A typed text is checked (letters the editor cannot check, dates), stored
// (a new store brings its whole range; the selection goes stale), and redrawn. Esc on page 1
// turns to the print options, on page 2 prints.
#include "cuslabel/criteria_form.hpp"

#include <memory>
#include <string_view>

#include "cuslabel/criteria_form_fields.hpp"
#include "cuslabel/criteria_form_screen.hpp"
#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_steps.hpp"
#include "frame/dates.hpp"
#include "frame/field_types.hpp"
#include "frame/form_pages.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"

namespace qdn::cuslabel {

namespace {

constexpr int saveAndPrint = 2;  // escape action 1 leaves the program, as everywhere

bool isOneOf(const Text& typed, std::string_view letters) {
  return typed.size() == 1 && letters.find(typed[0]) != std::string_view::npos;
}

bool isCityEntry(int k) { return k >= entry::firstCity && k <= entry::lastCity; }

class CriteriaForm {
 public:
  CriteriaForm(ProgramContext& context, LabelProgram& program)
      : context_(context), program_(program) {}

  qdn::FormPage page(int number);

 private:
  Verdict check(const FormField& field, Text& typed);
  void store(const FormField& field, const Text& typed);
  void escape(FormRun& run);

  ProgramContext& context_;
  LabelProgram& program_;
};

qdn::FormPage CriteriaForm::page(int number) {
  qdn::FormPage page;
  page.fields = pageFields(number);
  page.escape = {saveAndPrint, [this](FormRun& run) { escape(run); }};
  page.draw = [this, number](FormRun& run, bool fullFrame) {
    program_.page = number;
    drawCriteriaPage(context_, program_, number, !fullFrame);
    run.showKeyHelp("[Esc] = SAVE & PRINT");
  };
  page.value = [this](const FormField& f) { return program_.criteria[f.entry]; };
  page.show = [this](const FormField& f) { displayLabelCriterion(context_, program_, f.entry); };
  page.check = [this](const FormField& f, Text& typed) { return check(f, typed); };
  page.store = [this](const FormField& f, const Text& typed) { store(f, typed); };
  page.skipped = [this](const FormField& f, Travel) { return passedOver(program_, f); };
  page.request = [this](const FormField& f, FieldRequest& request) {
    if (shownOf(f) != Shown::customerNumber) return;
    request.fieldMin = 1;
    request.fieldMax = static_cast<Number>(highestOfStore(program_, chosenStore(program_)));
  };
  page.before = [this, number](const FormField& f) {
    program_.field = f.entry;
    if (number != secondPage) return;
    clearFormatBox(context_);
    if (shownOf(f) == Shown::format) showFormatBox(context_);
  };
  return page;
}

// The letters the editor cannot check, and the dates (normalised in place; the date check
// beeps of its own, then the form beeps as for any rejected value).
Verdict CriteriaForm::check(const FormField& field, Text& typed) {
  auto verdict = [](bool accepted) { return accepted ? Verdict::accept : Verdict::reject; };
  switch (shownOf(field)) {
    case Shown::sortOrder: return verdict(isOneOf(typed, "NCZ"));
    case Shown::store: return verdict(isOneOf(typed, "1234A"));
    case Shown::period: return verdict(isOneOf(typed, "ABC"));
    default: break;
  }
  auto beeper = [this] { beep(context_); };
  if (field.type == fieldTypes::date) {
    validateDate(context_.state, context_.date, typed, beeper);
  } else if (field.type == fieldTypes::monthDay) {
    validateMonthDay(context_.state, context_.date, typed, beeper);
  } else {
    return Verdict::accept;
  }
  return verdict(context_.date.dateError == 0);
}

// A new store brings its whole range; the selection is stale once a page 1 or city entry changes.
void CriteriaForm::store(const FormField& field, const Text& typed) {
  program_.criteria[field.entry] = typed;
  if (shownOf(field) == Shown::store && typed != "A") {
    program_.criteria[entry::firstCustomer] = Text("1");
    program_.criteria[entry::lastCustomer] =
        numberText(static_cast<Number>(highestOfStore(program_, chosenStore(program_))));
  }
  if (pageOfEntry(field.entry) == firstPage || isCityEntry(field.entry))
    program_.labelsLoaded = false;
}

// Page 1 shows the print options first; page 2 prints and comes back on the page it is told,
// on a screen the printing has used.
void CriteriaForm::escape(FormRun& run) {
  if (run.page() == firstPage) {
    run.turnTo(secondPage);
    return;
  }
  FormPage next = printCustomerLabels(context_, program_);
  run.redrawFrame();
  run.turnTo(next == FormPage::first ? firstPage : secondPage);
}

}  // namespace

void runCriteriaForm(ProgramContext& context, LabelProgram& program) {
  CriteriaForm form(context, program);
  FormRun run(context, {form.page(firstPage), form.page(secondPage)});
  atStep(context, step::criteriaForm, [&] {
    for (;;) run.run(firstPage);  // only F10 (or an Esc that leaves) ends the form
  });
}

MainMenu labelMainMenu(LabelProgram& program) {
  auto started = std::make_shared<bool>(false);
  return [&program, started](ProgramContext& context) {
    if (!*started) {
      startLabelProgram(context, program);
      *started = true;
    }
    runCriteriaForm(context, program);
  };
}

}  // namespace qdn::cuslabel
