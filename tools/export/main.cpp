// qdn-export: the store's records as a CSV or XLSX sheet. Exit status 0 when the file is
// written (damaged values are then counted on standard error), 1 when it is not, 2 for a
// command line it does not understand.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "frame/error.hpp"
#include "tools/export/export_run.hpp"

int main(int argc, char** argv) {
  using namespace qdn;
  using namespace qdn::exporting;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::puts(exportUsage);
    return 0;
  }
  ExportRequest request;
  try {
    request = parseExportArguments(arguments);
  } catch (const std::invalid_argument& wrong) {
    std::fprintf(stderr, "qdn-export: %s\n", wrong.what());
    return 2;
  }
  try {
    HandOverState state = exportState(request);
    ExportResult result = runExport(state, request);
    if (std::string line = damageLine(result.tally); !line.empty())
      std::fprintf(stderr, "qdn-export: %s\n", line.c_str());
    return 0;
  } catch (const ProgramError& failure) {
    // The error screen's line, without the blanks that place it there.
    std::string message = errorMessage(failure.number(), failure.fileName());
    message.erase(0, message.find_first_not_of(' '));
    message.erase(message.find_last_not_of(' ') + 1);
    std::fprintf(stderr, "qdn-export: %s\n", message.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "qdn-export: %s\n", failure.what());
  }
  return 1;
}
