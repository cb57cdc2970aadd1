// Each flow asks for a date until Esc, then shows the day on the form or says why it cannot.
// The function keys of the form are switched off at every menu, so that a restart (an error,
// Ctrl-C) that left the form does not leave them on.
#include "franlog/log_menu.hpp"

#include <optional>
#include <string>

#include "frame/dates.hpp"
#include "frame/field_editor.hpp"
#include "frame/field_types.hpp"
#include "frame/pause_loop.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "franlog/day_figures.hpp"
#include "franlog/day_listings.hpp"
#include "franlog/log_form.hpp"
#include "franlog/log_steps.hpp"
#include "franlog/log_totals.hpp"

namespace qdn::franlog {

namespace {

constexpr int backToMenu = 1;
constexpr int leaveProgram = 2;
// The abandoned entry carries both a key and an action, and askDate compares both before it takes
// the entry as a wish to go back.
constexpr int escapeKey = 11;

struct Flow {
  LogMode mode;
  std::string_view title;
  std::string_view prompt;
};

// The order is the menu's: logMenu takes flows[chosen - 1], so choice 2 reads flows[1], the edit
// flow. Reordering these rows without the texts in drawMenu would start the wrong flow.
constexpr Flow flows[] = {
    {LogMode::add, "ENTER A NEW DAY'S FRANCHISE LOG", "   ENTER DATE YOU WISH TO ADD: "},
    {LogMode::edit, "ENTER AN EXISTING DAY'S FRANCHISE LOG", "  ENTER DATE YOU WISH TO EDIT: "},
    {LogMode::remove, "REMOVE AN EXISTING DAY'S FRANCHISE LOG",
     "ENTER DATE YOU WISH TO REMOVE: "},
};

void drawMenu(ProgramContext& context) {
  context.frame.framePage = 0;
  showFrame(context, "FRANCHISE REPORTS MENU", 2);
  for (int k : {1, 2, 10}) context.state.functionKeyAction[static_cast<std::size_t>(k)] = 0;
  const char* lines[] = {"    1 - ENTER A NEW DAY'S INFORMATION",
                         "    2 - EDIT AN EXISTING DAY'S INFORMATION",
                         "    3 - REMOVE AN EXISTING DAY'S INFORMATION",
                         "",
                         "    4 - PRINT WEEKLY OR MONTHLY REPORTS",
                         "",
                         "    5 - DIRECTORY OF LOG FILES (.LOG)",
                         "    6 - DIRECTORY OF INVOICE FILES (.INV)",
                         "",
                         "[Esc] - Return to PREVIOUS MENU"};
  // The row advances for the empty strings too, which keeps the gaps between the groups: the ten
  // entries stand in rows 3 to 12.
  int row = 3;
  for (const char* line : lines) writeAt(context, row++, 1, line, 1);
}

// The choice 1 to 6; Esc leaves the program.
int askChoice(ProgramContext& context) {
  return askMenuChoice(context, 6, leaveProgram, [&] { leaveToMenu(context); });
}

// The day, or none after Esc. An empty entry is today; a date that is none asks again.
std::optional<std::string> askDate(ProgramContext& context, const Flow& flow) {
  for (;;) {
    writeAt(context, 3, 1, flow.prompt, 1);
    // Read once per pass, so the template on the screen and the date an empty entry stands for
    // agree even if midnight passes while the prompt waits.
    Text today = systemDateText(context);
    FieldRequest& request = context.field;
    // The request is shared through the context, so it is reset first; otherwise settings of an
    // earlier field that are not assigned below would still apply.
    request = FieldRequest{};
    request.fieldType = fieldTypes::date;
    request.fieldLength = 10;
    request.fieldRow = 3;
    request.fieldColumn = 31;
    request.fieldTemplate = today;
    request.escapeAction = backToMenu;
    try {
      editField(context);
    } catch (const EntryAbandoned& left) {
      // Only Esc with this prompt's own action ends the flow. Every other way of abandoning the
      // entry is thrown on to the callers.
      if (left.key == escapeKey && left.action == backToMenu) return std::nullopt;
      throw;
    }
    Text date = context.result.fieldText;
    if (date.empty()) {
      date = today;
    } else {
      validateDate(context.state, context.date, date, [&] { beep(context); });
      if (context.date.dateError != 0) continue;
    }
    // For a ten-character date the blanks around it make 13 cells, columns 31 to 43, so nothing of
    // the edited field shows beside it.
    writeAt(context, 3, 31, " " + date + "  ", 2);
    return date;
  }
}

void showMessage(ProgramContext& context, std::string_view text) {
  beep(context);
  writeAt(context, 5, 1, text, 5);
  // The message stays for twice the configured pause, then 76 blanks clear its row before the
  // caller draws the frame again.
  pauseLoop(context, 2.0 * context.state.messagePause);
  writeAt(context, 5, 1, std::string(76, ' '), 1);
}

// The day on the form, or false with the message that says why not.
bool openDay(ProgramContext& context, LogProgram& program) {
  // The log is looked up in every mode, because adding needs it to be absent while editing and
  // removing need it to be present. program.date and program.mode must already be set. The values
  // are replaced only on success, so a refused day leaves the earlier ones in place.
  std::optional<LogValues> loaded =
      atStep(context, step::logFile, [&] { return loadLog(context.state, program.date); });
  if (program.mode == LogMode::add) {
    if (loaded) {
      showMessage(context, "FILE ALREADY EXISTS!");
      return false;
    }
    DayFigures figures = atStep(context, step::dayFigures, [&] {
      return computeDayFigures(context, program.date, context.state.station.driveDirectories);
    });
    program.values = newDayValues(figures, context.state.companyText[38]);
    return true;
  }
  if (!loaded) {
    showMessage(context, "FILE NOT FOUND FOR THIS DATE!");
    return false;
  }
  program.values = *loaded;
  return true;
}

// After the form, or after a refusal, the loop draws the frame afresh and asks for another date;
// only Esc at the prompt returns to the menu. Mode and date are stored before openDay and
// runLogForm, which both work from program.
void runFlow(ProgramContext& context, LogProgram& program, const Flow& flow) {
  program.mode = flow.mode;
  for (;;) {
    showFrame(context, flow.title, 2);
    std::optional<std::string> date =
        atStep(context, step::datePrompt, [&] { return askDate(context, flow); });
    if (!date) return;
    program.date = *date;
    if (openDay(context, program)) runLogForm(context, program);
  }
}

void logMenu(ProgramContext& context, LogProgram& program) {
  for (;;) {
    program.mode = LogMode::add;
    // Drawing and asking share one step, so an error in either is reported under the menu's
    // number.
    int chosen = atStep(context, step::menu, [&] {
      drawMenu(context);
      return askChoice(context);
    });
    switch (chosen) {
      case 1:
      case 2:
      case 3: runFlow(context, program, flows[chosen - 1]); break;
      case 4: startPeriodicReports(context);
      case 5: listLogFiles(context); break;
      case 6: listInvoiceFiles(context); break;
      default: break;
    }
  }
}

}  // namespace

MainMenu logMainMenu(LogProgram& program) {
  // The program is captured by reference, so it must outlive the returned menu; main keeps it as a
  // local for the whole of programMain.
  return [&program](ProgramContext& context) { logMenu(context, program); };
}

}  // namespace qdn::franlog
