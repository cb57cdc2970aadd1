/*
 * Checks the process calls against the real system, then the recorded variant that starts nothing.
 * Real shells and scripts show that runCommand and runShell return an exit status, while
 * replaceWith gives the calling process away and comes back only by an exception. Scripts leave
 * files in a temporary directory, because a replaced process can no longer report to the test. The
 * recorded variant notes what was asked and throws ProgramEnded where the real one would end the
 * process.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/platform_error.hpp"
#include "platform/processes.hpp"
#include "support/scoped_variable.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::ScopedVariable;
using qdn::testing::TempDirectory;

// Writes body as a sh script and returns its full path. The chmod comes after the write and is not
// subject to the umask, so the mode is exact; 0644 gives a file that exists but cannot be
// executed.
std::string script(const TempDirectory& dir, const std::string& name, const std::string& body,
                   mode_t mode = 0755) {
  dir.write(name, "#!/bin/sh\n" + body + "\n");
  chmod(dir.file(name).c_str(), mode);
  return dir.file(name);
}

TEST(PosixProcesses, RunCommandGivesTheExitStatusOfTheShell) {
  struct Case {
    const char* command;
    int status;
  };
  // A shell ended by a signal counts as 128 plus its number: $$ is the shell itself and TERM is
  // 15, so the result is 143. The 127 is the shell's own answer for a command it cannot find.
  const Case cases[] = {
      {"true", 0},
      {"exit 3", 3},
      {"qdn-no-such-command 2>/dev/null", 127},
      {"kill -TERM $$", 128 + SIGTERM},
      {"", 0},
  };
  PosixProcesses processes;
  for (const Case& c : cases) EXPECT_EQ(processes.runCommand(c.command), c.status) << c.command;
}

TEST(PosixProcesses, RunCommandRunsTheWholeCommandLine) {
  TempDirectory dir;
  PosixProcesses processes;
  // Only a shell understands cd and &&, and out.txt lands in dir only if one shell runs both
  // halves.
  EXPECT_EQ(processes.runCommand("cd '" + dir.path().string() + "' && printf 'A B' > out.txt"), 0);
  EXPECT_EQ(dir.read("out.txt"), "A B");
}

TEST(PosixProcesses, ReplacingWithAProgramThatCannotRunIsFileNotFoundUnderItsName) {
  TempDirectory dir;
  script(dir, "PLAIN", "exit 0", 0644);
  std::filesystem::create_directory(dir.file("ADIR"));
  // The caller goes on running after a refused start, so its environment must come out unchanged.
  ScopedVariable handOver("QDN_HANDOVER", "before");
  PosixProcesses processes;
  // A missing file, one without the execute bit and a directory all give the same failure, under
  // the display name and not the path tried.
  for (const char* name : {"MENU.EXE", "PLAIN", "ADIR"}) {
    try {
      processes.replaceWith(dir.file(name), "C:\\QDN\\MENU.EXE", dir.file("state"));
      ADD_FAILURE() << name << " started";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.failure(), Failure::fileNotFound) << name;
      EXPECT_EQ(error.fileName(), "C:\\QDN\\MENU.EXE") << name;
    }
    EXPECT_STREQ(std::getenv("QDN_HANDOVER"), "before") << name;
  }
}

// The replacement ends the process, so it is tried in a child of the test.
TEST(PosixProcesses, ReplaceWithStartsTheProgramWithThePathOfTheHandOverState) {
  TempDirectory dir;
  std::string menu = script(dir, "MENU", "printf '%s|%s' \"$0\" \"$QDN_HANDOVER\" > \"$0.out\"");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      PosixProcesses().replaceWith(menu, "MENU.EXE", "/tmp/qdn-state-1");
    } catch (...) {
    }
    // Reached only when the start failed. The child must leave here, or it would carry on with the
    // test run as a second copy.
    _exit(99);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(dir.read("MENU.out"), menu + "|/tmp/qdn-state-1");
}

// The shell reads its commands from standard input, here a file in place of the terminal.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A shell that reads this input ends with 6, while the test's own script ends with 4, so the
    // status tells which one ran.
    dir.write("typed", "exit 6\n");
    savedInput = dup(STDIN_FILENO);
    int typed = open(dir.file("typed").c_str(), O_RDONLY);
    // Child shells inherit descriptor 0. The saved copy lets TearDown give later tests the real
    // input back.
    dup2(typed, STDIN_FILENO);
    close(typed);
  }
  void TearDown() override {
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
  }
  TempDirectory dir;
  int savedInput = -1;
};

TEST_F(ShellTest, TheUsersShellRunsWhenItIsAnAbsoluteExecutablePath) {
  std::string shell = script(dir, "myshell", "echo ran > \"$0.out\"; exit 4");
  ScopedVariable value("SHELL", shell.c_str());
  EXPECT_EQ(PosixProcesses().runShell(), 4);
  EXPECT_EQ(dir.read("myshell.out"), "ran\n");
}

TEST_F(ShellTest, OtherwiseTheShellIsBinSh) {
  script(dir, "myshell", "exit 4");
  for (const char* shell : {"myshell", "", "/nonexistent/shell"}) {
    ScopedVariable value("SHELL", shell);
    // The shell of the round before has moved the file offset it shares with this process. Without
    // rewinding, the next one would find no input and end with 0.
    lseek(STDIN_FILENO, 0, SEEK_SET);
    EXPECT_EQ(PosixProcesses().runShell(), 6) << shell;
  }
  ScopedVariable unset("SHELL", nullptr);
  lseek(STDIN_FILENO, 0, SEEK_SET);
  EXPECT_EQ(PosixProcesses().runShell(), 6);
}

TEST(RecordedProcesses, StartsOnlyInstalledProgramsAndEndsTheScenario) {
  RecordedProcesses processes;
  processes.installed = {"QDN/MENU.EXE"};
  try {
    processes.replaceWith("QDN/FRANPRNT.EXE", "QDN/FRANPRNT.EXE", "state");
    ADD_FAILURE() << "a missing program started";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::fileNotFound);
    EXPECT_EQ(error.fileName(), "QDN/FRANPRNT.EXE");
  }
  // A refused start leaves no record behind.
  EXPECT_TRUE(processes.starts.empty());
  try {
    processes.replaceWith("QDN/MENU.EXE", "MENU.EXE", "state");
    ADD_FAILURE() << "replaceWith returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.why, "started MENU.EXE");
  }
  ASSERT_EQ(processes.starts.size(), 1u);
  EXPECT_EQ(processes.starts[0].path, "QDN/MENU.EXE");
  EXPECT_EQ(processes.starts[0].displayName, "MENU.EXE");
  EXPECT_EQ(processes.starts[0].handOverPath, "state");
}

TEST(RecordedProcesses, RecordsCommandsShellsAndTheExitStatus) {
  RecordedProcesses processes;
  EXPECT_EQ(processes.runCommand("DIR *.LOG"), 0);
  EXPECT_EQ(processes.runShell(), 0);
  EXPECT_EQ(processes.commands, std::vector<std::string>{"DIR *.LOG"});
  EXPECT_EQ(processes.shells, 1);
  // The status is stored before the throw, so it can still be read afterwards.
  EXPECT_THROW(processes.exitToSystem(2), ProgramEnded);
  EXPECT_EQ(processes.exitStatus, 2);
}

}  // namespace
}  // namespace qdn::platform
