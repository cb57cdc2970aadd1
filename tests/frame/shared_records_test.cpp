#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/error.hpp"
#include "frame/keys_file.hpp"
#include "frame/numbers.hpp"
#include "frame/shared_records.hpp"
#include "platform/platform_error.hpp"
#include "platform/record_lock.hpp"
#include "support/refused_locks.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using platform::LockMode;
using platform::LockRange;
using platform::RecordFile;
using platform::RecordLock;
using platform::Sharing;
using testing::Pipe;
using testing::TempDirectory;
using testing::WorkerProcesses;

constexpr int length = 8;

// A file of records of 8 bytes opened twice: ours, updated through the helper, and another
// station's, which writes without asking for any lock, as a program that predates the locks.
class SharedRecords : public ::testing::Test {
 protected:
  SharedRecords() {
    dir.write("INV.FIL", "11111111" "22222222" "33333333" "44444444" "55555555");
    ours.open(dir.file("INV.FIL"), length, Sharing::denyNone);
    theirs.open(dir.file("INV.FIL"), length, Sharing::denyNone);
  }
  std::string onDisk() const { return dir.read("INV.FIL"); }
  bool isFree(int record) {
    return RecordLock::tryLock(theirs, LockRange::record(record), LockMode::shared).held();
  }

  TempDirectory dir;
  RecordFile ours;
  RecordFile theirs;
};

// What the other station writes while the change runs stays wherever the change alters
// nothing: only the altered bytes are written back, each run of them by itself.
TEST_F(SharedRecords, OnlyTheBytesTheChangeAltersAreWritten) {
  struct Bytes {
    std::size_t offset;
    std::string bytes;
  };
  struct Case {
    const char* name;
    Bytes theirs;
    std::vector<Bytes> ours;
    std::string record;
  };
  const Case cases[] = {
      {"one field", {0, "ab"}, {{4, "XY"}}, "ab22XY22"},
      {"two fields far apart", {3, "ab"}, {{0, "X"}, {7, " "}}, "X22ab22 "},
      {"a change that alters nothing", {0, "abcdefgh"}, {{2, "22"}}, "abcdefgh"},
      {"bytes set to what they were", {2, "ab"}, {{1, "2X22"}}, "22Xb2222"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("INV.FIL", "11111111" "22222222" "33333333");
    updateSharedRecord(ours, 2, [&](std::string& record) {
      std::string theirRecord = theirs.read(2);
      theirRecord.replace(c.theirs.offset, c.theirs.bytes.size(), c.theirs.bytes);
      theirs.write(2, theirRecord);
      for (const Bytes& change : c.ours)
        record.replace(change.offset, change.bytes.size(), change.bytes);
    });
    EXPECT_EQ(onDisk(), "11111111" + c.record + "33333333");
  }
}

TEST_F(SharedRecords, TheRecordsAreReadAfreshInsideTheLockNotFromTheReadAhead) {
  ours.setReadAhead(4);
  EXPECT_EQ(ours.read(2), "22222222");  // the window now holds records 2 to 5
  theirs.write(2, "7       ");
  updateSharedRecord(ours, 2, [](std::string& record) {
    EXPECT_EQ(record, "7       ");
    record.replace(0, 1, "8");
  });
  EXPECT_EQ(theirs.read(2), "8       ");
  EXPECT_EQ(ours.read(2), "8       ") << "the window was dropped";
}

TEST_F(SharedRecords, ARangeIsLockedWholeAndChangedAsOnePiece) {
  updateSharedRecords(ours, 2, 3, [&](std::string& records) {
    EXPECT_EQ(records, "22222222" "33333333" "44444444");
    EXPECT_FALSE(isFree(2));
    EXPECT_FALSE(isFree(4));
    EXPECT_TRUE(isFree(1));
    EXPECT_TRUE(isFree(5));
    records[7] = 'a';   // the end of record 2
    records[8] = 'b';   // and the start of 3: one run across them
    records[23] = 'c';  // the end of 4
  });
  EXPECT_EQ(onDisk(), "11111111" "2222222a" "b3333333" "4444444c" "55555555");
  EXPECT_TRUE(isFree(3)) << "released";
}

TEST_F(SharedRecords, RecordsPastTheEndReadAsBlanksAndGrowTheFileByWholeRecords) {
  updateSharedRecord(ours, 7, [](std::string& record) {
    EXPECT_EQ(record, std::string(length, ' '));
    record.replace(2, 2, "42");
  });
  EXPECT_EQ(onDisk(), "11111111" "22222222" "33333333" "44444444" "55555555"
                      "        " "  42    ");
  updateSharedRecord(ours, 9, [](std::string&) {});
  EXPECT_EQ(ours.recordCount(), 7) << "nothing changed, nothing written";
}

TEST_F(SharedRecords, AFailedChangeWritesNothingAndReleasesTheLock) {
  const std::string before = onDisk();
  EXPECT_THROW(updateSharedRecord(ours, 3,
                                  [](std::string& record) {
                                    record[0] = 'X';
                                    throw std::runtime_error("a check failed");
                                  }),
               std::runtime_error);
  EXPECT_TRUE(isFree(3));
  EXPECT_THROW(updateSharedRecord(ours, 3, [](std::string& record) { record += "more"; }),
               std::length_error);
  EXPECT_THROW(updateSharedRecords(ours, 3, 0, [](std::string&) {}), std::out_of_range);
  EXPECT_TRUE(isFree(3));
  EXPECT_EQ(onDisk(), before);
}

// Stations counting in one KEYS.FIL field, each through its own open by the network rule,
// with read-ahead on as a scan would leave it: no count is lost and the other fields keep
// their bytes.
TEST(SharedCounters, StationsCountingInOneFieldLoseNoUpdate) {
  constexpr int times = 2000;
  constexpr int stations = 3;
  TempDirectory data;
  HandOverState state;
  state.dataDirectory = data.prefix();
  state.networkMode() = "NETBIOS";
  const std::string others = std::string("\xFF\x00\xB3", 3) + std::string(67, 'k');
  data.write("KEYS.FIL", std::string(80, ' ') + "0         " + others + std::string(80, 'z'));

  WorkerProcesses workers;
  Pipe go;
  for (int s = 0; s < stations; ++s) {
    workers.start([&] {
      KeysFile keys;
      keys.open(state);
      keys.file().setReadAhead(8);
      if (go.receive() != 'G') return 1;
      for (int k = 0; k < times; ++k) {
        (void)keys.number(2, 1);  // fills the read-ahead window
        updateSharedRecord(keys.file(), 2, [](std::string& record) {
          std::string count =
              numberText(static_cast<Number>(textToNumber(record.substr(0, 10))) + 1);
          record.replace(0, 10, count + std::string(10 - count.size(), ' '));
        });
      }
      return 0;
    });
  }
  go.send(std::string(stations, 'G'));
  for (int code : workers.waitAll()) EXPECT_EQ(code, 0);
  KeysFile keys;
  keys.open(state);
  EXPECT_EQ(keys.number(2, 1), stations * times);
  EXPECT_EQ(keys.file().read(2).substr(10), others);
  EXPECT_EQ(keys.file().read(3), std::string(80, 'z'));
}

// The error screen of a refused lock: its number, and a message that names the file.
TEST(SharedCounters, ARefusedLockStopsTheUpdateWithAnErrorNamingTheFile) {
  TempDirectory data;
  data.write("KEYS.FIL", "0         ");
  WorkerProcesses workers;
  Pipe report;
  pid_t worker = workers.start([&] {
    if (!testing::refuseRecordLocks(ENOLCK)) return 77;
    RecordFile file;
    file.open(data.file("KEYS.FIL"), 10, Sharing::singleUser);
    try {
      updateSharedRecord(file, 1, [](std::string& record) { record = "changed   "; });
      report.send("updated without the lock");
    } catch (const platform::PlatformError& error) {
      ProgramError shown = toProgramError(error);
      report.send(std::to_string(shown.number()) + errorMessage(shown.number(), shown.fileName()));
    }
    return 0;
  });
  int code = workers.wait(worker);
  if (code == 77) GTEST_SKIP() << "no seccomp filter on this machine";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(report.drain(), "71 DISK NOT READY - " + data.file("KEYS.FIL") + " ");
  EXPECT_EQ(data.read("KEYS.FIL"), "0         ");
}

}  // namespace
}  // namespace qdn
