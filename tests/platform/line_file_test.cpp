/*
 * Checks how text files are split into lines, read as items and written back, with real files in a
 * temporary directory of each test's own. Expected failures mostly go through failureOf, which
 * turns a thrown PlatformError into its Failure code. namesIn lists the directory afterwards, so
 * that a leftover file would show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/line_file.hpp"
#include "platform/platform_error.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;
using Lines = std::vector<std::string>;

// A directory listing comes in no fixed order and is not sorted here, so the callers expect a
// single name.
std::vector<std::string> namesIn(const TempDirectory& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  return names;
}

// An action that throws nothing is recorded as a test failure before other is returned; an
// exception of another type passes through to the caller.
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
  // A lone CR ends a line too. A single CR LF is one empty line, while empty content is no line at
  // all.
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
  // The old content is far longer than the new, so a write that kept its tail would show.
  dir.write("07-04-90.LOG", std::string(5000, 'x'));
  writeLines(dir.file("07-04-90.LOG"), {"123.45", "", "0"});
  EXPECT_EQ(dir.read("07-04-90.LOG"), "123.45\r\n\r\n0\r\n");
  EXPECT_EQ(namesIn(dir), Lines{"07-04-90.LOG"});
  EXPECT_EQ(readLines(dir.file("07-04-90.LOG")), (Lines{"123.45", "", "0"}));

  writeLines(dir.file("NEW.LOG"), {});
  EXPECT_EQ(dir.read("NEW.LOG"), "");
}

TEST(LineFile, AFailedWriteLeavesNoTemporaryFileBehind) {
  TempDirectory dir;
  EXPECT_EQ(failureOf([&] { writeLines(dir.file("NO-DIR/1.LOG"), {"1"}); }),
            Failure::pathNotFound);
  // A directory with a file in it holds the target name, so the write must fail and leave both as
  // they were.
  std::filesystem::create_directory(dir.file("BUSY.LOG"));
  dir.write("BUSY.LOG/inside", "keep");
  EXPECT_NE(failureOf([&] { writeLines(dir.file("BUSY.LOG"), {"1"}); }), Failure::other);
  EXPECT_EQ(namesIn(dir), Lines{"BUSY.LOG"});
  EXPECT_EQ(dir.read("BUSY.LOG/inside"), "keep");
}

}  // namespace
}  // namespace qdn::platform
