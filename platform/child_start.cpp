/*
 * Turns a ChildStart into the file actions and attributes of one posix_spawn call and releases
 * both whether or not the call worked. The path is used as given, with no PATH search, and failure
 * comes back as an error number, not through errno.
 */
#include "platform/child_start.hpp"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace qdn::platform {

int startChild(const std::string& path, char* const* argv, const ChildStart& how, pid_t& child) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in the order 0, 1, 2: with {inherited, 5, 1}, 1 becomes a copy of
  // 5 and 2 then copies the new 1.
  for (int target = 0; target < 3; ++target) {
    int source = how.standard[static_cast<std::size_t>(target)];
    if (source == ChildStart::nullDevice)
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
    else if (source != ChildStart::inherited)
      posix_spawn_file_actions_adddup2(&actions, source, target);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int number : how.defaultSignals) sigaddset(&defaults, number);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (how.ownGroup) {
    // Group 0 means one numbered by the child's own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes, flags);
  int error = posix_spawn(&child, path.c_str(), &actions, &attributes, argv,
                          how.environment != nullptr ? how.environment : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) child = -1;
  return error;
}

}  // namespace qdn::platform
