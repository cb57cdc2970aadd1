// The form on the frame's form engine: one page of 40 fields, the totals passed over in the
// direction of travel. A typed value is kept as typed; F10 leaves the day as it was on disk,
// Esc saves it when something was typed. The command screen's Esc leaves for the menu.
#include "franlog/log_form.hpp"

#include "frame/field_types.hpp"
#include "frame/form_pages.hpp"
#include "frame/key_answers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "franlog/log_form_screen.hpp"
#include "franlog/log_steps.hpp"
#include "franlog/log_totals.hpp"

namespace qdn::franlog {

namespace {

// Runs the day's form over the shared LogProgram: the engine calls back into LogForm, which reads
// and stores values by line number and uses the changed flag to decide whether Esc writes the
// file. runLogForm clears that flag first, then either runs the engine or, in remove mode, draws
// the same form without it and asks one question. Both ways end by switching the form's function
// keys off.
constexpr int backToMenu = 1;
constexpr int formEscape = 3;
// The bound in both directions for every field, whole number or money.
constexpr Number largestValue = 99999;

std::vector<FormField> lineFields() {
  std::vector<FormField> fields;
  // Fields are made in line order from 1, and the page's callbacks use a field's entry as the
  // index into the values, where 0 is unused.
  for (int line = 1; line <= formLines; ++line) {
    LinePlace place = placeOf(line);
    int type = place.money ? fieldTypes::decimal : fieldTypes::integer;
    fields.push_back(formField(line, place.row, place.column, type, 8, -largestValue,
                               largestValue));
  }
  return fields;
}

void drawForm(ProgramContext& context, LogProgram& program) {
  context.frame.skipLowerBorder = 1;
  showFrame(context, "DAILY FRANCHISE REPORT LOG", 2);
  drawFormTexts(context);
  for (int line = 1; line <= formLines; ++line) showLine(context, program, line);
}

class LogForm {
 public:
  LogForm(ProgramContext& context, LogProgram& program) : context_(context), program_(program) {}

  // The callbacks hold this object's address, so the LogForm must outlive the FormRun that is
  // given the page.
  FormPage page() {
    FormPage page;
    page.fields = lineFields();
    page.keys = {{1, 1, "CURSOR\x18", KeyRole::previousField, {}},
                 {2, 1, "CURSOR\x19", KeyRole::enter, {}},
                 {10, 1, " ABORT ", KeyRole::own, [this](FormRun& run) { abort(run); }}};
    page.escape = {formEscape, [this](FormRun& run) { save(run); }};
    // Leaves by exception, past save and abort, so values typed since the last save are not
    // written.
    page.otherEscapes = {{backToMenu, [](FormRun&) { throw RestartAtMainMenu{}; }}};
    page.draw = [this](FormRun& run, bool) {
      drawForm(context_, program_);
      run.showKeyHelp("");
    };
    page.value = [this](const FormField& f) {
      return program_.values[static_cast<std::size_t>(f.entry)];
    };
    page.show = [this](const FormField& f) { showLine(context_, program_, f.entry); };
    page.store = [this](const FormField& f, const Text& typed) {
      program_.values[static_cast<std::size_t>(f.entry)] = typed;
      // Set on every store without comparing with the old text, so typing the same figure again
      // also makes Esc write the log.
      program_.changed = true;
    };
    // The direction is ignored here: a computed line is passed over whichever way the user moves.
    page.skipped = [](const FormField& f, Travel) { return isComputedLine(f.entry); };
    return page;
  }

 private:
  // Only the file is left alone; program_.values still holds what was typed.
  void abort(FormRun& run) {
    if (program_.changed) {
      program_.changed = false;
      showLine(context_, program_, run.field().entry);
    }
    run.finish();
  }
  void save(FormRun& run) {
    // Without a stored value nothing is written, so a new day whose proposed figures are left
    // untouched gets no log from this form.
    if (program_.changed) {
      program_.changed = false;
      showLine(context_, program_, run.field().entry);
      atStep(context_, step::logFile,
             [&] { saveLog(context_.state, program_.date, program_.values); });
    }
    run.finish();
  }

  ProgramContext& context_;
  LogProgram& program_;
};

// Y or 1 removes the day; N, 2 or Esc keeps it; any other key is refused.
void askRemoval(ProgramContext& context, LogProgram& program) {
  // The prompt is 24 characters long, so the cursor block lands right after it, at column 71.
  writeAt(context, 22, 47, "REMOVE THIS DATE (Y/N)? ", 1);
  writeAt(context, 22, 71, context.state.cursorBlockText, 5);
  beep(context);
  if (askYesNo(context))
    atStep(context, step::logFile, [&] { removeLog(context.state, program.date); });
}

void disableFormKeys(ProgramContext& context) {
  for (int k : {1, 2, 10}) context.state.functionKeyAction[static_cast<std::size_t>(k)] = 0;
}

}  // namespace

void runLogForm(ProgramContext& context, LogProgram& program) {
  // Cleared before the form opens, so that only what is typed in this run counts as a change.
  program.changed = false;
  atStep(context, step::form, [&] {
    if (program.mode == LogMode::remove) {
      drawForm(context, program);
      // No FormRun sets up the key help in this mode, so the labels are put in place by hand
      // before showKeyHelp; they repeat those in LogForm::page and should change with them.
      context.state.functionKeyLabel[1] = "CURSOR\x18";
      context.state.functionKeyLabel[2] = "CURSOR\x19";
      context.state.functionKeyLabel[10] = " ABORT ";
      context.frame.promptText.clear();
      showKeyHelp(context);
      askRemoval(context, program);
    } else {
      // Declared before the run and so destroyed after it, as the page's callbacks need.
      LogForm form(context, program);
      FormRun run(context, {form.page()});
      run.run();
    }
  });
  disableFormKeys(context);
}

}  // namespace qdn::franlog
