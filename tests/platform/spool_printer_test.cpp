// The spool sink with real commands: what it pipes, which ends of a command fail the job, and
// how a command that never ends, or stops reading, is stopped with everything it started.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_error.hpp"
#include "platform/printer.hpp"
#include "support/printer_failures.hpp"
#include "support/spool_commands.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using namespace std::chrono_literals;
using qdn::testing::allByteValues;
using qdn::testing::failureOf;
using qdn::testing::TempDirectory;

// Short, so that a command past it costs the test little; long enough for a loaded machine to
// start a shell well inside it.
constexpr SpoolLimits shortLimits{500ms, 300ms};

class SpoolPrinterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Printer> spool(const std::string& command, SpoolLimits limits = {}) {
    auto printer = makeSpoolPrinter(command, limits);
    printer->setLineWidth(0);
    return printer;
  }
  std::string quoted(const std::string& name) const { return "'" + dir.file(name) + "'"; }
  // A command that says who runs it (see spool_commands.hpp), and the two ids once it has.
  std::string selfReporting(const std::string& body, const std::string& prelude = {}) const {
    return testing::selfReportingCommand(dir.file("pids"), body, prelude);
  }
  std::vector<pid_t> commandPids() const { return testing::waitForPids(dir.file("pids"), 2); }
  TempDirectory dir;
};

// A job that goes through at once never asks the caller: the keys typed ahead are kept.
TEST_F(SpoolPrinterTest, EachJobIsPipedIntoTheCommandByteForByte) {
  auto printer = spool("cat >> " + quoted("spooled"));
  int asked = 0;
  printer->write(allByteValues(), [&] { return ++asked > 0; });
  printer->write("END OF JOB 1\x0c");
  printer->endJob([&] { return ++asked > 0; });
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(dir.read("spooled"), allByteValues() + "END OF JOB 1\x0c");
  printer->write("JOB 2");
  printer->endJob();
  EXPECT_EQ(dir.read("spooled"), allByteValues() + "END OF JOB 1\x0cJOB 2");
}

TEST_F(SpoolPrinterTest, AJobWithoutBytesRunsNoCommand) {
  auto printer = spool("touch " + quoted("ran"));
  printer->endJob();
  EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

// A failure may show at a write or at the end of the job, whichever comes first. A command
// that ends well but left bytes of the job in the pipe did not print them.
TEST_F(SpoolPrinterTest, ACommandThatFailsFailsTheJob) {
  struct Case {
    std::string command;
    std::size_t bytes;
    Failure failure;
  };
  const Case cases[] = {
      {"exit 3", 10, Failure::deviceFault},
      {"cat >/dev/null; exit 1", 100, Failure::deviceFault},
      {"qdn-no-such-spooler -d LPT1", 10, Failure::deviceUnavailable},
      {"qdn-no-such-spooler", 2000000, Failure::deviceUnavailable},
      {"head -c 10 >/dev/null", 200, Failure::deviceFault},
      {"head -c 10 >/dev/null", 2000000, Failure::deviceFault},
      {"exit 0", 10, Failure::deviceFault},
      {"exit 0", 2000000, Failure::deviceFault},
      {"kill -TERM $$", 10, Failure::deviceFault},
  };
  for (const Case& c : cases) {
    auto printer = spool(c.command);
    PlatformError error = failureOf([&] {
      for (std::size_t sent = 0; sent < c.bytes; sent += 4096)
        printer->write(std::string(std::min<std::size_t>(4096, c.bytes - sent), 'x'));
      printer->endJob();
    });
    EXPECT_EQ(error.failure(), c.failure) << c.command << ", " << c.bytes << " bytes";
    EXPECT_EQ(error.device(), printer->deviceName()) << c.command;
    EXPECT_EQ(error.fileName(), c.command);
  }
}

TEST_F(SpoolPrinterTest, ABrokenPipeLeavesNoSignalBehindAndTheNextJobRunsAfresh) {
  sigset_t maskBefore;
  pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore);
  dir.write("STOP", "");
  auto printer = spool("test -e " + quoted("STOP") + " && exit 5; cat >> " + quoted("out"));
  EXPECT_EQ(failureOf([&] {
              printer->write(std::string(1000000, 'a'));
              printer->endJob();
            }).failure(),
            Failure::deviceFault);

  sigset_t maskAfter, pending;
  pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter);
  sigpending(&pending);
  EXPECT_EQ(sigismember(&maskAfter, SIGPIPE), sigismember(&maskBefore, SIGPIPE));
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);

  std::filesystem::remove(dir.file("STOP"));
  printer->write("SECOND");
  printer->endJob();
  EXPECT_EQ(dir.read("out"), "SECOND");
}

// Past the patience the job times out, and neither the command nor what it started is left:
// whether it never reads, reads the job but never ends, ignores TERM, or blocks a write.
TEST_F(SpoolPrinterTest, ACommandPastItsPatienceIsStoppedWithAllItStarted) {
  struct Case {
    const char* name;
    std::string prelude;
    std::string body;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"never reads", "", "sleep 1000", 10},
      {"reads the job, never ends", "", "cat >/dev/null; sleep 1000", 10},
      {"ignores TERM", "trap \"\" TERM", "sleep 1000", 10},
      {"never reads a job larger than the pipe", "", "sleep 1000", 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.file("pids"));
    auto printer = spool(selfReporting(c.body, c.prelude), shortLimits);
    std::vector<pid_t> pids;
    PlatformError error = failureOf([&] {
      printer->write("0123456789");
      pids = commandPids();
      if (c.bytes > 10) printer->write(std::string(c.bytes - 10, 'x'));
      printer->endJob();
    });
    EXPECT_EQ(error.failure(), Failure::deviceTimeout);
    EXPECT_EQ(error.device(), printer->deviceName());
    ASSERT_EQ(pids.size(), 2u) << "the command never said who runs it";
    EXPECT_TRUE(testing::allEnded(pids));
  }
}

// The patience is for a command that takes nothing: one that reads slowly, a byte at a time,
// for longer in all than the patience, still gets the whole job.
TEST_F(SpoolPrinterTest, ACommandThatKeepsReadingIsNotStopped) {
  auto printer = spool("i=0; while [ $i -lt 6 ]; do head -c 1 >> " + quoted("out") +
                           "; sleep 0.2; i=$((i + 1)); done; cat >> " + quoted("out"),
                       {600ms, 300ms});
  printer->write("SLOW READER");
  printer->endJob();
  EXPECT_EQ(dir.read("out"), "SLOW READER");
}

// The caller's look at the keyboard between steps of the wait, once the wait has lasted: when
// it says stop, the job is given up at once, as a timeout, and the command is stopped.
TEST_F(SpoolPrinterTest, TheCallerGivingUpTheWaitStopsTheCommand) {
  auto printer = spool(selfReporting("sleep 1000"), {20s, 300ms, 200ms});
  printer->write("JOB");
  std::vector<pid_t> pids = commandPids();
  ASSERT_EQ(pids.size(), 2u);
  int asked = 0;
  PlatformError error = failureOf([&] { printer->endJob([&] { return ++asked < 3; }); });
  EXPECT_EQ(error.failure(), Failure::deviceTimeout);
  EXPECT_EQ(asked, 3);  // not once more after the answer; the patience never ran out
  EXPECT_TRUE(testing::allEnded(pids));
}

// The same look while a job larger than the pipe goes to a command that never reads: the write
// that waits for room asks, and gives the job up on the answer, long before its patience. A
// caller that keeps waiting is asked until the patience ends the stalled job.
TEST_F(SpoolPrinterTest, TheCallerGivingUpAStalledWriteStopsTheCommand) {
  struct Case {
    const char* name;
    SpoolLimits limits;
    int answersYes;  // the caller's answers before its first no; -1: never no
  };
  const Case cases[] = {
      {"gives up at the third question", {20s, 300ms, 200ms}, 2},
      {"waits on", {600ms, 300ms, 100ms}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.file("pids"));
    auto printer = spool(selfReporting("sleep 1000"), c.limits);
    printer->write("JOB");
    std::vector<pid_t> pids = commandPids();
    ASSERT_EQ(pids.size(), 2u);
    int asked = 0;
    auto keepWaiting = [&] { return ++asked <= c.answersYes || c.answersYes < 0; };
    PlatformError error = failureOf([&] {
      for (int chunk = 0; chunk < 64; ++chunk) printer->write(std::string(65536, 'x'), keepWaiting);
      printer->endJob(keepWaiting);
    });
    EXPECT_EQ(error.failure(), Failure::deviceTimeout);
    if (c.answersYes >= 0)
      EXPECT_EQ(asked, c.answersYes + 1);  // none after the no
    else
      EXPECT_GT(asked, 0);
    EXPECT_TRUE(testing::allEnded(pids));
  }
}

// A look at the keyboard that throws (the end of a scripted session) still stops the command,
// and the next job starts a command of its own.
TEST_F(SpoolPrinterTest, AWaitLeftByAnExceptionStopsTheCommand) {
  struct Interrupted {};
  dir.write("STOP", "");
  auto printer = spool(
      selfReporting("test -e " + dir.file("STOP") + " && sleep 1000; cat >> " + dir.file("out")),
      {20s, 300ms, 200ms});
  printer->write("FIRST");
  std::vector<pid_t> pids = commandPids();
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_THROW(printer->endJob([]() -> bool { throw Interrupted{}; }), Interrupted);
  EXPECT_TRUE(testing::allEnded(pids));

  // And while a write waits for room in the pipe.
  std::filesystem::remove(dir.file("pids"));
  printer->write("FIRST");
  pids = commandPids();
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_THROW(printer->write(std::string(4 << 20, 'x'), []() -> bool { throw Interrupted{}; }),
               Interrupted);
  EXPECT_TRUE(testing::allEnded(pids));

  std::filesystem::remove(dir.file("STOP"));
  printer->write("SECOND");
  printer->endJob([] { return true; });
  EXPECT_EQ(dir.read("out"), "SECOND");
}

// A printer let go of mid-job (the program leaves by an exception) waits for the command no
// longer than its patience, then stops it.
TEST_F(SpoolPrinterTest, ASinkEndedMidJobStopsACommandThatNeverEnds) {
  std::vector<pid_t> pids;
  {
    auto printer = spool(selfReporting("sleep 1000"), shortLimits);
    printer->write("JOB");
    pids = commandPids();
  }
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_TRUE(testing::allEnded(pids));
}

}  // namespace
}  // namespace qdn::platform
