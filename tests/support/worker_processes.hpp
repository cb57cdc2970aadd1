// Forked worker processes, for tests of several stations working on one file: a record lock
// belongs to an open file, so each worker opens the file itself, as a station does. A worker
// runs a function and ends with its answer as exit code, never returning into the test. The
// destructor kills and reaps every worker not yet waited for, so an assertion that fails
// halfway leaves no process behind. A Pipe carries short notices between test and workers.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qdn::testing {

class WorkerProcesses {
 public:
  // The exit code of a worker whose function threw.
  static constexpr int threw = 125;

  WorkerProcesses() = default;
  WorkerProcesses(const WorkerProcesses&) = delete;
  WorkerProcesses& operator=(const WorkerProcesses&) = delete;
  ~WorkerProcesses() {
    for (pid_t worker : running_) ::kill(worker, SIGKILL);
    for (pid_t worker : running_) reap(worker);
  }

  pid_t start(const std::function<int()>& work) {
    pid_t worker = ::fork();
    if (worker < 0) throw std::runtime_error("fork failed");
    if (worker == 0) {
      int code = threw;
      try {
        code = work();
      } catch (...) {
      }
      ::_exit(code);
    }
    running_.push_back(worker);
    return worker;
  }

  // The worker's exit code, 128 + the signal that ended it.
  int wait(pid_t worker) {
    running_.erase(std::remove(running_.begin(), running_.end(), worker), running_.end());
    return reap(worker);
  }
  // Every running worker's code, in the order they were started.
  std::vector<int> waitAll() {
    std::vector<int> codes;
    for (pid_t worker : std::vector<pid_t>(running_)) codes.push_back(wait(worker));
    return codes;
  }
  void kill(pid_t worker) { ::kill(worker, SIGKILL); }

 private:
  static int reap(pid_t worker) {
    int status = 0;
    while (::waitpid(worker, &status, 0) < 0) {
      if (errno != EINTR) return -1;
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }

  std::vector<pid_t> running_;
};

// A pipe made before the fork, so both sides hold both ends.
class Pipe {
 public:
  Pipe() {
    if (::pipe(ends_) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  void send(const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
      ssize_t put = ::write(ends_[1], text.data() + done, text.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return;
      done += static_cast<std::size_t>(put);
    }
  }
  // One byte, or '\0' when none came within the patience (a worker that died or hangs). The
  // patience only guards against hanging the test; it measures nothing.
  char receive(int patienceMilliseconds = 5000) {
    pollfd wanted{ends_[0], POLLIN, 0};
    if (::poll(&wanted, 1, patienceMilliseconds) <= 0) return '\0';
    char byte = '\0';
    return ::read(ends_[0], &byte, 1) == 1 ? byte : '\0';
  }
  // Everything sent so far, without waiting.
  std::string drain() {
    std::string text;
    for (char byte; (byte = receive(0)) != '\0';) text += byte;
    return text;
  }

 private:
  int ends_[2] = {-1, -1};
};

}  // namespace qdn::testing
