// The spool sink: each job is piped into a command run by /bin/sh, such as "lp -d QUEUE -o raw".
// The command starts at the first byte of a job and is waited for at its end. A job got through
// when the command read every byte of it and ended with status 0 (126 and 127 are the shell's
// "cannot run" and "not found"). Its output goes to /dev/null, so it cannot garble the screen.
//
// No wait for the command is endless: a write, the command's reading of what is left in the
// pipe and its end each get the sink's patience, renewed whenever the command takes bytes. Past
// it, or when the caller of write or endJob gives up, the command is stopped: it runs in a
// process group of its own, so TERM (and KILL after a grace) reach whatever it started too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/child_start.hpp"
#include "platform/platform_error.hpp"
#include "platform/printer.hpp"

namespace qdn::platform {

namespace {

using Clock = std::chrono::steady_clock;

// A wait for the command goes in steps; the caller may give up between two. They start short,
// as most commands are done within a millisecond or two, and grow to the longest.
constexpr std::chrono::milliseconds firstStep{1};
constexpr std::chrono::milliseconds longestStep{10};

struct WaitSteps {
  std::chrono::milliseconds next = firstStep;
  std::chrono::milliseconds take() { return std::exchange(next, std::min(next * 2, longestStep)); }
};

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

// Bytes in the pipe that its reader has not taken. The kernel answers for either end, and
// still does once the reader is gone; a pipe never refuses the question.
std::size_t unreadBytes(int fd) {
  int count = 0;
  if (::ioctl(fd, FIONREAD, &count) != 0) return 0;
  return static_cast<std::size_t>(std::max(count, 0));
}

void nap(std::chrono::milliseconds length) { ::poll(nullptr, 0, static_cast<int>(length.count())); }

class SpoolPrinter : public Printer {
 public:
  SpoolPrinter(std::string command, SpoolLimits limits)
      : command_(std::move(command)), limits_(limits) {}
  ~SpoolPrinter() override {
    if (child_ > 0) endOfJob();  // what was sent still gets printed, if it does in time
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
    try {
      SigpipeHeld held;
      error = writeToCommand(bytes);
    } catch (...) {  // the caller's look at the keyboard threw: as at the end of a job
      stop();
      throw;
    }
    if (error == 0) return;
    if (error == ETIMEDOUT) fail(stop(), error);  // it takes nothing: give the job up
    // The command stopped reading before the job was through: failed, however it ended.
    closePipe();
    std::optional<int> status = awaitEnd(Clock::now() + limits_.patience);
    if (!status) fail(stop(), ETIMEDOUT);
    bool missing = exitFailure(*status) == Failure::deviceUnavailable;
    fail(missing ? Failure::deviceUnavailable : Failure::deviceFault, error);
  }

  void finishJob() override {
    if (child_ < 0) return;
    std::optional<Failure> failure = endOfJob();
    if (failure) fail(*failure, failure == Failure::deviceTimeout ? ETIMEDOUT : 0);
  }

 private:
  void start();
  int writeToCommand(std::string_view bytes);
  std::optional<Failure> endOfJob();
  std::optional<Failure> drainAndEnd();
  std::optional<int> ended();
  bool hasEnded() const;
  bool waitAStep(Clock::time_point deadline, WaitSteps& steps, int roomIn = -1);
  std::optional<int> awaitEnd(Clock::time_point deadline);
  Failure stop();
  void closePipe() {
    if (pipe_ >= 0) ::close(std::exchange(pipe_, -1));
  }

  [[noreturn]] void fail(Failure failure, int error) const {
    throw PlatformError(failure, command_, deviceName(), error);
  }

  std::string command_;
  SpoolLimits limits_;
  Clock::time_point askFrom_{};  // when the wait under way may first ask the caller
  pid_t child_ = -1;             // also the command's process group
  int pipe_ = -1;  // the write end, open from the job's first byte until the command's end
};

// The command leads a process group of its own, which is how it is stopped with everything it
// started.
void SpoolPrinter::start() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail(Failure::deviceFault, errno);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  ChildStart how;
  how.standard = {ends[0], ChildStart::nullDevice, ChildStart::nullDevice};
  how.ownGroup = true;
  const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
  int error = startChild("/bin/sh", const_cast<char**>(argv), how, child_);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    child_ = -1;
    fail(Failure::deviceUnavailable, error);
  }
  pipe_ = ends[1];
}

// Every byte into the pipe, waiting in steps while it is full: 0, the errno of a failed write,
// or ETIMEDOUT when the command took nothing for the patience or the caller gave up. A write
// that has to wait long enough to be seen asks the caller between steps, as the end of the job
// does, so Esc ends a job the command does not take without waiting out the patience.
int SpoolPrinter::writeToCommand(std::string_view bytes) {
  auto deadline = Clock::now() + limits_.patience;
  askFrom_ = Clock::now() + limits_.unnoticed;
  WaitSteps steps;
  while (!bytes.empty()) {
    ssize_t put = ::write(pipe_, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      deadline = Clock::now() + limits_.patience;
      askFrom_ = Clock::now() + limits_.unnoticed;
      steps = {};
      continue;
    }
    if (put == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (!waitAStep(deadline, steps, pipe_)) return ETIMEDOUT;
  }
  return 0;
}

// The end of a job, with the command stopped if the caller's look at the keyboard throws: a
// job left half-ended would take the next job's bytes into a dead pipe.
std::optional<Failure> SpoolPrinter::endOfJob() {
  askFrom_ = Clock::now() + limits_.unnoticed;
  try {
    return drainAndEnd();
  } catch (...) {
    stop();
    throw;
  }
}

// First the command reads what is left in the pipe; only then is the pipe closed, so that the
// count of unread bytes is still there to ask for if it ends before it has read them all. Then
// it sees the end of the job and ends.
std::optional<Failure> SpoolPrinter::drainAndEnd() {
  auto deadline = Clock::now() + limits_.patience;
  std::size_t unread = unreadBytes(pipe_);
  std::optional<int> status;
  WaitSteps steps;
  while (unread > 0 && !(status = ended())) {
    if (!waitAStep(deadline, steps)) return stop();
    std::size_t left = unreadBytes(pipe_);
    if (left < unread) deadline = Clock::now() + limits_.patience;
    unread = left;
  }
  if (status) {
    unread = unreadBytes(pipe_);
    closePipe();
    if (auto failure = exitFailure(*status)) return failure;
    return unread > 0 ? std::optional(Failure::deviceFault) : std::nullopt;
  }
  closePipe();
  status = awaitEnd(Clock::now() + limits_.patience);
  if (!status) return stop();
  return exitFailure(*status);
}

// The command's wait status once it has ended (it is then collected), nullopt while it runs.
std::optional<int> SpoolPrinter::ended() {
  int status = 0;
  pid_t result;
  while ((result = ::waitpid(child_, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (result == 0) return std::nullopt;
  child_ = -1;
  return result < 0 ? -1 : status;  // an end we cannot see is no proof the job got through
}

// One step of a wait, cut short when roomIn (a descriptor, if given) may take bytes: false once
// the deadline has passed or the caller gives up. The caller is asked only once the wait has
// taken long enough to be seen.
bool SpoolPrinter::waitAStep(Clock::time_point deadline, WaitSteps& steps, int roomIn) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  auto length = std::min(left, steps.take());
  pollfd room{roomIn, POLLOUT, 0};
  ::poll(&room, roomIn >= 0 ? 1 : 0, static_cast<int>(length.count()));
  return Clock::now() < askFrom_ || keepWaiting();
}

std::optional<int> SpoolPrinter::awaitEnd(Clock::time_point deadline) {
  WaitSteps steps;
  for (;;) {
    if (std::optional<int> status = ended()) return status;
    if (!waitAStep(deadline, steps)) return std::nullopt;
  }
}

// Whether the command has ended, leaving it to be collected: until then its process group
// cannot be taken over by another process, and a KILL to it reaches nobody else.
bool SpoolPrinter::hasEnded() const {
  siginfo_t info{};
  int result;
  while ((result = ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT)) <
             0 &&
         errno == EINTR) {
  }
  return result < 0 || info.si_pid != 0;
}

// TERM to the command's group; after the grace, or as soon as the command itself has ended,
// KILL to whatever of the group is left. The job is then a timeout.
Failure SpoolPrinter::stop() {
  closePipe();
  if (child_ < 0) return Failure::deviceTimeout;
  ::kill(-child_, SIGTERM);
  auto deadline = Clock::now() + limits_.grace;
  WaitSteps steps;
  while (!hasEnded() && Clock::now() < deadline) nap(steps.take());
  ::kill(-child_, SIGKILL);
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  return Failure::deviceTimeout;
}

}  // namespace

std::unique_ptr<Printer> makeSpoolPrinter(const std::string& command, SpoolLimits limits) {
  return std::make_unique<SpoolPrinter>(command, limits);
}

}  // namespace qdn::platform
