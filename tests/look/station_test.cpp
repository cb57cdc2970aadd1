// The station's checks where the machine is not as it should be: a file system that refuses
// record locks, and (where the test runs as root and may mount) a data directory on a file
// system mounted read-only.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "look/checks.hpp"
#include "look_store.hpp"
#include "support/refused_locks.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using look::Mark;
using testing::LookStore;

TEST(StationCheck, AFileSystemThatRefusesLocksIsAFaultForNetworkMode) {
  LookStore store;
  testing::WorkerProcesses workers;
  testing::Pipe report;
  pid_t worker = workers.start([&] {
    if (!testing::refuseRecordLocks(ENOLCK)) return 77;
    for (const look::CheckLine& line : look::checkStation(store.store()))
      if (line.file == "record locks") report.send(look::lineText(line) + "\n");
    return 0;
  });
  int code = workers.wait(worker);
  if (code == 77) GTEST_SKIP() << "no seccomp filter on this machine";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(report.drain(),
            "FAULT record locks: the file system refuses record locks: network mode needs a file "
            "system with POSIX locks\n");
  for (const auto& entry : std::filesystem::directory_iterator(store.data.path()))
    EXPECT_NE(entry.path().extension(), ".LCK") << "the scratch file stayed: " << entry.path();
}

TEST(StationCheck, TheLockTestLeavesNothingBehind) {
  LookStore store;
  auto before = std::distance(std::filesystem::directory_iterator(store.data.path()), {});
  look::CheckLines lines = look::checkStation(store.store());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.data.path()), {}), before);
  EXPECT_NE(testing::listed(lines).find("OK    record locks: two opens of a file in the data "
                                        "directory take turns"),
            std::string::npos);
}

// A tmpfs with the demo store, remounted read-only: the data directory cannot be written, and
// the check itself still runs, writing nothing.
TEST(StationCheck, ADataDirectoryOnAReadOnlyFileSystem) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  testing::TempDirectory mountPoint;
  if (::mount("look-test", mountPoint.path().c_str(), "tmpfs", 0, "size=8m") != 0)
    GTEST_SKIP() << "no tmpfs may be mounted here (errno " << errno << ")";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{mountPoint.path().string()};
  LookStore source;
  for (const auto& entry : std::filesystem::directory_iterator(source.data.path()))
    std::filesystem::copy(entry.path(), mountPoint.path() / entry.path().filename());
  ASSERT_EQ(::mount(nullptr, mountPoint.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
            0);
  look::Store store = source.store();
  store.dataDirectory = store.sortDirectory = mountPoint.prefix();
  store.settingsPath.clear();
  look::CheckLines lines = look::runChecks(store);
  std::string text = testing::listed(lines);
  EXPECT_NE(text.find("FAULT data directory: " + mountPoint.prefix() + " cannot be written"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("NOTE  record locks: not tried"), std::string::npos) << text;
  EXPECT_NE(text.find("OK    CUSTA-1.FIL: 300 records"), std::string::npos) << text;
}

}  // namespace
}  // namespace qdn
