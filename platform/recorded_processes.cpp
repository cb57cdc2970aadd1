// The recorded processes of the tests: requests are kept, nothing runs, and where the real
// program would be gone the scenario ends with ProgramEnded.
#include <algorithm>

#include "platform/platform_error.hpp"
#include "platform/processes.hpp"

namespace qdn::platform {

void RecordedProcesses::replaceWith(const std::string& path, const std::string& displayName,
                                    const std::string& handOverPath) {
  if (std::find(untrusted.begin(), untrusted.end(), path) != untrusted.end())
    throw PlatformError(Failure::writableByOthers, path);
  if (std::find(installed.begin(), installed.end(), path) == installed.end())
    throw PlatformError(Failure::fileNotFound, displayName);
  starts.push_back({path, displayName, handOverPath});
  throw ProgramEnded{"started " + displayName};
}

int RecordedProcesses::runCommand(const std::string& command) {
  commands.push_back(command);
  return 0;
}

int RecordedProcesses::runShell() {
  ++shells;
  return 0;
}

void RecordedProcesses::exitToSystem(int status) {
  exitStatus = status;
  throw ProgramEnded{"exit " + std::to_string(status)};
}

}  // namespace qdn::platform
