// Processes: start another program of the suite in place of this one, run a command through
// /bin/sh, start an interactive shell, and end the program.
#pragma once

#include <string>
#include <vector>

namespace qdn::platform {

class Processes {
 public:
  virtual ~Processes() = default;

  // Replaces this program by the executable at path, which finds the hand-over state in the file
  // handOverPath. Returns only by throwing: PlatformError(fileNotFound, displayName) when the
  // executable is missing or cannot be started (the caller then carries on).
  virtual void replaceWith(const std::string& path, const std::string& displayName,
                           const std::string& handOverPath) = 0;
  // Runs the command line through /bin/sh on the terminal; its exit status.
  virtual int runCommand(const std::string& command) = 0;
  // An interactive shell on the terminal until the user leaves it; its exit status.
  virtual int runShell() = 0;
  // Ends the program at once, back to the operating system.
  [[noreturn]] virtual void exitToSystem(int status) = 0;
};

// The real processes of this machine (exec, fork and /bin/sh).
class PosixProcesses : public Processes {
 public:
  void replaceWith(const std::string& path, const std::string& displayName,
                   const std::string& handOverPath) override;
  int runCommand(const std::string& command) override;
  int runShell() override;
  [[noreturn]] void exitToSystem(int status) override;
};

// What a test's program asked of the processes: it records, runs nothing, and ends the scenario
// with ProgramEnded where the real program would be gone.
// Not a std::exception, so that no catch-all of a program mistakes it for an error.
struct ProgramEnded {
  std::string why;
};

class RecordedProcesses : public Processes {
 public:
  struct Start {
    std::string path, displayName, handOverPath;
  };

  void replaceWith(const std::string& path, const std::string& displayName,
                   const std::string& handOverPath) override;
  int runCommand(const std::string& command) override;
  int runShell() override;
  [[noreturn]] void exitToSystem(int status) override;

  // Executables that exist for replaceWith; any other path is missing. An untrusted one exists
  // but others may write it, so it is refused as the real backend refuses it.
  std::vector<std::string> installed;
  std::vector<std::string> untrusted;
  std::vector<Start> starts;
  std::vector<std::string> commands;
  int shells = 0;
  int exitStatus = -1;
};

}  // namespace qdn::platform
