// The form is a loop around editField per page: a field's text is checked, stored and redrawn,
// then the cursor moves on; a key that abandons the entry runs its action from the tables,
// which move the cursor, turn the page, print or leave.
#include "cuslabel/criteria_form.hpp"

#include <memory>
#include <string_view>

#include "cuslabel/criteria_form_fields.hpp"
#include "cuslabel/criteria_form_screen.hpp"
#include "cuslabel/label_criteria.hpp"
#include "frame/action_tables.hpp"
#include "frame/dates.hpp"
#include "frame/field_editor.hpp"
#include "frame/field_types.hpp"
#include "frame/numbers.hpp"
#include "frame/program_start.hpp"

namespace qdn::cuslabel {

namespace {

// Escape action 1 leaves the program, as in every program of the suite; the form's Esc is 2.
constexpr int leaveAction = 1;
constexpr int saveAndPrint = 2;

bool isOneOf(const Text& typed, std::string_view letters) {
  return typed.size() == 1 && letters.find(typed[0]) != std::string_view::npos;
}

bool isCityEntry(int k) { return k >= entry::firstCity && k <= entry::lastCity; }

class CriteriaForm {
 public:
  CriteriaForm(ProgramContext& context, LabelProgram& program);
  [[noreturn]] void run();

 private:
  void showPage();
  void enterPage();
  void enterField();
  void request(const CriteriaField& field);
  bool accepts(const CriteriaField& field, Text& typed);
  void store(const CriteriaField& field, const Text& typed);
  void turnTo(int page);
  void back();
  void escape();
  void beep() { context_.console().write(context_.state.bellText); }

  ProgramContext& context_;
  LabelProgram& program_;
  ActionTables tables_;
  bool frameShown_ = false;  // the form's frame is on the screen: a new page clears rows 2-21
  bool pageTurned_ = false;
};

CriteriaForm::CriteriaForm(ProgramContext& context, LabelProgram& program)
    : context_(context), program_(program) {
  auto leave = [](ProgramContext& c) { leaveToMenu(c); };
  auto turn = [this](ProgramContext&) {
    turnTo(program_.page == firstPage ? secondPage : firstPage);
  };
  tables_.onKey(1, 1, [this](ProgramContext&) { back(); })
      .onKey(3, 1, turn)
      .onKey(4, 1, turn)
      .onKey(10, 1, leave)
      .onEscape(leaveAction, leave)
      .onEscape(saveAndPrint, [this](ProgramContext&) { escape(); });
}

void CriteriaForm::run() {
  program_.page = firstPage;
  for (;;) {
    showPage();
    enterPage();
  }
}

void CriteriaForm::showPage() {
  drawCriteriaPage(context_, program_, program_.page, frameShown_);
  frameShown_ = true;
  auto& action = context_.state.functionKeyAction;
  action.fill(0);
  for (int key : {1, 2, 3, 4, 10}) action[key] = 1;  // F2 at 1 is Enter
}

void CriteriaForm::enterPage() {
  program_.field = firstFieldOf(program_.page);
  pageTurned_ = false;
  while (!pageTurned_) {
    try {
      enterField();
    } catch (const EntryAbandoned& left) {
      dispatch(context_, tables_, left);
    }
  }
}

// A rejected text beeps and leaves the cursor on the field, which shows its old value again.
void CriteriaForm::enterField() {
  CriteriaField field = criteriaField(program_.page, program_.field);
  if (program_.page == secondPage) {
    clearFormatBox(context_);
    if (field.shown == Shown::format) showFormatBox(context_);
  }
  request(field);
  editField(context_);
  Text typed = context_.result.fieldText;
  if (!typed.empty()) {
    if (!accepts(field, typed)) {
      beep();
      return;
    }
    store(field, typed);
  }
  displayLabelCriterion(context_, program_, field.entry);
  program_.field = nextField(program_, program_.page, program_.field);
}

void CriteriaForm::request(const CriteriaField& field) {
  FieldRequest& r = context_.field;
  r = FieldRequest{};
  r.fieldType = field.type;
  r.fieldLength = field.length;
  r.fieldRow = field.row;
  r.fieldColumn = field.column;
  r.fieldTemplate = program_.criteria[field.entry];
  r.escapeAction = saveAndPrint;
  switch (field.bounds) {
    case Bounds::none: break;
    case Bounds::customerRange:
      r.fieldMin = 1;
      r.fieldMax = static_cast<Number>(highestOfStore(program_, chosenStore(program_)));
      break;
    case Bounds::statistics: r.fieldMax = 9999; break;
    case Bounds::format:
      r.fieldMin = 1;
      r.fieldMax = formatCount;
      break;
  }
}

// The letters the editor cannot check, and the dates (normalised in place).
bool CriteriaForm::accepts(const CriteriaField& field, Text& typed) {
  auto beeper = [this] { beep(); };
  switch (field.shown) {
    case Shown::sortOrder: return isOneOf(typed, "NCZ");
    case Shown::store: return isOneOf(typed, "1234A");
    case Shown::period: return isOneOf(typed, "ABC");
    default: break;
  }
  if (field.type == fieldTypes::date) {
    validateDate(context_.state, context_.date, typed, beeper);
  } else if (field.type == fieldTypes::monthDay) {
    validateMonthDay(context_.state, context_.date, typed, beeper);
  } else {
    return true;
  }
  return context_.date.dateError == 0;
}

// A new store brings its whole range; the selection is stale once a page 1 or city entry changes.
void CriteriaForm::store(const CriteriaField& field, const Text& typed) {
  program_.criteria[field.entry] = typed;
  if (field.shown == Shown::store && typed != "A") {
    program_.criteria[entry::firstCustomer] = Text("1");
    program_.criteria[entry::lastCustomer] =
        numberText(static_cast<Number>(highestOfStore(program_, chosenStore(program_))));
  }
  if (pageOfEntry(field.entry) == firstPage || isCityEntry(field.entry))
    program_.labelsLoaded = false;
}

void CriteriaForm::turnTo(int page) {
  program_.page = page;
  pageTurned_ = true;
}

void CriteriaForm::back() {
  displayLabelCriterion(context_, program_, criteriaField(program_.page, program_.field).entry);
  program_.field = previousField(program_, program_.page, program_.field);
}

// Page 1 shows the print options first; page 2 prints and comes back on the page it is told,
// on a screen the printing has used.
void CriteriaForm::escape() {
  if (program_.page == firstPage) {
    turnTo(secondPage);
    return;
  }
  FormPage next = printCustomerLabels(context_, program_);
  frameShown_ = false;
  turnTo(next == FormPage::first ? firstPage : secondPage);
}

}  // namespace

void runCriteriaForm(ProgramContext& context, LabelProgram& program) {
  CriteriaForm(context, program).run();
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
