#include "frame/program_start.hpp"

#include <cctype>

#include "frame/error.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

void startProgram(ProgramContext& context) {
  context.programName = Text(context.traits.programName);
  if (context.traits.computesToday) {
    context.todayText = systemDateText(context);
    splitDateText(context.date, context.todayText);
    dayNumber(context.state, context.date);
    context.todayNumber = context.date.dateNumber;
  }
  if (context.traits.opensKeysFile) context.keys.open(context.state);
}

void leaveToMenu(ProgramContext& context) { leaveToMenu(context, context.traits.exitTitle); }

void leaveToMenu(ProgramContext& context, std::string_view title) {
  HandOverState& state = context.state;
  bool toRentals = context.traits.id == ProgramId::merch && state.menuReturnToken() == "F-RENT";
  showFrame(context, toRentals ? "PROCEEDING TO RENTALS & SALES MENU" : title, 4);
  if (context.traits.showsDiskNotice) showDiskNotice(context);
  context.console().present();
  if (context.traits.id == ProgramId::franlog) state.handOverText[42].clear();
  context.keys.close();
  if (toRentals) {
    state.menuReturnToken().clear();
    throw StartNextProgram{state.rentalsDirectory(), "RENT.EXE"};
  }
  state.menuReturnToken() = Text(context.traits.exitToken);
  throw StartNextProgram{state.programDirectory, "MENU.EXE"};
}

std::string executablePath(const std::string& directory, const std::string& programName) {
  std::string stem = programName;
  if (stem.size() > 4) {
    std::string suffix = stem.substr(stem.size() - 4);
    for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (suffix == ".EXE") stem.resize(stem.size() - 4);
  }
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return directory + stem;
}

void startNextProgram(ProgramContext& context, const StartNextProgram& next) {
  std::string displayName = next.directory + next.name;
  if (context.handOverPath.empty()) {
    context.handOverPath = createHandOverFile(context.state);
  } else {
    writeHandOverFile(context.handOverPath, context.state);
  }
  context.console().present();
  context.console().suspend();
  try {
    context.platform.processes.replaceWith(executablePath(next.directory, next.name),
                                           displayName, context.handOverPath);
  } catch (const platform::PlatformError&) {
    context.console().resume();
    throw ProgramError(errors::fileNotFound, displayName);
  }
}

}  // namespace qdn
