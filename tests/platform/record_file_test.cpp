/*
 * Checks a file of fixed-length records, numbered from 1, through the record calls and through the
 * raw bytes left on disk. Several tests write by record number and then compare the whole file, so
 * that padding, gaps and stray changes show. Others cover reading ahead, two handles on one file,
 * moving a handle, and failures, which arrive as PlatformError for the file and std::out_of_range
 * for record zero.
 */
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform_error.hpp"
#include "platform/record_file.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;

// Googletest builds a new fixture object for each test, so each has its own directory and file
// names can be reused between tests.
class RecordFileTest : public ::testing::Test {
 protected:
  RecordFile openFile(const std::string& name, int length) {
    RecordFile file;
    file.open(dir.file(name), length, Sharing::singleUser);
    return file;
  }
  TempDirectory dir;
};

TEST_F(RecordFileTest, RecordsRoundTripAtTheirPlaceAndAreCutOrPadded) {
  RecordFile file = openFile("KEYS.FIL", 10);
  file.write(1, "FIRST");
  file.write(2, "SECOND-RECORD-TOO-LONG");
  // Record 1 still holds FIRST, so the padding has to wipe its last letters; otherwise it would
  // read back as 1STST.
  file.write(1, "1ST");
  EXPECT_EQ(file.read(1), "1ST       ");
  EXPECT_EQ(file.read(2), "SECOND-REC");
  EXPECT_EQ(file.recordCount(), 2);
  EXPECT_EQ(dir.read("KEYS.FIL"), "1ST       SECOND-REC");
}

TEST_F(RecordFileTest, ReadsPastTheEndAndTheMissingTailOfAShortLastRecordAreBlanks) {
  dir.write("CUST.FIL", "AAAAABBB");  // one record and three bytes of a second
  RecordFile file = openFile("CUST.FIL", 5);
  EXPECT_EQ(file.recordCount(), 1);  // a walk over the records stops before the short one
  EXPECT_EQ(file.read(1), "AAAAA");
  EXPECT_EQ(file.read(2), "BBB  ");
  EXPECT_EQ(file.read(3), "     ");
  EXPECT_EQ(file.read(40000), "     ");
  EXPECT_EQ(dir.read("CUST.FIL"), "AAAAABBB") << "reading changes nothing";
}

TEST_F(RecordFileTest, AWritePastTheEndLeavesBlankRecordsBetween) {
  dir.write("MERCH.FIL", "AAAAABB");  // a short last record
  RecordFile file = openFile("MERCH.FIL", 5);
  // Record 4 starts at byte (4 - 1) * 5 = 15 and the file ends at 7, so the eight bytes between
  // become blanks, which also completes the short second record.
  file.write(4, "DDDDD");
  EXPECT_EQ(dir.read("MERCH.FIL"), "AAAAABB        DDDDD");
  EXPECT_EQ(file.recordCount(), 4);
}

TEST_F(RecordFileTest, ReadAheadGivesTheSameRecordsAndSeesItsOwnWrites) {
  std::string bytes;
  for (char c = 'a'; c <= 'k'; ++c) bytes += std::string(4, c);
  dir.write("SCAN.FIL", bytes + "zz");  // 11 records and a short twelfth
  RecordFile plain = openFile("SCAN.FIL", 4);
  RecordFile scan = openFile("SCAN.FIL", 4);
  scan.setReadAhead(3);
  // The order runs on past a window of three, jumps forward and back, and touches the short record
  // 12 and the missing 13; the handle without a window supplies the expected answer.
  for (int n : {1, 2, 3, 4, 9, 2, 12, 13, 11, 1}) EXPECT_EQ(scan.read(n), plain.read(n)) << n;
  // The same records viewed where they lie: in the window, or a record's own buffer without one.
  for (int n : {13, 12, 11, 1, 2, 9, 12}) {
    EXPECT_EQ(scan.view(n), plain.read(n)) << n;
    EXPECT_EQ(plain.view(n), plain.read(n)) << n;
  }
  // Reading record 5 may bring the next ones into the window, so the writes that follow must not
  // leave their old bytes there to be read.
  scan.read(5);
  scan.write(6, "WXYZ");
  EXPECT_EQ(scan.read(6), "WXYZ");
  scan.writeRecords(7, "1111" "2222");
  EXPECT_EQ(scan.read(8), "2222");
  EXPECT_EQ(plain.readRecords(6, 4), "WXYZ11112222iiii");
  EXPECT_EQ(plain.readRecords(12, 2), "zz      ");
}

TEST_F(RecordFileTest, AMissingFileIsCreatedEmpty) {
  RecordFile file = openFile("NEW.FIL", 80);
  EXPECT_TRUE(std::filesystem::exists(dir.file("NEW.FIL")));
  EXPECT_EQ(file.recordCount(), 0);
  EXPECT_EQ(file.read(7), std::string(80, ' '));
}

TEST_F(RecordFileTest, OpenFailuresNameTheFile) {
  struct Case {
    std::string path;
    Failure failure;
  };
  std::filesystem::create_directory(dir.file("ADIR"));
  const Case cases[] = {
      {dir.file("NO-SUCH-DIR/KEYS.FIL"), Failure::pathNotFound},
      {dir.file("ADIR"), Failure::accessDenied},
  };
  for (const Case& c : cases) {
    RecordFile file;
    try {
      file.open(c.path, 80, Sharing::denyNone);
      ADD_FAILURE() << c.path << " opened";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.failure(), c.failure) << c.path;
      EXPECT_EQ(error.fileName(), c.path);
    }
    // A failed open must leave the object closed, not half open.
    EXPECT_FALSE(file.isOpen());
  }
}

// A record file must be a regular file, so the full disk is a size limit on this process: the
// write stops short at the limit, and the retry of the rest is refused (EFBIG).
TEST_F(RecordFileTest, AWriteOnAFullDiskIsDiskFull) {
  std::string path = dir.file("CUSTA-1.FIL");
  testing::WorkerProcesses workers;
  // The limit would hold for whatever this process writes, so it is set in a worker, which answers
  // by exit code: 0 is the expected failure, 2 no limit set, 3 no failure, 4 the wrong failure or
  // file name.
  pid_t worker = workers.start([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Ten bytes is half of the 20-byte record, so the first write can store a part. Were SIGXFSZ
    // not ignored, its default action would end the worker before the error came back.
    rlimit limit{10, 10};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    RecordFile file;
    file.open(path, 20, Sharing::singleUser);
    try {
      file.write(1, "X");
      return 3;  // the write went through
    } catch (const PlatformError& error) {
      return error.failure() == Failure::diskFull && error.fileName() == path ? 0 : 4;
    }
  });
  EXPECT_EQ(workers.wait(worker), 0);
}

TEST_F(RecordFileTest, TwoDenyNoneOpensSeeEachOthersWritesAtOnce) {
  RecordFile first, second;
  first.open(dir.file("MERCH.FIL"), 4, Sharing::denyNone);
  second.open(dir.file("MERCH.FIL"), 4, Sharing::denyNone);
  // Neither handle may hold back a write or answer from an older read: each change must be in the
  // file when the other handle looks.
  first.write(3, "XX");
  EXPECT_EQ(second.read(3), "XX  ");
  second.write(3, "AB12");
  EXPECT_EQ(first.read(3), "AB12");
  EXPECT_EQ(first.sharing(), Sharing::denyNone);
}

TEST_F(RecordFileTest, MovingHandsTheOpenFileOverAndReopeningClosesTheOldOne) {
  RecordFile file = openFile("A.FIL", 3);
  file.write(1, "AAA");
  RecordFile moved(std::move(file));
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(moved.read(1), "AAA");
  EXPECT_EQ(moved.path(), dir.file("A.FIL"));

  RecordFile other = openFile("B.FIL", 2);
  // Assigning over an open file brings the record length along with it: the 3 of A.FIL replaces
  // the 2 of B.FIL.
  other = std::move(moved);
  EXPECT_EQ(other.recordLength(), 3);
  EXPECT_EQ(other.read(1), "AAA");

  other.open(dir.file("B.FIL"), 2, Sharing::singleUser);
  other.write(1, "BB");
  EXPECT_EQ(dir.read("A.FIL"), "AAA");
  EXPECT_EQ(dir.read("B.FIL"), "BB");
}

TEST_F(RecordFileTest, ClosedFileAndRecordZeroAreRefused) {
  RecordFile file = openFile("C.FIL", 4);
  EXPECT_THROW(file.read(0), std::out_of_range);
  EXPECT_THROW(file.write(0, "X"), std::out_of_range);
  // Record zero was refused for its number while the file was open; once closed, even the valid
  // record 1 fails, and as a PlatformError.
  file.close();
  EXPECT_FALSE(file.isOpen());
  EXPECT_THROW(file.read(1), PlatformError);
  EXPECT_THROW(file.write(1, "X"), PlatformError);
}

}  // namespace
}  // namespace qdn::platform
