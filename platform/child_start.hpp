// Starting a child process. posix_spawn, not fork: nothing of this process runs in the child
// before the exec. The child gets an empty signal mask and the default disposition of the
// signals named, whatever this program has set for itself.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

namespace qdn::platform {

struct ChildStart {
  static constexpr int inherited = -1;   // the descriptor this program has
  static constexpr int nullDevice = -2;  // /dev/null
  std::vector<int> defaultSignals = {SIGPIPE};
  // The child's descriptors 0, 1 and 2: one of this program's, inherited or nullDevice.
  std::array<int, 3> standard{inherited, inherited, inherited};
  bool ownGroup = false;  // leads a process group of its own, to be stopped with all it starts
  char* const* environment = nullptr;  // nullptr: this program's
};

// The child's pid in child and 0, or the error number and child -1.
int startChild(const std::string& path, char* const* argv, const ChildStart& how, pid_t& child);

}  // namespace qdn::platform
