/*
 * Exercises DOS-style wildcard matching, then listing, existence checks and deletion on real files
 * in a temporary directory. The matcher is tested alone through a table, and the other tests share
 * a fixture that refills its directory for each of them. Failures are expected as PlatformError,
 * carrying both the kind of failure and the name it concerns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/directory.hpp"
#include "platform/platform_error.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;
using Names = std::vector<std::string>;

TEST(Directory, DosWildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"12-25-88.LOG", "*.LOG", true},
      {"12-25-88.log", "*.LOG", true},
      {"12-25-88.LOG.tmp1-2", "*.LOG", false},
      {"12-25-88.INV", "*.LOG", false},
      {"12-25-88.INV", "12-?\?-88.INV", true},
      {"12-5-88.INV", "12-?\?-88.INV", false},
      {"12-255-88.INV", "12-?\?-88.INV", false},
      {"keys.fil", "KEYS.FIL", true},
      {"KEYS.FIL", "KEYS.FI", false},
      {"", "*", true},
      {"", "?", false},
      {"AC", "A*C", true},
      {"AXBXCB", "A*B*C?", true},
      {"AAAB", "*AB", true},
      {"ABA", "*B", false},
      {"A.B", "A?B", true},
      {"NAME", "**", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"12-26-88.LOG", "01-02-89.log", "12-25-88.LOG", "12-25-88.INV"})
      dir.write(name, "1\r\n");
    // A directory whose name fits *.LOG, so that leaving it out of a listing depends on its type
    // and not on the pattern.
    std::filesystem::create_directory(dir.file("OLD.LOG"));
  }
  TempDirectory dir;
};

TEST_F(DirectoryTest, ListFilesGivesMatchingFilesSortedAndNoDirectories) {
  // The order is by name and not by date: 01-02-89 comes before the 1988 files. The lower-case
  // extension matches and is returned as it is spelled on disk.
  EXPECT_EQ(listFiles(dir.path().string(), "*.LOG"),
            (Names{"01-02-89.log", "12-25-88.LOG", "12-26-88.LOG"}));
  EXPECT_EQ(listFiles(dir.prefix(), "*.INV"), Names{"12-25-88.INV"});
  EXPECT_EQ(listFiles(dir.prefix(), "*.FIL"), Names{});
}

TEST_F(DirectoryTest, AnEmptyDirectoryMeansTheCurrentOne) {
  // The current directory belongs to the whole process, so it is put back before the result is
  // checked.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Names names = listFiles("", "*.INV");
  std::filesystem::current_path(previous);
  EXPECT_EQ(names, Names{"12-25-88.INV"});
}

TEST_F(DirectoryTest, AMissingDirectoryCannotBeListed) {
  try {
    listFiles(dir.file("GONE"), "*.LOG");
    ADD_FAILURE() << "listed a missing directory";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::pathNotFound);
    EXPECT_EQ(error.fileName(), dir.file("GONE"));
  }
}

TEST_F(DirectoryTest, ExistsAndDeleteSeeFilesOnly) {
  EXPECT_TRUE(fileExists(dir.file("12-25-88.LOG")));
  EXPECT_FALSE(fileExists(dir.file("OLD.LOG")));
  EXPECT_FALSE(fileExists(dir.file("12-24-88.LOG")));

  deleteFile(dir.file("12-25-88.LOG"));
  EXPECT_FALSE(fileExists(dir.file("12-25-88.LOG")));
  try {
    deleteFile(dir.file("12-25-88.LOG"));
    ADD_FAILURE() << "deleted a missing file";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::fileNotFound);
    EXPECT_EQ(error.fileName(), dir.file("12-25-88.LOG"));
  }
  // The standard remove functions also delete an empty directory, so deleteFile has to refuse one
  // itself; the last check shows that it survived.
  EXPECT_THROW(deleteFile(dir.file("OLD.LOG")), PlatformError);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("OLD.LOG")));
}

}  // namespace
}  // namespace qdn::platform
