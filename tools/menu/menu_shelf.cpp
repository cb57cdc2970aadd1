#include "tools/menu/menu_shelf.hpp"

#include <cstdio>
#include <vector>

#include "frame/printer_words.hpp"
#include "frame/screen_frame.hpp"
#include "platform/platform_error.hpp"
#include "platform/report_shelf.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/menu_screen.hpp"

namespace qdn {

namespace {

std::string stampOf(const platform::DateTime& w) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", w.year % 10000, w.month % 100,
                w.day % 100, w.hour % 100, w.minute % 100, w.second % 100);
  return text;
}

std::string counted(int count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

}  // namespace

std::string printerLine(const ProgramContext& context) {
  return "Printer: " + printerInWords(context.state.station.printerDestination);
}

void noteProgramStart(ProgramContext& context) {
  context.state.handOverText[startedAtSlot] = stampOf(context.platform.clock.now());
}

std::string printedLine(ProgramContext& context, std::string_view program) {
  const HandOverState& state = context.state;
  const std::string& since = state.handOverText[startedAtSlot];
  if (state.station.reportShelf.empty() || since.empty() || program.empty()) return {};
  std::vector<platform::ShelfEntry> entries;
  try {
    entries = platform::readShelf(state.station.reportShelf);
  } catch (const platform::PlatformError&) {
    return {};
  }
  int reports = 0, pages = 0;
  for (const platform::ShelfEntry& entry : entries) {
    if (stampOf(entry.when) < since) break;  // newest first: the rest are older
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
  writeAt(context, row, 6, "R       REPORTS     ", 2);
  setPair(context, 1);
  context.console().write("Reports kept on the shelf   [?] = Help");
}

}  // namespace qdn
