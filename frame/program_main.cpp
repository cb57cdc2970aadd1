#include <cstdio>
#include <cstdlib>
#include <exception>

#include "frame/error.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/program_runner.hpp"
#include "frame/settings.hpp"
#include "platform/platform.hpp"

namespace qdn {

namespace {

struct Start {
  HandOverState state;
  std::string handOverPath;
};

// The state handed over by the program before, or in development mode the one the menu side
// would build from the station's settings.
Start loadStart(StoreConfiguration configuration) {
  if (const char* path = std::getenv(handOverVariable); path != nullptr && *path != '\0')
    return {readHandOverFile(path), path};
  Settings settings = developmentSettings();
  if (configuration == StoreConfiguration::skip) return {stationState(settings), {}};
  return {stateFromSettings(settings), {}};
}

}  // namespace

int programMain(const ProgramTraits& traits, const MainMenu& mainMenu,
                StoreConfiguration configuration) {
  Start start;
  try {
    start = loadStart(configuration);
  } catch (const std::exception& failure) {
    // No screen yet: one line, naming the file that stopped the start.
    std::fprintf(stderr, "%s: %s\n", std::string(traits.programName).c_str(), failure.what());
    return 1;
  }
  // Handing over never comes back here (the next program replaces this one): every return
  // ends the chain, and the hand-over file goes with it.
  std::string handOverPath = start.handOverPath;
  int status = 2;
  try {
    const StationSettings& station = start.state.station;
    platform::TerminalPlatform terminal(station.printerDestination, false,
                                        {station.previewLeftMargin, station.previewTopOfForm});
    guardHandOverFile(handOverPath);  // after ncurses, whose handlers put the terminal back
    ProgramContext context(terminal.platform(), std::move(start.state), traits);
    context.handOverPath = handOverPath;
    status = runProgram(context, mainMenu);
    handOverPath = context.handOverPath;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", std::string(traits.programName).c_str(), failure.what());
  }
  deleteHandOverFile(handOverPath);
  return status;
}

}  // namespace qdn
