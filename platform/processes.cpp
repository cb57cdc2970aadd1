// The real processes: exec for the next program of the suite, /bin/sh for commands and the
// user's shell for the interactive one. The caller gives the terminal back to cooked mode
// before any of these, and takes it again afterwards.
#include "platform/processes.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/child_start.hpp"
#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

extern char** environ;

namespace qdn::platform {

namespace {

// 0 when path is a file this user may execute, else why not (an errno value).
int notExecutable(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return EACCES;
  return ::access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

// While a command runs on the terminal, Ctrl-C and Ctrl-\ are its business: this program
// ignores them (as system() does) and the child gets the default handling back.
class TerminalSignalsIgnored {
 public:
  TerminalSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInterrupt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~TerminalSignalsIgnored() {
    sigaction(SIGINT, &oldInterrupt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

 private:
  struct sigaction oldInterrupt_ {}, oldQuit_ {};
};

// The process group that has the terminal, or -1 when there is none.
pid_t terminalOwner() { return ::isatty(STDIN_FILENO) ? ::tcgetpgrp(STDIN_FILENO) : -1; }

// A job-control shell takes the terminal for its own process group; one that ends abnormally
// may not give it back, and this program would be stopped at its next read.
void reclaimTerminal(pid_t ownerBefore) {
  if (ownerBefore != ::getpgrp() || terminalOwner() == ownerBefore) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

pid_t spawn(const std::string& file, const char* const* argv, char* const* environment) {
  ChildStart how;
  how.defaultSignals = {SIGINT, SIGQUIT, SIGPIPE};
  how.environment = environment;
  pid_t child = -1;
  if (int error = startChild(file, const_cast<char* const*>(argv), how, child); error != 0)
    throw PlatformError(failureFromErrno(error), file, {}, error);
  return child;
}

// Exit status as a shell reports it: the code, or 128 + the signal that ended the child.
int runAndWait(const std::string& file, const char* const* argv,
               char* const* environment = environ) {
  std::fflush(nullptr);
  TerminalSignalsIgnored ignored;
  pid_t owner = terminalOwner();
  pid_t child = spawn(file, argv, environment);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  reclaimTerminal(owner);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

void PosixProcesses::replaceWith(const std::string& path, const std::string& displayName,
                                 const std::string& handOverPath) {
  if (int error = notExecutable(path); error != 0)
    throw PlatformError(Failure::fileNotFound, displayName, {}, error);
  // A program another user could have planted or changed is never started; the refusal names
  // the program, or its directory when that is what others may write.
  try {
    checkTrusted(path);
  } catch (const PlatformError& refused) {
    bool program = refused.fileName() == path;
    throw PlatformError(refused.failure(), program ? displayName : refused.fileName());
  }
  std::optional<std::string> previous;
  if (const char* value = std::getenv("QDN_HANDOVER")) previous = value;
  ::setenv("QDN_HANDOVER", handOverPath.c_str(), 1);
  std::fflush(nullptr);
  const char* argv[] = {path.c_str(), nullptr};
  ::execv(path.c_str(), const_cast<char* const*>(argv));
  int error = errno;  // still here: this program carries on as it was
  if (previous) ::setenv("QDN_HANDOVER", previous->c_str(), 1);
  else ::unsetenv("QDN_HANDOVER");
  throw PlatformError(Failure::fileNotFound, displayName, {}, error);
}

int PosixProcesses::runCommand(const std::string& command) {
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  return runAndWait("/bin/sh", argv);
}

// The command screen tells the user to type EXIT to come back, as DOS took its commands in any
// case; the shells here know only "exit". The interactive shell gets the alias from a start-up
// file of its own: bash through --rcfile (after the user's ~/.bashrc), a POSIX shell through
// ENV (after the user's own ENV file).
class ShellStartFile {
 public:
  explicit ShellStartFile(bool bash) {
    std::string directory = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    path_ = directory + "/qdn-shell-XXXXXX";
    int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    std::string lines = bash ? "[ -f ~/.bashrc ] && . ~/.bashrc\n" : userEnvLine();
    lines += "alias EXIT=exit\n";
    bool written = ::write(fd, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    ::close(fd);
    if (!written) discard();
  }
  ~ShellStartFile() { discard(); }
  ShellStartFile(const ShellStartFile&) = delete;
  ShellStartFile& operator=(const ShellStartFile&) = delete;
  // Empty when no file could be written: the shell then starts without the alias.
  const std::string& path() const { return path_; }

 private:
  static std::string userEnvLine() {
    const char* own = std::getenv("ENV");
    if (own == nullptr || *own == '\0') return {};
    std::string quoted = "'";
    for (const char* c = own; *c != '\0'; ++c) {
      if (*c == '\'') {
        quoted += "'\\''";  // close the quotes, an escaped quote, open them again
      } else {
        quoted += *c;
      }
    }
    return ". " + quoted + "'\n";
  }
  void discard() {
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
  }
  std::string path_;
};

int PosixProcesses::runShell() {
  const char* chosen = std::getenv("SHELL");
  std::string shell = chosen != nullptr && chosen[0] == '/' && notExecutable(chosen) == 0
                          ? chosen
                          : "/bin/sh";
  bool bash = shell.size() >= 5 && shell.compare(shell.size() - 5, 5, "/bash") == 0;
  ShellStartFile start(bash);
  if (start.path().empty()) {
    const char* argv[] = {shell.c_str(), nullptr};
    return runAndWait(shell, argv);
  }
  if (bash) {
    const char* argv[] = {shell.c_str(), "--rcfile", start.path().c_str(), "-i", nullptr};
    return runAndWait(shell, argv);
  }
  std::vector<std::string> variables{"ENV=" + start.path()};
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (std::string_view(*variable).substr(0, 4) != "ENV=") variables.emplace_back(*variable);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  const char* argv[] = {shell.c_str(), nullptr};
  return runAndWait(shell, argv, environment.data());
}

void PosixProcesses::exitToSystem(int status) {
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace qdn::platform
