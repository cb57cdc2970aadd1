// The day's log on disk: its name, what a load finds in files of every shape, what a save
// writes, and that a save that fails leaves the old log as it was.
#include "records/day_log.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/error.hpp"
#include "platform/directory.hpp"
#include "platform/platform_error.hpp"
#include "records/record_fixtures.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::TempDirectory;

// The tests drive the day log's save, load, removal and read-only reading against real files in a
// temporary directory, and compare both the values returned and the bytes left on disk. The
// fixture points the program's state at that directory, so a call needs just the state and the day
// to find the file. The built files hold the text n on line n, so a value taken from the wrong
// line shows at once. Failed saves are forced in two ways: a data directory that does not exist,
// and a file-size limit that lasts for one scope.
constexpr std::string_view day = "07-04-1990";
// The same day as a file name: the century digits drop out, so 1990 becomes 90.
constexpr const char* dayFile = "07-04-90.LOG";

// The default end is two bytes, so linesOf(50) is 191 bytes long: 9 lines of 3 bytes and 41 of 4.
std::string linesOf(int count, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + end;
  return text;
}

// state_ is built from dir_, so dir_ has to be declared first. GoogleTest makes a new fixture for
// each test, so no log carries over from one test to the next.
class FranchiseLogFile : public ::testing::Test {
 protected:
  TempDirectory dir_;
  HandOverState state_ = testing::recordState(dir_);
};

TEST_F(FranchiseLogFile, IsNamedByTheDayInTheDataDirectory) {
  EXPECT_EQ(logFileName(state_, "07-04-1990"), dir_.prefix() + "07-04-90.LOG");
  EXPECT_EQ(logFileName(state_, "12-25-1988"), dir_.prefix() + "12-25-88.LOG");
  // With an empty data directory the name stands alone, without a separator in front.
  state_.dataDirectory.clear();
  EXPECT_EQ(logFileName(state_, "12-25-1988"), "12-25-88.LOG");
}

TEST_F(FranchiseLogFile, ANewDayIsSavedAsFiftyLinesOfZeroes) {
  // Values are indexed by line number: the file starts with values[1], and slot 0 is not written.
  LogValues values = emptyLog();
  values[1] = "100";
  values[11] = "12.";
  values[22] = "-2.5";
  saveLog(state_, day, values);
  std::string expected = "100\r\n";
  for (int i = 2; i <= 50; ++i)
    expected += (i == 11 ? "12." : i == 22 ? "-2.5" : "0") + std::string("\r\n");
  EXPECT_EQ(dir_.read(dayFile), expected);

  std::optional<LogValues> loaded = loadLog(state_, day);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, values);
  EXPECT_EQ((*loaded)[11], "12.");  // as typed, read back as 12
  EXPECT_EQ(logNumber(*loaded, 11), 12.0);
  EXPECT_EQ(logNumber(*loaded, 22), -2.5);
}

TEST_F(FranchiseLogFile, LoadsWhatEachShapeOfFileHolds) {
  struct Case {
    const char* what;
    std::string bytes;
    bool found;
    int line;           // a line to look at when found
    std::string value;  // its text
    double number;
  };
  std::string withEmpty = linesOf(50);
  withEmpty.replace(withEmpty.find("\r\n7\r\n") + 2, 1, "");  // line 7 empty
  std::string quoted = linesOf(50);
  quoted.replace(0, 1, "\"1,5\",x");
  std::string longLine = std::string(1 << 20, '9') + "\r\n" + linesOf(49);
  // A log needs fifty readable lines. The end-of-file case has 59 line ends in its bytes, but
  // reading stops at the mark after 29 lines, so it is too short. The NUL case passes its length
  // of 3, since a plain literal would end at the NUL.
  const std::vector<Case> cases = {
      {"fifty CR LF lines", linesOf(50), true, 50, "50", 50},
      {"LF only", linesOf(50, "\n"), true, 17, "17", 17},
      {"a 51st line is ignored", linesOf(51), true, 50, "50", 50},
      {"an empty line reads 0", withEmpty, true, 7, "", 0},
      {"commas and quotes are characters", quoted, true, 1, "\"1,5\",x", 0},
      {"a line of a megabyte is read whole", longLine, true, 2, "1", 1},
      {"no line end after the last", linesOf(49) + "50", true, 50, "50", 50},
      {"bytes above 127 and NUL", std::string("\xff\x80\0", 3) + "\r\n" + linesOf(49), true, 2, "1",
       1},
      {"49 lines", linesOf(49), false, 0, "", 0},
      {"an end-of-file mark at line 30", linesOf(29) + "\x1a" + linesOf(30), false, 0, "", 0},
      {"garbage", testing::arbitraryBytes(100, 7), false, 0, "", 0},
      {"empty", "", false, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write(dayFile, c.bytes);
    std::optional<LogValues> loaded = loadLog(state_, day);
    // This has to stop the test on a mismatch, because the lines below dereference the result.
    ASSERT_EQ(loaded.has_value(), c.found);
    // A log too short to be one is gone, so the day can be made anew; a found one stays.
    EXPECT_EQ(platform::fileExists(dir_.file(dayFile)), c.found);
    if (!c.found) continue;
    EXPECT_EQ((*loaded)[static_cast<std::size_t>(c.line)], c.value);
    EXPECT_EQ(logNumber(*loaded, c.line), c.number);
  }
}

TEST_F(FranchiseLogFile, AMissingLogIsNotFoundAndADirectoryIsAnError) {
  // Looking for a missing log must not create one, which the next check confirms.
  EXPECT_FALSE(loadLog(state_, day));
  EXPECT_FALSE(platform::fileExists(dir_.file(dayFile)));
  std::filesystem::create_directory(dir_.path() / dayFile);
  EXPECT_THROW(loadLog(state_, day), platform::PlatformError);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / dayFile));  // nothing deleted
}

TEST_F(FranchiseLogFile, RemovingDeletesTheLog) {
  saveLog(state_, day, emptyLog());
  removeLog(state_, day);
  EXPECT_FALSE(platform::fileExists(dir_.file(dayFile)));
  EXPECT_THROW(removeLog(state_, day), platform::PlatformError);
}

TEST_F(FranchiseLogFile, ASaveIntoAMissingDirectoryNamesTheLog) {
  // The save does not create the missing directory; it reports the path as not found.
  state_.dataDirectory = dir_.prefix() + "gone/";
  try {
    saveLog(state_, day, emptyLog());
    FAIL() << "saved into a missing directory";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.failure(), platform::Failure::pathNotFound);
    // The error carries the log's own name, whatever file the save was working on when it failed.
    EXPECT_EQ(error.fileName(), logFileName(state_, day));
  }
}

// A file-size limit below the new log's size: the write fails as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
    // it has to be set before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // The soft limit alone is lowered. An unprivileged process cannot raise its hard limit again,
    // so lowering that would make the restore fail.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so no write can meet it once the old signal handling returns.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(FranchiseLogFile, AFailedSaveLeavesTheOldLogByteForByte) {
  std::string old = linesOf(50);
  dir_.write(dayFile, old);
  LogValues values = emptyLog();
  for (int i = 1; i <= 50; ++i) values[static_cast<std::size_t>(i)] = "-12345.67";
  try {
    // The old log is 191 bytes and the new one 550, fifty lines of 9 characters and a line end, so
    // the write fails partway. Unwinding lifts the limit before the catch block runs.
    FileSizeLimit limit(old.size());
    saveLog(state_, day, values);
    FAIL() << "saved past the file-size limit";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.failure(), platform::Failure::diskFull);
    EXPECT_EQ(error.fileName(), logFileName(state_, day));
  }
  EXPECT_EQ(dir_.read(dayFile), old);
  // The log is the sole file left, so a failed save leaves no partial file beside it.
  EXPECT_EQ(platform::listFiles(dir_.prefix(), "*"), std::vector<std::string>{dayFile});
}

}  // namespace
}  // namespace qdn

namespace qdn {
namespace {

// What the error screen shows for the failures of a save: the number and the file named.
TEST_F(FranchiseLogFile, SaveFailuresReachTheErrorScreenAsTheirNumbers) {
  dir_.write(dayFile, linesOf(50));
  try {
    // An empty log takes 150 bytes, fifty lines of 3, well past a limit of 10.
    FileSizeLimit limit(10);
    saveLog(state_, day, emptyLog());
    FAIL() << "saved past the file-size limit";
  } catch (const platform::PlatformError& error) {
    ProgramError shown = toProgramError(error);
    EXPECT_EQ(shown.number(), errors::diskFull);
    EXPECT_EQ(shown.fileName(), logFileName(state_, day));
  }
  state_.dataDirectory = dir_.prefix() + "gone/";
  try {
    saveLog(state_, day, emptyLog());
    FAIL() << "saved into a missing directory";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(toProgramError(error).number(), errors::pathNotFound);
  }
}

}  // namespace
}  // namespace qdn

namespace qdn {
namespace {

// The reading the reports use finds what the daily log's reading finds, but changes nothing:
// a log too short to be one, or a directory in its place, stays as it was.
TEST_F(FranchiseLogFile, AReaderThatChangesNothingTellsWhatItFound) {
  struct Case {
    const char* what;
    std::string bytes;  // empty with directory: a directory in the log's place
    bool directory;
    DayLog::Found found;
  };
  const std::vector<Case> cases = {
      {"fifty lines", linesOf(50), false, DayLog::Found::log},
      {"49 lines", linesOf(49), false, DayLog::Found::tooShort},
      {"empty", "", false, DayLog::Found::tooShort},
      {"a directory", "", true, DayLog::Found::notAFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory, since one of them puts a directory where the others put a
    // file. It also leaves dir_ empty for the check after the loop.
    TempDirectory dir;
    HandOverState state = testing::recordState(dir);
    if (c.directory)
      std::filesystem::create_directory(dir.path() / dayFile);
    else
      dir.write(dayFile, c.bytes);
    DayLog log = readDayLog(state, day);
    EXPECT_EQ(log.found, c.found);
    if (c.directory) {
      EXPECT_TRUE(std::filesystem::is_directory(dir.path() / dayFile));
    } else {
      EXPECT_EQ(dir.read(dayFile), c.bytes);
    }
    if (c.found == DayLog::Found::log) {
      EXPECT_EQ(logNumber(log.values, 50), 50);
    }
  }
  // A missing log has its own answer, apart from one too short, and the reading does not create
  // it.
  EXPECT_EQ(readDayLog(state_, day).found, DayLog::Found::none);
  EXPECT_FALSE(platform::fileExists(dir_.file(dayFile)));
}

TEST(LogFields, AreTheFormsFiguresWithTheirKinds) {
  ASSERT_EQ(logFields().size(), static_cast<std::size_t>(formLines));
  for (int line = 1; line <= formLines; ++line) {
    SCOPED_TRACE(line);
    bool count = line >= 23 && line <= 35;
    EXPECT_EQ(logField(line).kind, count ? LogKind::count : LogKind::money);
    EXPECT_FALSE(logLabel(line).ends_with(':'));
    // A label is the start of the form's text, without a colon at its end.
    EXPECT_TRUE(logField(line).formText.starts_with(logLabel(line)));
  }
  EXPECT_EQ(logLabel(1), "$ MOVIE RENTALS");
  EXPECT_EQ(logLabel(5), "$(2) USED (VCR'S-MOVIES)");
  EXPECT_EQ(logLabel(22), "OVER/SHORT");
  EXPECT_EQ(logLabel(40), "COGS (5A) RENT-TO-OWN (50%)");
}

}  // namespace
}  // namespace qdn
