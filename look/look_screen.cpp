/*
 * Runs the checks and lets the user move through, mend and print the findings, all from one
 * LookSession. The menu function fills the session once and hands it to the key loop; moves change
 * only its selection and top row, and a mend replaces its lines by checking again. Drawing reads
 * the session and never changes it. Progress, questions, outcomes and the tail of a long line
 * share row 23, so the order in which they are written matters.
 */
#include "look/look_screen.hpp"

#include <algorithm>
#include <exception>

#include "frame/control_flow.hpp"
#include "frame/key_answers.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "look/check_command.hpp"
#include "look/checks.hpp"
#include "look/look_report.hpp"
#include "look/mends.hpp"

namespace qdn::look {

namespace {

constexpr int listRows = lastListRow - firstListRow + 1;
constexpr std::uint8_t upCode = 72, downCode = 80, pageUpCode = 73, pageDownCode = 81;
constexpr std::uint8_t homeCode = 71, endCode = 79;

// Fills 80 cells whatever the text: a longer one is cut and a shorter one padded, so nothing of
// the row's earlier text stays behind.
void writeRow(ProgramContext& context, int row, const std::string& text, int pair) {
  std::string cells = text.substr(0, 80);
  cells.resize(80, ' ');
  writeAt(context, row, 1, cells, pair);
}

void showPrompt(ProgramContext& context, const std::string& text) {
  writeRow(context, 23, text, 5);
  context.console().present();
}

// The error that brought the user here, on row 2 for as long as the program runs.
void showShownError(ProgramContext& context, const ShownError& error) {
  if (error.empty()) return;
  std::string text = "ERROR " + error.number + " ON LINE " + error.location + " IN " +
                     error.program + ": " + error.message;
  if (!error.device.empty()) text += " (" + error.device + ")";
  writeRow(context, 2, text, 3);
}

std::string summaryOf(const CheckLines& lines) {
  // Indexed by the value of Mark, which must therefore number ok, note and fault as 0, 1 and 2.
  int counts[3] = {0, 0, 0};
  for (const CheckLine& line : lines) ++counts[static_cast<int>(line.mark)];
  return std::to_string(counts[0]) + " OK, " + std::to_string(counts[1]) + " NOTE, " +
         std::to_string(counts[2]) + " FAULT";
}

// Takes waiting keys until it meets an Esc or none are left. Other keys typed during the checks
// are thrown away; those after the Esc stay waiting.
bool escapePressed(ProgramContext& context) {
  while (std::optional<platform::Key> key = context.keyboard().check())
    if (!key->extended() && key->character == platform::keys::escape) return true;
  return false;
}

void runTheChecks(ProgramContext& context, LookSession& session) {
  const Store store = storeOf(context.state, context.todayText);
  const int total = static_cast<int>(storeChecks().size());
  int done = 0;
  bool stopped = false;
  // Esc is looked for before each check, so a check under way runs to its end. The count goes up
  // before the check runs: the first of eight shows as 1 of 8.
  session.lines = runChecks(store, [&](std::string_view name) {
    if (escapePressed(context)) {
      stopped = true;
      return false;
    }
    showPrompt(context, "Checking " + std::string(name) + "...  (" + std::to_string(++done) +
                            " of " + std::to_string(total) + ")   [Esc] = STOP");
    return true;
  });
  // Without this line a list cut short would look like a full one.
  if (stopped)
    session.lines.push_back({Mark::note, "store check", "", "stopped by Esc before the end"});
  // Set after a stop too, so a restart of the menu shows the lines found so far.
  session.checked = true;
  // A mend can shorten the list: selection 9 in a list now 5 lines long becomes 4, and an empty
  // list gives 0.
  session.selected =
      std::min(session.selected, std::max(0, static_cast<int>(session.lines.size()) - 1));
}

void drawList(ProgramContext& context, const LookSession& session) {
  writeRow(context, 3,
           summaryOf(session.lines) + "   (line " + std::to_string(session.selected + 1) + " of " +
               std::to_string(session.lines.size()) + ")",
           1);
  for (int row = 0; row < listRows; ++row) {
    int k = session.top + row;
    if (k >= static_cast<int>(session.lines.size())) {
      writeRow(context, firstListRow + row, "", 2);
      continue;
    }
    const CheckLine& line = session.lines[static_cast<std::size_t>(k)];
    std::string text = (line.mendable() ? "M " : "  ") + lineText(line);
    int pair = k == session.selected ? 3 : line.mark == Mark::fault ? 5 : 2;
    writeRow(context, firstListRow + row, text, pair);
  }
  writeRow(context, 24, "[\x18\x19 PgUp PgDn] MOVE  [M] MEND THE LINE  [P] PRINT  [Esc] = MENU", 8);
  context.console().present();
}

void moveTo(LookSession& session, int selected) {
  int last = std::max(0, static_cast<int>(session.lines.size()) - 1);
  session.selected = std::clamp(selected, 0, last);
  if (session.selected < session.top) session.top = session.selected;
  if (session.selected >= session.top + listRows) session.top = session.selected - listRows + 1;
}

// Row 23 holds the rest of a selected line too long for its row.
void showRestOfSelected(ProgramContext& context, const LookSession& session) {
  constexpr std::size_t shown = 78;  // after the mend mark
  std::string text = session.lines.empty()
                         ? std::string()
                         : lineText(session.lines[static_cast<std::size_t>(session.selected)]);
  // Two of the 80 cells hold the mend mark, so a 90-character line leaves its last 12 for this
  // row; a line that fits clears it.
  writeRow(context, 23, text.size() > shown ? "  " + text.substr(shown) : "", 1);
}

// M: the plan, Y/N, the mend, then the checks again so the list shows the store as it is now.
void mendSelected(ProgramContext& context, LookSession& session) {
  if (session.lines.empty()) return;
  const CheckLine line = session.lines[static_cast<std::size_t>(session.selected)];
  if (!line.mendable()) {
    beep(context);
    showPrompt(context, "This line offers no mend.");
    return;
  }
  showPrompt(context, mendPlan(line) + "?  (Y/N)");
  if (!askYesNo(context)) {
    showPrompt(context, "Nothing was written.");
    return;
  }
  std::string outcome;
  try {
    outcome = line.file + ": " + applyMend(storeOf(context.state, context.todayText), line.mend);
  } catch (const std::exception& refused) {
    outcome = line.file + " not mended: " + refused.what();
  }
  runTheChecks(context, session);
  drawList(context, session);
  // Shown last, as the checks have used the same row for their progress.
  showPrompt(context, outcome);
}

void printList(ProgramContext& context, LookSession& session) {
  try {
    printCheckList(context, session.lines);
  } catch (const ReportAbandoned&) {
  }
  showFrame(context, reportTitle, 2);
  showShownError(context, session.shownError);
  drawList(context, session);
  showPrompt(context, "");
}

[[noreturn]] void leave(ProgramContext& context) {
  // Cleared first, since leaveToMenu does not return; the session keeps its own copy.
  context.state.shownError = {};
  leaveToMenu(context);
}

// Ends only through leave or an exception. drawList does not touch row 23, so a mend's outcome
// stays there until an extended key replaces it.
void listLoop(ProgramContext& context, LookSession& session) {
  for (;;) {
    drawList(context, session);
    platform::Key key = context.keyboard().wait();
    if (key.extended()) {
      // One row less than the 18 shown, so a line of the old page stays in view.
      int page = listRows - 1;
      switch (key.code) {
        case upCode: moveTo(session, session.selected - 1); break;
        case downCode: moveTo(session, session.selected + 1); break;
        case pageUpCode: moveTo(session, session.selected - page); break;
        case pageDownCode: moveTo(session, session.selected + page); break;
        case homeCode: moveTo(session, 0); break;
        case endCode: moveTo(session, static_cast<int>(session.lines.size())); break;
        default: beep(context);
      }
      showRestOfSelected(context, session);
      continue;
    }
    switch (key.character) {
      // Needs no break: leave never returns, so control cannot run on into the mend.
      case platform::keys::escape: leave(context);
      case 'M':
      case 'm': mendSelected(context, session); break;
      case 'P':
      case 'p': printList(context, session); break;
      default: beep(context);
    }
  }
}

}  // namespace

MainMenu lookMainMenu(LookSession& session) {
  // Holds a reference, so the session must outlive the returned function.
  return [&session](ProgramContext& context) {
    // A restart keeps the error of the first start, whatever the state holds by then.
    if (!session.taken) {
      session.shownError = context.state.shownError;
      session.taken = true;
    }
    showFrame(context, reportTitle, 2);
    showShownError(context, session.shownError);
    if (!session.checked) runTheChecks(context, session);
    showPrompt(context, "");
    listLoop(context, session);
  };
}

}  // namespace qdn::look
