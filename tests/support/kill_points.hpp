// A worker killed at a chosen step of a journalled update: the journal's step observer counts
// the steps (each write, fsync, rename and removal) and raises SIGKILL just before the n-th, so
// a test can walk every point an update can be interrupted at without any timing.
#pragma once

#include <signal.h>

#include <functional>
#include <stdexcept>
#include <string_view>

#include "frame/update_journal.hpp"
#include "support/worker_processes.hpp"

namespace qdn::testing {

// Runs work in a worker that dies just before step n (from 1). True when it died there, false
// when work ended with fewer steps. withoutJournal runs it with the journal left out.
inline bool killedAtStep(int n, const std::function<void()>& work, bool withoutJournal = false) {
  WorkerProcesses workers;
  const pid_t worker = workers.start([&] {
    int seen = 0;
    journal_testing::leaveOut(withoutJournal);
    journal_testing::observeSteps([&](std::string_view) {
      if (++seen == n) ::raise(SIGKILL);
    });
    work();
    return 0;
  });
  const int code = workers.wait(worker);
  if (code == 128 + SIGKILL) return true;
  if (code != 0) throw std::runtime_error("the worker failed with " + std::to_string(code));
  return false;
}

}  // namespace qdn::testing
