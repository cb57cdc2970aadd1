// The menu stand-in: `menu [--settings FILE]` starts the suite on this terminal; the programs
// start it again, without arguments, when the user leaves them. `menu --hash-password` makes
// the settings line of the item editor's master password; `menu --reports [--settings FILE]`
// opens the report shelf's list alone, for a person at a shell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "frame/hand_over_file.hpp"
#include "platform/platform.hpp"
#include "tools/menu/menu_hash_password.hpp"
#include "tools/menu/menu_launch.hpp"
#include "tools/menu/report_list.hpp"

int main(int argc, char** argv) {
  using namespace qdn;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::puts(menuUsage);
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == hashPasswordOption)
    return hashPasswordOnStandardInput();
  auto reports = std::find(arguments.begin(), arguments.end(), reportsOption);
  bool reportsAlone = reports != arguments.end();
  if (reportsAlone) arguments.erase(reports);
  MenuLaunch launch;
  try {
    launch = menuLaunch(arguments, reportsAlone ? nullptr : std::getenv(handOverVariable));
    const StationSettings& station = launch.state.station;
    platform::TerminalPlatform terminal(station.printerDestination, false,
                                        {station.previewLeftMargin, station.previewTopOfForm});
    ProgramContext context(terminal.platform(), std::move(launch.state), menuTraits);
    context.handOverPath = launch.handOverPath;
    if (reportsAlone) return runReportListAlone(context);
    return runMenu(context, launch.start);
  } catch (const std::exception& failure) {
    // The suite ends here: the state handed back must not stay behind.
    if (!launch.handOverPath.empty()) deleteHandOverFile(launch.handOverPath);
    std::fprintf(stderr, "menu: %s\n", failure.what());
    return 2;
  }
}
