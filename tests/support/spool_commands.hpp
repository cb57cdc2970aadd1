// Printer commands of the tests that say who runs them: the command's shell, and a shell it
// starts to do the work, each add their process id to a file first. A test can then check that
// a sink which stopped the command stopped all of it. An ended process counts as gone whether
// or not it has been collected: once the outer shell is gone, the inner one is left to
// whatever adopts it, which may never collect it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace qdn::testing {

// Long enough for a loaded machine; these are waits for something to happen, not measures.
inline constexpr std::chrono::seconds processPatience{10};

// "prelude; echo $$ >> PIDS; sh -c 'echo $$ >> PIDS; body'". The body is single-quoted for the
// inner shell, so it must hold no single quote.
inline std::string selfReportingCommand(const std::string& pidFile, const std::string& body,
                                        const std::string& prelude = {}) {
  std::string prefix = prelude.empty() ? std::string() : prelude + "; ";
  return prefix + "echo $$ >> '" + pidFile + "'; sh -c 'echo $$ >> \"" + pidFile + "\"; " + body +
         "'";
}

// The ids in the file once it holds `count` of them; what it holds when they do not come.
inline std::vector<pid_t> waitForPids(const std::string& pidFile, std::size_t count) {
  std::vector<pid_t> pids;
  auto deadline = std::chrono::steady_clock::now() + processPatience;
  do {
    pids.clear();
    std::ifstream in(pidFile);
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    if (pids.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return pids;
}

// Gone from the process table, or a zombie waiting to be collected.
inline bool processEnded(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto nameEnd = stat.rfind(')');
  if (stat.empty() || nameEnd == std::string::npos) return true;
  return stat.compare(nameEnd, 3, ") Z") == 0 || stat.compare(nameEnd, 3, ") X") == 0;
}

// Whether every one of them has ended, or does so soon: a KILL takes a moment to land.
inline bool allEnded(const std::vector<pid_t>& pids) {
  auto deadline = std::chrono::steady_clock::now() + processPatience;
  for (pid_t pid : pids) {
    while (!processEnded(pid)) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return true;
}

}  // namespace qdn::testing
