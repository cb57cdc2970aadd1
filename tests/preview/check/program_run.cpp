/*
 * Runs one child process to its end and collects its exit status and both output streams. The
 * child writes into two pipes, which the parent drains until each reports end of file, and only
 * then is the child waited for. Waiting first could hang, since a child blocked on a full pipe
 * does not exit.
 */
#include "preview/check/program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace qdn::testing {

namespace {

// The list points into texts, so texts must outlive it and stay unchanged; the null entry marks
// the end for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// Both pipes read at once, so a child that fills one while the other waits cannot stall.
void readBoth(int outFd, int errFd, ProgramRun& run) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char piece[65536];
      ssize_t got = ::read(fds[i].fd, piece, sizeof piece);
      if (got > 0) {
        sinks[i]->append(piece, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll skips a negative descriptor, so a finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& input) {
  std::vector<std::string> argv = arguments;
  std::vector<std::string> envp(environment);
  // The given entries stand first, so a lookup that takes the first match finds them ahead of
  // inherited ones of the same name.
  for (char** entry = environ; *entry != nullptr; ++entry) envp.emplace_back(*entry);
  int out[2], err[2];
  ProgramRun run;
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  if (!input.empty())
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  pid_t child = -1;
  int spawned = ::posix_spawnp(&child, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                               pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  // End of file comes only when no write end is left open, hence the two closes above; after a
  // failed spawn there is no writer and this returns at once.
  readBoth(out[0], err[0], run);
  if (spawned != 0) return run;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by SIGKILL, signal 9, gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace qdn::testing
