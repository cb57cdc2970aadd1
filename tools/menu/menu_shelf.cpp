/*
 * Finds out what a program printed by comparing the shelf at two moments. Before a start,
 * noteProgramStart keeps the newest stem in the state, which outlives the menu; on the way back,
 * printedLine counts the matching jobs newer than it. comeBackLine falls back to the plain
 * "Returned" line when nothing was counted. An unreadable shelf counts as empty, so it does not
 * stop the menu.
 */
#include "tools/menu/menu_shelf.hpp"

#include <vector>

#include "frame/printer_words.hpp"
#include "frame/screen_frame.hpp"
#include "platform/platform_error.hpp"
#include "platform/report_shelf.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/menu_screen.hpp"

namespace qdn {

namespace {

std::string counted(int count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

// The shelf newest first; nothing when there is none or it cannot be read.
std::vector<platform::ShelfEntry> shelfOf(const HandOverState& state) {
  if (state.station.reportShelf.empty()) return {};
  try {
    return platform::readShelf(state.station.reportShelf);
  } catch (const platform::PlatformError&) {
    return {};
  }
}

// "YYYYMMDD-HHMMSS-NNNN" of a stem: the order of the shelf.
std::string_view stampOf(std::string_view stem) {
  // 8 + 1 + 6 + 1 + 4 characters. The fields have fixed widths, so comparing two stamps as text
  // compares them in time.
  constexpr std::size_t length = 20;
  return stem.size() < length ? stem : stem.substr(stem.size() - length);
}

}  // namespace

std::string printerLine(const ProgramContext& context) {
  return "Printer: " + printerInWords(context.state.station.printerDestination);
}

void noteProgramStart(ProgramContext& context) {
  std::vector<platform::ShelfEntry> entries = shelfOf(context.state);
  // "-" keeps an empty shelf apart from "", which printedLine takes as no start noted.
  context.state.handOverText[startedAtSlot] = entries.empty() ? "-" : entries.front().stem;
}

std::string printedLine(ProgramContext& context, std::string_view program) {
  const HandOverState& state = context.state;
  const std::string& newestBefore = state.handOverText[startedAtSlot];
  if (newestBefore.empty() || program.empty()) return {};
  int reports = 0, pages = 0;
  // The stamp comparison ends the walk even if the noted job has since been removed. After "-" the
  // walk runs to the end, because '-' sorts before the digits a stamp begins with.
  for (const platform::ShelfEntry& entry : shelfOf(state)) {
    // Newest first: from the newest job of the start on, the rest were there before.
    if (entry.stem == newestBefore || stampOf(entry.stem) < stampOf(newestBefore)) break;
    // Jobs of other stations and programs may lie in between, so they are skipped and do not end
    // the walk.
    if (entry.program != program || entry.station != context.state.stationNumber()) continue;
    ++reports;
    pages += entry.pages;
  }
  if (reports == 0) return {};
  return std::string(program) + " printed " + counted(reports, "report") + " (" +
         counted(pages, "page") + ") - R to read " + (reports == 1 ? "it" : "them");
}

std::string comeBackLine(ProgramContext& context) {
  HandOverState& state = context.state;
  std::string program =
      returningProgram(state.menuReturnToken(), state.handOverText[startedProgramSlot]);
  std::string printed = printedLine(context, program);
  if (!printed.empty()) return printed;
  return returnedLine(state.menuReturnToken(), state.handOverText[startedProgramSlot]);
}

void showReportsChoice(ProgramContext& context, int row) {
  writeAt(context, row, 6, "R.      REPORTS     ", 2);
  setPair(context, 1);
  context.console().write("Reports kept on the shelf   [?] = Help");
}

}  // namespace qdn
