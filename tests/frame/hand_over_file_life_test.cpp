// The life of the hand-over file: named after its user and process, deleted by the signals that
// end a program (in a real process, forked here), and removed by a later start once its process
// is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "frame/hand_over_file.hpp"
#include "frame/hand_over_state.hpp"
#include "support/scoped_variable.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using testing::Pipe;
using testing::ScopedVariable;
using testing::TempDirectory;
using testing::WorkerProcesses;

std::string userPrefix() { return "qdn-handover-" + std::to_string(::geteuid()) + "-"; }

// A process id that ran a moment ago and runs no more.
pid_t finishedProcess() {
  WorkerProcesses workers;
  pid_t worker = workers.start([] { return 0; });
  workers.wait(worker);
  return worker;
}

// Hand-over files are made in this test's directory alone.
class HandOverFileLife : public ::testing::Test {
 protected:
  // A symlink counts as itself, whatever it points to.
  bool exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::symlink_status(directory.file(name)));
  }

  TempDirectory directory;
  ScopedVariable runtime{"XDG_RUNTIME_DIR", nullptr};
  ScopedVariable temporary{"TMPDIR", directory.path().string()};
};

TEST_F(HandOverFileLife, TheNameHoldsTheUserAndTheProcess) {
  std::string created = createHandOverFile(HandOverState{});
  std::string name = std::filesystem::path(created).filename().string();
  std::string expected = userPrefix() + std::to_string(::getpid()) + "-";
  EXPECT_TRUE(name.starts_with(expected)) << name;
  EXPECT_GT(name.size(), expected.size()) << "no unique part after the process";
  deleteHandOverFile(created);
  EXPECT_FALSE(std::filesystem::exists(created));
}

TEST_F(HandOverFileLife, AStartRemovesOnlyThisUsersFilesWhoseProcessIsGone) {
  std::string gone = std::to_string(finishedProcess());
  std::string otherUser = "qdn-handover-" + std::to_string(::geteuid() + 1) + "-" + gone + "-a";
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {userPrefix() + gone + "-x1Yz2a", true},
      {userPrefix() + gone + "-x1Yz2a.Qr3sT4", true},  // the temporary of a rewrite
      {userPrefix() + std::to_string(::getppid()) + "-running", false},
      {userPrefix() + std::to_string(::getpid()) + "-this-process", false},
      {otherUser, false},
      {userPrefix() + gone, false},  // not a name this suite makes
      {userPrefix() + "-" + gone + "-a", false},
      {userPrefix() + "12x-a", false},
      {"qdn-handover-x1Yz2a", false},  // named as before: whose it is cannot be told
      {"CUSTA-1.FIL", false},
  };
  for (const Case& c : cases) directory.write(c.name, "state");
  std::string directoryNamed = userPrefix() + gone + "-directory";
  std::string linkNamed = userPrefix() + gone + "-link";
  std::filesystem::create_directory(directory.file(directoryNamed));
  directory.write("target", "kept");
  std::filesystem::create_symlink(directory.file("target"), directory.file(linkNamed));

  std::string created = createHandOverFile(HandOverState{});

  for (const Case& c : cases) EXPECT_EQ(exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(exists(directoryNamed));
  EXPECT_TRUE(exists(linkNamed)) << "only regular files are removed";
  EXPECT_EQ(directory.read("target"), "kept");
  EXPECT_TRUE(std::filesystem::exists(created));
  deleteHandOverFile(created);
}

// A worker that makes its hand-over file, says where, and waits for a signal.
pid_t startGuardedWorker(WorkerProcesses& workers, Pipe& pipe, int ignoredSignal = 0) {
  return workers.start([&pipe, ignoredSignal] {
    if (ignoredSignal != 0) ::signal(ignoredSignal, SIG_IGN);
    std::string created = createHandOverFile(HandOverState{});
    pipe.send(created + "\n");
    for (;;) ::pause();
    return 0;
  });
}

std::string receiveLine(Pipe& pipe) {
  std::string line;
  for (char byte; (byte = pipe.receive()) != '\0' && byte != '\n';) line += byte;
  return line;
}

TEST_F(HandOverFileLife, TheSignalsThatEndAProgramDeleteItsFileFirst) {
  for (int number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(number));
    WorkerProcesses workers;
    Pipe pipe;
    pid_t worker = startGuardedWorker(workers, pipe);
    std::string created = receiveLine(pipe);
    ASSERT_FALSE(created.empty()) << "the worker made no file";
    ASSERT_TRUE(std::filesystem::exists(created));
    ::kill(worker, number);
    EXPECT_EQ(workers.wait(worker), 128 + number) << "the signal still ends the process";
    EXPECT_FALSE(std::filesystem::exists(created));
  }
}

TEST_F(HandOverFileLife, AnIgnoredHangUpEndsNothingAndDeletesNothing) {
  WorkerProcesses workers;
  Pipe pipe;
  pid_t worker = startGuardedWorker(workers, pipe, SIGHUP);
  std::string created = receiveLine(pipe);
  ASSERT_FALSE(created.empty());
  ::kill(worker, SIGHUP);  // an ignored signal is discarded as it is sent
  EXPECT_TRUE(std::filesystem::exists(created));
  ::kill(worker, SIGTERM);
  EXPECT_EQ(workers.wait(worker), 128 + SIGTERM) << "the hang-up ended the worker";
  EXPECT_FALSE(std::filesystem::exists(created));
}

TEST_F(HandOverFileLife, OnlyTheFileGuardedLastIsDeletedByASignal) {
  directory.write("earlier", "state");
  directory.write("deleted", "state");
  WorkerProcesses workers;
  Pipe pipe;
  std::string earlier = directory.file("earlier"), later = directory.file("later");
  pid_t worker = workers.start([&] {
    guardHandOverFile(earlier);
    directory.write("later", "state");
    guardHandOverFile(later);
    deleteHandOverFile(directory.file("deleted"));
    pipe.send("ready\n");
    for (;;) ::pause();
    return 0;
  });
  ASSERT_EQ(receiveLine(pipe), "ready");
  EXPECT_FALSE(exists("deleted"));
  ::kill(worker, SIGTERM);
  EXPECT_EQ(workers.wait(worker), 128 + SIGTERM);
  EXPECT_TRUE(exists("earlier"));
  EXPECT_FALSE(exists("later"));
}

TEST_F(HandOverFileLife, AFileDeletedOnTheWayOutIsNoLongerGuarded) {
  directory.write("handover", "state");
  WorkerProcesses workers;
  Pipe pipe;
  std::string path = directory.file("handover");
  pid_t worker = workers.start([&] {
    guardHandOverFile(path);
    deleteHandOverFile(path);
    pipe.send("deleted\n");
    for (;;) ::pause();
    return 0;
  });
  ASSERT_EQ(receiveLine(pipe), "deleted");
  EXPECT_FALSE(exists("handover"));
  // A file of the same name made afterwards (by the next chain) is not the worker's to delete.
  directory.write("handover", "another chain's state");
  ::kill(worker, SIGTERM);
  EXPECT_EQ(workers.wait(worker), 128 + SIGTERM);
  EXPECT_EQ(directory.read("handover"), "another chain's state");
}

}  // namespace
}  // namespace qdn
