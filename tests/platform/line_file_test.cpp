/*
 * Checks how line files are read and saved, using real files in temporary directories. The reading
 * tests cover line ends, quoted items and missing files. The saving tests look at the whole
 * directory as well as the file, because a save goes through a temporary file named after the
 * target, the writer's process number and a counter. The last test plants such leftovers and
 * checks which of them the next save removes.
 */
#include "platform/line_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_error.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;
using Lines = std::vector<std::string>;

// Directory iteration has no fixed order, so compare the result directly only where a single name
// is expected, as the tests here do.
std::vector<std::string> namesIn(const TempDirectory& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  return names;
}

// Failure::other is also returned when nothing was thrown, but ADD_FAILURE has then already failed
// the test. Exceptions other than PlatformError pass through to the test.
Failure failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PlatformError& error) {
    return error.failure();
  }
  ADD_FAILURE() << "no failure";
  return Failure::other;
}

TEST(LineFile, ReadLinesTakesEveryKindOfLineEnd) {
  struct Case {
    std::string content;
    Lines lines;
  };
  // CR LF counts as one end, a lone CR or LF as one each. The last end does not open another line,
  // so a lone CR LF is one empty line and an empty file has none. An unended 3 still counts, while
  // the closing 0x1A adds no line.
  const Case cases[] = {
      {"1\r\n2\r\n", {"1", "2"}},
      {"1\n2\n", {"1", "2"}},
      {"1\r\n\r\n3", {"1", "", "3"}},
      {"1\n\n\n4\n", {"1", "", "", "4"}},
      {"1\r2\r\n", {"1", "2"}},
      {"12.\r\n-5\r\n\x1a", {"12.", "-5"}},
      {"", {}},
      {"\r\n", {""}},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    dir.write("DAY.LOG", c.content);
    EXPECT_EQ(readLines(dir.file("DAY.LOG")), c.lines) << ::testing::PrintToString(c.content);
  }
}

TEST(LineFile, MissingFilesAreNotFound) {
  TempDirectory dir;
  EXPECT_EQ(failureOf([&] { readLines(dir.file("12-25-88.LOG")); }), Failure::fileNotFound);
  try {
    openLineFile(dir.file("COMPANY.DTA"));
    ADD_FAILURE() << "opened a missing file";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::fileNotFound);
    EXPECT_EQ(error.fileName(), dir.file("COMPANY.DTA"));
  }
}

TEST(LineFile, OpenLineFileReadsTheItemsOfTheFile) {
  TempDirectory dir;
  dir.write("DAILY.DTA", "\"A, B\",C\r\n");
  LineItemReader reader = openLineFile(dir.file("DAILY.DTA"));
  EXPECT_EQ(reader.text(), "A, B");
  EXPECT_EQ(reader.text(), "C");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.fileName(), dir.file("DAILY.DTA"));
}

TEST(LineFile, WriteLinesReplacesTheFileWithCrLfLinesAndLeavesNothingElse) {
  TempDirectory dir;
  // Far longer than the new content, so old bytes left after the new lines would show.
  dir.write("07-04-90.LOG", std::string(5000, 'x'));
  writeLines(dir.file("07-04-90.LOG"), {"123.45", "", "0"});
  EXPECT_EQ(dir.read("07-04-90.LOG"), "123.45\r\n\r\n0\r\n");
  EXPECT_EQ(namesIn(dir), Lines{"07-04-90.LOG"});
  EXPECT_EQ(readLines(dir.file("07-04-90.LOG")), (Lines{"123.45", "", "0"}));

  // No lines still means a file: it is created empty.
  writeLines(dir.file("NEW.LOG"), {});
  EXPECT_EQ(dir.read("NEW.LOG"), "");
}

TEST(LineFile, AFailedWriteLeavesNoTemporaryFileBehind) {
  TempDirectory dir;
  EXPECT_EQ(failureOf([&] { writeLines(dir.file("NO-DIR/1.LOG"), {"1"}); }),
            Failure::pathNotFound);
  // A file cannot be renamed over a directory, so this save fails at its target even though the
  // directory around it can be written.
  std::filesystem::create_directory(dir.file("BUSY.LOG"));
  dir.write("BUSY.LOG/inside", "keep");
  EXPECT_NE(failureOf([&] { writeLines(dir.file("BUSY.LOG"), {"1"}); }), Failure::other);
  EXPECT_EQ(namesIn(dir), Lines{"BUSY.LOG"});
  EXPECT_EQ(dir.read("BUSY.LOG/inside"), "keep");
}

// A process that has ended and been collected: no process has its number, until the system
// hands the number out again.
pid_t endedProcess() {
  pid_t pid = ::fork();
  // _exit keeps the child from running the test program's exit handlers or flushing output buffers
  // it shares a copy of. Until waitpid collects it, the ended child would still hold its process
  // number.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// What interrupted saves left of the same file goes with the next save, once its writer is
// surely gone; anything else stays: a live writer's (ours, or another's), one locked by a
// writer elsewhere, other files' and other names, what is not a regular file, what lies in
// another directory, and whatever a link points to.
TEST(LineFile, ASaveRemovesWhatInterruptedSavesOfTheSameFileLeft) {
  TempDirectory dir, elsewhere;
  elsewhere.write("target", "keep");
  std::filesystem::create_directory(dir.file("SUB"));
  const std::string gone = std::to_string(endedProcess());
  const std::string ours = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  // Removal needs the exact form: this file's name, .tmp, a process number, a dash and digits to
  // the end. Process 1 always runs, so its file counts as a live writer's.
  const Case cases[] = {
      {"DAY.LOG.tmp" + gone + "-0", true},    {"DAY.LOG.tmp" + gone + "-17", true},
      {"DAY.LOG.tmp" + ours + "-0", false},   {"DAY.LOG.tmp1-0", false},
      {"DAY.LOG.tmp" + gone + "-7", false},  // locked below
      {"OTHER.LOG.tmp" + gone + "-0", false}, {"XDAY.LOG.tmp" + gone + "-0", false},
      {"DAY.LOG.tmp" + gone + "-", false},    {"DAY.LOG.tmp" + gone, false},
      {"DAY.LOG.tmp" + gone + "-1x", false},  {"DAY.LOG.tmp-1", false},
      {"DAY.LOG.tmp+" + gone + "-0", false},  {"SUB/DAY.LOG.tmp" + gone + "-0", false},
  };
  for (const Case& c : cases) dir.write(c.name, "half a sav");
  const std::string link = "DAY.LOG.tmp" + gone + "-5", folder = "DAY.LOG.tmp" + gone + "-6";
  ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file(link).c_str()), 0);
  std::filesystem::create_directory(dir.file(folder));
  int held = ::open(dir.file("DAY.LOG.tmp" + gone + "-7").c_str(), O_WRONLY | O_CLOEXEC);
  // The zeroed fields matter: length 0 locks to the end of the file however long it grows, and
  // F_OFD_SETLK requires l_pid to be 0.
  flock lock{};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // An open file description lock conflicts even within one process. An ordinary fcntl lock
  // belongs to the process, so writeLines, running in this same one, would not see it.
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);

  // The descriptor must stay open during the save, since closing it releases the lock that
  // protects leftover 7.
  writeLines(dir.file("DAY.LOG"), {"1"});
  ::close(held);
  EXPECT_EQ(dir.read("DAY.LOG"), "1\r\n");
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file(link)));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file(folder)));
  EXPECT_EQ(elsewhere.read("target"), "keep");
}

}  // namespace
}  // namespace qdn::platform
