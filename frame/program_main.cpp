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
    std::fprintf(stderr, "%s: %s\n", std::string(traits.programName).c_str(), failure.what());
    return 2;
  }
  try {
    platform::TerminalPlatform terminal(start.state.station.printerDestination, false);
    ProgramContext context(terminal.platform(), std::move(start.state), traits);
    context.handOverPath = start.handOverPath;
    return runProgram(context, mainMenu);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", std::string(traits.programName).c_str(), failure.what());
    return 2;
  }
}

}  // namespace qdn
