/*
 * Shows the two reports to choose from, runs the form of the chosen one and then draws the menu
 * again. The loop has no exit of its own: Esc leaves through the callback handed to askMenuChoice.
 */
#include "franprnt/report_menu.hpp"

#include <optional>

#include "frame/field_editor.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "franprnt/report_forms.hpp"
#include "franprnt/report_steps.hpp"

namespace qdn::franprnt {

namespace {

constexpr int leaveProgram = 2;

void drawMenu(ProgramContext& context) {
  showFrame(context, "WEEKLY & MONTHLY FRANCHISE REPORTS", 2);
  // Clears every function key, so actions set by a form do not stay active at the menu.
  context.state.functionKeyAction.fill(0);
  const char* lines[] = {"    1 - WEEKLY REPORT", "    2 - MONTHLY REPORT", "",
                         "[Esc] - Return to PREVIOUS MENU"};
  int row = 3;
  for (const char* line : lines) writeAt(context, row++, 1, line, 1);
}

// The choice 1 or 2; Esc leaves the program.
int askChoice(ProgramContext& context) {
  return askMenuChoice(context, 2, leaveProgram, [&] { leaveToMenu(context); });
}

void reportsMenu(ProgramContext& context) {
  for (;;) {
    // Only the menu runs inside this step; the forms name their own.
    int chosen = atStep(context, step::menu, [&] {
      drawMenu(context);
      return askChoice(context);
    });
    if (chosen == 1) runWeeklyForm(context);
    if (chosen == 2) runMonthlyForm(context);
  }
}

}  // namespace

MainMenu reportsMainMenu() { return reportsMenu; }

}  // namespace qdn::franprnt
