/*
 * Checks locks on ranges of records, first between two opens in one process, then between forked
 * stations that share a counter. tryLock, lock and waitFor hand back a guard; held tells whether
 * the range was granted, and the range is free again once the guard is released, replaced or
 * destroyed. The counter sits between two filled records, so a write at the wrong place shows.
 * Workers answer by exit code and through pipes, which also put their steps in order. The last
 * test has the system refuse locks inside a worker, so that the test program itself keeps its own.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/platform_error.hpp"
#include "platform/record_file.hpp"
#include "platform/record_lock.hpp"
#include "support/refused_locks.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::Pipe;
using qdn::testing::TempDirectory;
using qdn::testing::WorkerProcesses;

constexpr int recordLength = 10;
constexpr int counterRecord = 2;  // between two records that must keep their bytes

// Two opens of one file, as two stations have: their locks conflict although one process
// holds both.
class RecordLockTest : public ::testing::Test {
 protected:
  RecordLockTest() {
    // The counter starts as ten blanks, which atoi reads as 0.
    dir.write("KEYS.FIL", std::string(recordLength, 'A') + std::string(recordLength, ' ') +
                              std::string(recordLength, 'C'));
    mine.open(path(), recordLength, Sharing::denyNone);
    theirs.open(path(), recordLength, Sharing::denyNone);
  }
  std::string path() const { return dir.file("KEYS.FIL"); }
  // Reads the file afresh and not through mine or theirs, so neither of them has a say in the
  // value. Record 2 is the ten bytes from offset 10.
  int counter() const {
    return std::atoi(dir.read("KEYS.FIL").substr(recordLength, recordLength).c_str());
  }

  // Declared before the two files, so they are closed before the directory object is destroyed.
  TempDirectory dir;
  RecordFile mine;
  RecordFile theirs;
};

// The worker of a station: its own open of the file, then locked increments of the counter.
int increment(const std::string& path, Sharing sharing, int times) {
  RecordFile file;
  file.open(path, recordLength, sharing);
  for (int k = 0; k < times; ++k) {
    // The lock has to cover both the read and the write. Without it two stations could both read 7
    // and both write 8, losing one update. The guard ends with each round, which gives the others
    // their turn.
    RecordLock lock = RecordLock::lock(file, LockRange::record(counterRecord), LockMode::exclusive);
    int count = std::atoi(file.read(counterRecord).c_str());
    file.write(counterRecord, std::to_string(count + 1));
  }
  return 0;
}

TEST_F(RecordLockTest, ATryIsRefusedExactlyWhereAnotherOpenHoldsAConflictingLock) {
  using M = LockMode;
  struct Case {
    const char* name;
    LockRange held;
    LockMode heldMode;
    LockRange asked;
    LockMode askedMode;
    bool granted;
  };
  // Ranges include both ends: records(2, 3) clashes at 3 but leaves 1 and 4 free. The whole file
  // also covers records not there yet, such as 40000 in a file of three.
  const Case cases[] = {
      {"exclusive beside exclusive", LockRange::record(2), M::exclusive, LockRange::record(2),
       M::exclusive, false},
      {"shared beside exclusive", LockRange::record(2), M::exclusive, LockRange::record(2),
       M::shared, false},
      {"exclusive beside shared", LockRange::record(2), M::shared, LockRange::record(2),
       M::exclusive, false},
      {"shared beside shared", LockRange::record(2), M::shared, LockRange::record(2), M::shared,
       true},
      {"the record before a range", LockRange::records(2, 3), M::exclusive, LockRange::record(1),
       M::exclusive, true},
      {"the record after a range", LockRange::records(2, 3), M::exclusive, LockRange::record(4),
       M::exclusive, true},
      {"the last record of a range", LockRange::records(2, 3), M::exclusive,
       LockRange::records(3, 5), M::shared, false},
      {"the whole file against a record past its end", LockRange::wholeFile(), M::exclusive,
       LockRange::record(40000), M::shared, false},
      {"a record against the whole file", LockRange::record(7), M::shared, LockRange::wholeFile(),
       M::exclusive, false},
      {"the whole file shared twice", LockRange::wholeFile(), M::shared, LockRange::wholeFile(),
       M::shared, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      RecordLock held = RecordLock::tryLock(mine, c.held, c.heldMode);
      ASSERT_TRUE(held.held());
      // The guard is a temporary and lets go at the end of the statement, so a granted try cannot
      // disturb the one after the block.
      EXPECT_EQ(RecordLock::tryLock(theirs, c.asked, c.askedMode).held(), c.granted);
    }
    EXPECT_TRUE(RecordLock::tryLock(theirs, c.asked, c.askedMode).held()) << "after the release";
  }
}

TEST_F(RecordLockTest, TheGuardReleasesOnEveryWayOut) {
  // Asks through theirs, where a lock held through mine counts as foreign, and asks for exclusive,
  // so that a shared lock shows as well. The probe's own lock is gone when the lambda returns.
  auto isFree = [&](int record) {
    return RecordLock::tryLock(theirs, LockRange::record(record), LockMode::exclusive).held();
  };
  try {
    RecordLock lock = RecordLock::lock(mine, LockRange::record(1), LockMode::exclusive);
    EXPECT_FALSE(isFree(1));
    throw std::runtime_error("the change failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(isFree(1)) << "left by an exception";

  RecordLock target;
  {
    RecordLock lock = RecordLock::lock(mine, LockRange::record(1), LockMode::exclusive);
    // The moved-from guard has to give up its claim, because its destructor runs at the end of
    // this block and would free the range that target now holds.
    target = std::move(lock);
    EXPECT_FALSE(lock.held());
  }
  EXPECT_FALSE(isFree(1)) << "the moved-from guard released";
  RecordLock moved(std::move(target));
  EXPECT_FALSE(isFree(1));

  // The right side runs first, so record 3 is locked before the assignment gives record 1 back.
  moved = RecordLock::lock(mine, LockRange::record(3), LockMode::shared);
  EXPECT_TRUE(isFree(1)) << "replacing a guard releases its old range";
  EXPECT_FALSE(isFree(3));
  moved.release();
  // A second release does nothing.
  moved.release();
  EXPECT_FALSE(moved);
  EXPECT_TRUE(isFree(3));
}

TEST_F(RecordLockTest, AWaitAsksBetweenTriesAndStopsWhenTheAnswerIsNo) {
  auto lockRecord = [](RecordFile& file) {
    return RecordLock::lock(file, LockRange::record(2), LockMode::exclusive);
  };
  RecordLock held = lockRecord(theirs);
  int rounds = 0;
  // The question comes after each refused try. Rounds 1 and 2 answer yes and round 3 no, which
  // makes three calls and an empty guard; giving up is not an exception.
  RecordLock given = RecordLock::waitFor(mine, LockRange::record(2), LockMode::shared,
                                         [&] { return ++rounds < 3; });
  EXPECT_FALSE(given.held());
  EXPECT_EQ(rounds, 3);

  rounds = 0;
  // Round 2 frees the range, and the try after it succeeds, so there is no third question.
  RecordLock got = RecordLock::waitFor(mine, LockRange::record(2), LockMode::exclusive, [&] {
    if (++rounds == 2) held.release();  // the other station is done
    return true;
  });
  EXPECT_TRUE(got.held());
  EXPECT_EQ(rounds, 2);

  rounds = 0;
  RecordLock atOnce = RecordLock::waitFor(theirs, LockRange::record(1), LockMode::exclusive,
                                          [&] { return ++rounds, true; });
  EXPECT_TRUE(atOnce.held());
  EXPECT_EQ(rounds, 0) << "a free range is not waited for";
}

TEST_F(RecordLockTest, RangesBelowRecordOneOrBackwardsAreRefused) {
  // records(1, 0) counts as backwards, not as empty. In a POSIX lock a length of zero reaches to
  // the end of the file, so letting it through could lock far more than was asked.
  const LockRange ranges[] = {LockRange::record(0), LockRange::records(3, 2),
                              LockRange::records(-1, 4), LockRange::records(1, 0)};
  for (LockRange range : ranges) {
    // A LockRange can be built from any numbers; the check comes when a lock is asked for.
    EXPECT_THROW((void)RecordLock::tryLock(mine, range, LockMode::shared), std::out_of_range)
        << range.first << ".." << range.last;
  }
}

TEST_F(RecordLockTest, StationsIncrementingOneCounterLoseNoUpdate) {
  constexpr int times = 2000;
  WorkerProcesses workers;
  Pipe go;  // all at once, not one after the other as they are forked
  // Both sharing modes take part, because the lock must also hold between stations that opened the
  // file differently.
  for (Sharing sharing :
       {Sharing::denyNone, Sharing::singleUser, Sharing::denyNone, Sharing::singleUser})
    workers.start([&] { return go.receive() == 'G' ? increment(path(), sharing, times) : 1; });
  // One byte for each of the four workers; a worker that gets anything but G ends with 1.
  go.send("GGGG");
  for (int code : workers.waitAll()) EXPECT_EQ(code, 0);
  // 4 times 2000 increments must give 8000; a lost update would leave less.
  EXPECT_EQ(counter(), 4 * times);
  std::string bytes = dir.read("KEYS.FIL");
  EXPECT_EQ(bytes.substr(0, recordLength), std::string(recordLength, 'A'));
  EXPECT_EQ(bytes.substr(2 * recordLength), std::string(recordLength, 'C'));
}

TEST_F(RecordLockTest, AStationKilledWhileHoldingTheLockTakesItWithIt) {
  constexpr int times = 500;
  WorkerProcesses workers;
  Pipe holding;
  pid_t victim = workers.start([&]() -> int {
    RecordFile file;
    file.open(path(), recordLength, Sharing::denyNone);
    RecordLock lock = RecordLock::lock(file, LockRange::record(counterRecord), LockMode::exclusive);
    // Sent only once the lock is held, so the parent cannot start the other stations too early.
    holding.send("L");
    for (;;) ::pause();
  });
  ASSERT_EQ(holding.receive(), 'L');
  Pipe started;
  for (int station = 0; station < 2; ++station) {
    workers.start([&] {
      // Tells that the station is running, not that it already waits for the lock, which is why
      // the parent sleeps a little further down.
      started.send("S");
      return increment(path(), Sharing::denyNone, times);
    });
  }
  ASSERT_EQ(started.receive(), 'S');
  ASSERT_EQ(started.receive(), 'S');
  EXPECT_FALSE(RecordLock::tryLock(mine, LockRange::record(counterRecord), LockMode::shared));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // time to reach the lock
  EXPECT_EQ(counter(), 0) << "a station wrote while another held the lock";

  // SIGKILL cannot be caught, so the guard's destructor never runs in the victim. The system has
  // to free the lock when it closes the dead process's files.
  workers.kill(victim);
  EXPECT_EQ(workers.wait(victim), 128 + SIGKILL);
  for (int code : workers.waitAll()) EXPECT_EQ(code, 0);
  // Both stations got through all 500 rounds, so the wait ended without help from the victim.
  EXPECT_EQ(counter(), 2 * times);
  EXPECT_TRUE(RecordLock::tryLock(mine, LockRange::record(counterRecord), LockMode::exclusive));
}

// What one call did, in words the parent can compare.
std::string outcomeOf(const std::function<void()>& call) {
  try {
    call();
    return "no error";
  } catch (const PlatformError& error) {
    // Failure, file name and system error go into one string, so a single comparison checks all
    // three.
    return "failure " + std::to_string(static_cast<int>(error.failure())) + " of " +
           error.fileName() + ": " + std::strerror(error.osError());
  } catch (const std::exception& error) {
    return std::string("other error: ") + error.what();
  }
}

// Exit code of a worker that could not set up the refusal; the parent then skips the test instead
// of failing it.
constexpr int cannotFilter = 77;

// A file system that refuses locks stops the work with an error naming the file, whatever it
// answers and however the lock is asked for; the wait never turns into a silent loop.
TEST_F(RecordLockTest, AFileSystemRefusingLocksIsAnErrorNamingTheFile) {
  for (int refusal : {ENOLCK, EOPNOTSUPP, EINVAL, EIO}) {
    SCOPED_TRACE(std::strerror(refusal));
    WorkerProcesses workers;
    Pipe report;
    pid_t worker = workers.start([&] {
      // Done in the worker because a seccomp filter stays until its process ends. It must be in
      // place before the first lock is asked for.
      if (!qdn::testing::refuseRecordLocks(refusal)) return cannotFilter;
      RecordFile file;
      file.open(path(), recordLength, Sharing::singleUser);
      bool asked = false;
      LockRange range = LockRange::record(counterRecord);
      report.send(outcomeOf([&] { (void)RecordLock::tryLock(file, range, LockMode::shared); }) +
                  "\n");
      report.send(outcomeOf([&] { (void)RecordLock::lock(file, range, LockMode::exclusive); }) +
                  "\n");
      // The callback notes that it was asked and says no. If waitFor took the refusal for a busy
      // range, the line would end in "after waiting" and no longer match.
      std::string waited = outcomeOf([&] {
        (void)RecordLock::waitFor(file, range, LockMode::exclusive,
                                  [&] { return asked = true, false; });
      });
      report.send(waited + (asked ? " after waiting" : "") + "\n");
      return 0;
    });
    int code = workers.wait(worker);
    if (code == cannotFilter) GTEST_SKIP() << "no seccomp filter on this machine";
    ASSERT_EQ(code, 0);
    // Each of the four error numbers becomes notReady, while the number itself survives in
    // osError. The three ways of asking must give the same line, hence three copies.
    std::string refused = "failure " + std::to_string(static_cast<int>(Failure::notReady)) +
                          " of " + path() + ": " + std::strerror(refusal) + "\n";
    EXPECT_EQ(report.drain(), refused + refused + refused);
  }
}

}  // namespace
}  // namespace qdn::platform
