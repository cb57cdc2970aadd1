// Records held whole: a short last record and records past the end are not, and writing
// inside a record touches only its bytes and never grows the file.
#include "platform/held_records.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;

class HeldRecords : public ::testing::Test {
 protected:
  // Two whole 10-byte records and 4 bytes of a third.
  void SetUp() override {
    dir_.write("F.DAT", "aaaaaaaaaabbbbbbbbbbcccc");
    file_.open(dir_.file("F.DAT"), 10, Sharing::denyNone);
  }
  std::string bytes() const { return dir_.read("F.DAT"); }

  TempDirectory dir_;
  RecordFile file_;
};

TEST_F(HeldRecords, OnlyRecordsWhoseEveryByteIsInTheFile) {
  EXPECT_EQ(file_.recordCount(), 2);  // the short record is neither counted nor held
  struct Case {
    int n;
    bool held;
  };
  for (Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false},
                 Case{4, false}})
    EXPECT_EQ(holdsRecord(file_, c.n), c.held) << "record " << c.n;
}

TEST_F(HeldRecords, AnEmptyFileHoldsNone) {
  dir_.write("E.DAT", "");
  RecordFile empty;
  empty.open(dir_.file("E.DAT"), 10, Sharing::singleUser);
  EXPECT_FALSE(holdsRecord(empty, 1));
}

TEST_F(HeldRecords, WritesOnlyTheBytesGivenInsideAWholeRecord) {
  EXPECT_TRUE(writeWithin(file_, 2, 3, "XY"));
  EXPECT_TRUE(writeWithin(file_, 1, 8, "ZZ"));  // up to the record's last byte
  EXPECT_EQ(bytes(), "aaaaaaaaZZbbbXYbbbbbcccc");
}

TEST_F(HeldRecords, NothingIsWrittenIntoAShortOrMissingRecord) {
  EXPECT_FALSE(writeWithin(file_, 3, 0, "XY"));
  EXPECT_FALSE(writeWithin(file_, 9, 0, "XY"));
  EXPECT_EQ(bytes(), "aaaaaaaaaabbbbbbbbbbcccc");
}

TEST_F(HeldRecords, BytesReachingPastTheRecordAreRefused) {
  EXPECT_THROW(writeWithin(file_, 1, 9, "XY"), std::out_of_range);
  EXPECT_THROW(writeWithin(file_, 1, 11, ""), std::out_of_range);
  EXPECT_EQ(bytes(), "aaaaaaaaaabbbbbbbbbbcccc");
}

TEST_F(HeldRecords, AReadAheadWindowDoesNotHideTheWrite) {
  file_.setReadAhead(2);
  EXPECT_EQ(file_.read(1), "aaaaaaaaaa");
  EXPECT_TRUE(writeWithin(file_, 1, 0, "Q"));
  EXPECT_EQ(file_.read(1), "Qaaaaaaaaa");
}

}  // namespace
}  // namespace qdn::platform
