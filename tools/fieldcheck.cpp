// One text field on the frame, for checking the field editor in a real terminal by eye or by a
// script: [F2] or [ENTER] takes the text, which is then shown; Esc leaves through the menu exit;
// Ctrl-C and Ctrl-D bring up the interrupt and command screens as in every program.
#include <string>

#include "frame/action_tables.hpp"
#include "frame/field_editor.hpp"
#include "frame/numbers.hpp"
#include "frame/program_runner.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"

namespace {

using namespace qdn;

constexpr ProgramTraits fieldCheck{.programName = "FIELDCHK.EXE",
                                   .opensKeysFile = false,
                                   .exitTitle = "PROCEEDING TO REPORTS MENU",
                                   .exitToken = "FIELDCHK"};

void showScreen(ProgramContext& context) {
  showFrame(context, "QDN PLUS BACK OFFICE - FIELD CHECK", 2);
  context.frame.promptText = "Type a text; [F2] or [ENTER] takes it.";
  context.state.functionKeyLabel[2] = " ENTER ";
  showKeyHelp(context);
  setPair(context, 1);
  context.console().locate(24, 1);
  context.console().write("[Esc] = Exit." + std::string(67, ' '));
  context.console().locate(5, 1);
  context.console().write("Text: ");
}

void askText(ProgramContext& context) {
  FieldRequest& field = context.field;
  field = FieldRequest{};
  field.fieldType = 1;
  field.fieldLength = 20;
  field.fieldRow = 5;
  field.fieldColumn = 7;
  field.escapeAction = 1;
  field.trailClear = 2;
  editField(context);
}

void showEntered(ProgramContext& context, int count) {
  setPair(context, 2);
  context.console().locate(8, 1);
  context.console().write("Entered (" + numberText(static_cast<Number>(count)) + "): [" +
                          context.result.fieldText + "]" + std::string(22, ' '));
}

void mainMenu(ProgramContext& context) {
  ActionTables tables;
  tables.onEscape(1, [](ProgramContext& c) { leaveToMenu(c); });
  context.state.functionKeyAction.fill(0);
  context.state.functionKeyAction[2] = 1;  // F2 is Enter
  showScreen(context);
  for (int count = 1;; ++count) {
    try {
      askText(context);
      showEntered(context, count);
    } catch (const EntryAbandoned& left) {
      dispatch(context, tables, left);
    }
  }
}

}  // namespace

int main() { return qdn::programMain(fieldCheck, mainMenu); }
