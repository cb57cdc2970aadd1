// `look --check` as a nightly job runs it: the list on standard output and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "look_store.hpp"

namespace qdn {
namespace {

using testing::LookStore;

// Runs the built look program through a shell and checks the exit status and the text it prints. A
// test makes a store, has settingsOf write its qdn.conf, and passes the command line to lookCheck,
// which returns both results in one CommandRun. Damage is done to the store's files between runs,
// so each run reads the state left by the steps before it.
struct CommandRun {
  // Stays -1 when the pipe cannot be opened, which matches none of the expected statuses 0, 1 and
  // 2.
  int status = -1;
  std::string output;
};

// The text in before is put ahead of the command unchanged, so it must bring its own ending: "cd
// dir && " or "NAME=value ".
CommandRun lookCheck(const std::string& arguments, const std::string& before = "") {
  std::string command =
      before + std::string(QDN_BINARY_DIR) + "/bin/look " + arguments + " 2>/dev/null";
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reads to the end of the output before pclose, since closing early could cut off a program
  // still writing.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, got);
  int status = ::pclose(pipe);
  // pclose gives a wait status, not the exit code, so the code has to be unpacked; a shell ended
  // by a signal gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The demo's today is a fixed day; the job checks on the system's today, so the invoice days
// are those of a store written today.
std::string settingsOf(const LookStore& store) {
  std::string path = store.data.file("qdn.conf");
  store.data.write("qdn.conf", "data_directory = .\nsort_directory = .\nprogram_directory = " +
                                   std::string(QDN_BINARY_DIR) +
                                   "/bin\nprinter = file:PRINTER.OUT\n");
  return path;
}

TEST(CheckCommand, ExitsZeroOnACleanStoreOneOnAFaultTwoWhenItCannotRun) {
  LookStore store;
  std::string settings = settingsOf(store);
  CommandRun clean = lookCheck("--check --settings " + settings);
  EXPECT_EQ(clean.status, 0) << clean.output;
  EXPECT_NE(clean.output.find("OK    COMPANY.DTA: read as the menu reads it"), std::string::npos)
      << clean.output;
  EXPECT_EQ(clean.output.find("FAULT"), std::string::npos) << clean.output;

  // Taking 10 bytes off the end leaves 326 of the last record's 336.
  store.cut("CUSTB-3.FIL", 10);
  CommandRun damaged = lookCheck("--check --settings " + settings);
  EXPECT_EQ(damaged.status, 1) << damaged.output;
  EXPECT_NE(damaged.output.find("FAULT CUSTB-3.FIL record 220: a partial last record of 326 bytes"),
            std::string::npos)
      << damaged.output;

  EXPECT_EQ(lookCheck("--check --settings " + store.data.file("none.conf")).status, 2);
  EXPECT_EQ(lookCheck("--chekc").status, 2);
  store.data.write("bad.conf", "no such setting = 1\n");
  EXPECT_EQ(lookCheck("--check --settings " + store.data.file("bad.conf")).status, 2);
}

// ./qdn.conf of the current directory, and QDN_SETTINGS before it.
TEST(CheckCommand, FindsItsSettingsAsEveryProgramDoes) {
  LookStore store, other;
  std::string settings = settingsOf(store);
  settingsOf(other);
  // Only the first store loses the file, so the status tells which settings were used: 1 for the
  // current directory's, 0 for the other's.
  std::filesystem::remove(store.data.file("OPTIONS.DTA"));
  std::string look = std::string(QDN_BINARY_DIR) + "/bin/look --check";
  CommandRun fromCurrent = lookCheck("--check", "cd " + store.data.path().string() + " && ");
  EXPECT_EQ(fromCurrent.status, 1) << fromCurrent.output;
  EXPECT_NE(fromCurrent.output.find("FAULT OPTIONS.DTA: missing"), std::string::npos)
      << fromCurrent.output;
  EXPECT_NE(fromCurrent.output.find("OK    " + settings), std::string::npos) << fromCurrent.output;
  CommandRun byVariable =
      lookCheck("--check", "cd " + store.data.path().string() +
                               " && QDN_SETTINGS=" + other.data.file("qdn.conf") + " ");
  EXPECT_EQ(byVariable.status, 0) << byVariable.output;
}

}  // namespace
}  // namespace qdn
