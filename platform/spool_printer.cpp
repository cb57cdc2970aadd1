// The spool sink: each job is piped into a command run by /bin/sh, such as "lp -d QUEUE -o raw".
// The command starts at the first byte of a job and is waited for at its end; its exit status
// tells whether the job got through (126 and 127 are the shell's "cannot run" and "not found").
// Its output goes to /dev/null, so it cannot garble the screen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/platform_error.hpp"
#include "platform/printer.hpp"
#include "platform/write_all.hpp"

extern char** environ;

namespace qdn::platform {

namespace {

constexpr std::chrono::seconds patience{30};

// A write into a pipe whose reader is gone raises SIGPIPE, which would end the program. The
// signal is held back for the write alone and the one it raised is taken away before the old
// mask returns, so the program's signal settings stay as they were; the write says EPIPE.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
    wasPending_ = pending();
  }
  ~SigpipeHeld() {
    timespec noWait{};
    if (!wasPending_ && pending()) sigtimedwait(&pipeOnly_, nullptr, &noWait);
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  static bool pending() {
    sigset_t set;
    sigpending(&set);
    return sigismember(&set, SIGPIPE) == 1;
  }
  sigset_t pipeOnly_{}, old_{};
  bool wasPending_ = false;
};

// The failure an ended command stands for; nullopt when it succeeded.
std::optional<Failure> exitFailure(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127))
    return Failure::deviceUnavailable;
  return Failure::deviceFault;
}

class SpoolPrinter : public Printer {
 public:
  explicit SpoolPrinter(std::string command) : command_(std::move(command)) {}
  ~SpoolPrinter() override {
    if (child_ > 0) reap();  // what was sent still gets printed
  }
  // The command's first word: short enough for the error screen, and what the user configured.
  std::string deviceName() const override {
    auto start = command_.find_first_not_of(" \t");
    if (start == std::string::npos) return command_;
    return command_.substr(start, command_.find_first_of(" \t", start) - start);
  }

 protected:
  void send(std::string_view bytes) override {
    if (child_ < 0) start();
    int error = 0;
    {
      SigpipeHeld held;
      error = writeAll(pipe_, bytes, patience);
    }
    if (error == 0) return;
    if (error == ETIMEDOUT) {
      ::kill(child_, SIGTERM);  // it takes nothing: give the job up
      reap();
      fail(Failure::deviceTimeout, error);
    }
    // The command stopped reading before the job was through: failed, however it ended.
    bool missing = exitFailure(reap()) == Failure::deviceUnavailable;
    fail(missing ? Failure::deviceUnavailable : Failure::deviceFault, error);
  }

  void finishJob() override {
    if (child_ < 0) return;
    if (auto failure = exitFailure(reap())) fail(*failure, 0);
  }

 private:
  void start();
  int reap();

  [[noreturn]] void fail(Failure failure, int error) const {
    throw PlatformError(failure, command_, deviceName(), error);
  }

  std::string command_;
  pid_t child_ = -1;
  int pipe_ = -1;
};

// posix_spawn, not fork: nothing of this process runs in the child before the exec. The child
// gets the default mask and SIGPIPE disposition whatever this program has set for itself.
void SpoolPrinter::start() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail(Failure::deviceFault, errno);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
  int error = posix_spawn(&child_, "/bin/sh", &actions, &attributes, const_cast<char**>(argv),
                          environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    child_ = -1;
    fail(Failure::deviceUnavailable, error);
  }
  pipe_ = ends[1];
}

// Closes the pipe (the command sees the end of the job) and waits for the command to end.
int SpoolPrinter::reap() {
  ::close(std::exchange(pipe_, -1));
  int status = 0;
  pid_t ended;
  while ((ended = ::waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
  }
  child_ = -1;
  return ended < 0 ? -1 : status;  // an end we cannot see is no proof the job got through
}

}  // namespace

std::unique_ptr<Printer> makeSpoolPrinter(const std::string& command) {
  return std::make_unique<SpoolPrinter>(command);
}

}  // namespace qdn::platform
