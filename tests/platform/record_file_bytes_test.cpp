#include <gtest/gtest.h>

#include <string>

#include "platform/record_file.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;

// Writing a few bytes of a record: inside the file nothing else moves; growing the file, the
// gap and the rest of the last record touched are blanks, so the file ends on a whole record.
TEST(RecordFileBytes, OnlyTheBytesChangeAndAGrownFileEndsOnAWholeRecord) {
  struct Case {
    const char* name;
    std::string before;  // records of 5 bytes
    int first;
    std::size_t offset;
    std::string bytes;
    std::string after;
  };
  const Case cases[] = {
      {"inside a record", "AAAAABBBBB", 2, 1, "xy", "AAAAABxyBB"},
      {"across two records", "AAAAABBBBBCCCCC", 1, 3, "xyz", "AAAxyzBBBBCCCCC"},
      {"an offset past the first record", "AAAAABBBBBCCCCC", 1, 11, "x", "AAAAABBBBBCxCCC"},
      {"nothing", "AAAAA", 1, 2, "", "AAAAA"},
      {"the file ending inside the bytes", "AAAAABB", 2, 1, "xyz", "AAAAABxyz "},
      {"the file ending after them, inside their record", "AAAAABBBB", 2, 0, "x", "AAAAAxBBB"},
      {"past the end", "AAAAA", 3, 2, "x", "AAAAA       x  "},
      {"past a short last record", "AAAAABB", 3, 0, "xy", "AAAAABB   xy   "},
      {"into an empty file", "", 1, 4, "x", "    x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    dir.write("INV.FIL", c.before);
    RecordFile file;
    file.open(dir.file("INV.FIL"), 5, Sharing::denyNone);
    file.writeBytes(c.first, c.offset, c.bytes);
    EXPECT_EQ(dir.read("INV.FIL"), c.after);
  }
}

// Several runs after one look at the length: the bytes between them stay, and a run past the
// end grows the file as one write alone would, the runs after it landing in the grown part.
TEST(RecordFileBytes, RunsWriteOnlyTheirBytesAndGrowTheFileOnce) {
  TempDirectory dir;
  dir.write("INV.FIL", "AAAAABBBBB");
  RecordFile file;
  file.open(dir.file("INV.FIL"), 5, Sharing::denyNone);
  const std::string after = "AxAAAByBBBC" + std::string(4, '.') + "DzD";
  const ByteRun runs[] = {{1, 1}, {6, 1}, {10, 1}, {16, 1}};
  file.writeByteRuns(1, after, runs);
  EXPECT_EQ(dir.read("INV.FIL"), "AxAAAByBBBC    " + std::string(" z   "));
}

TEST(RecordFileBytes, AWriteDropsTheReadAheadAndRecordZeroIsRefused) {
  TempDirectory dir;
  dir.write("INV.FIL", "AAAAABBBBBCCCCC");
  RecordFile file;
  file.open(dir.file("INV.FIL"), 5, Sharing::denyNone);
  file.setReadAhead(3);
  EXPECT_EQ(file.read(2), "BBBBB");
  file.writeBytes(2, 4, "x");
  EXPECT_EQ(file.read(2), "BBBBx");
  EXPECT_THROW(file.writeBytes(0, 0, "x"), std::out_of_range);
  EXPECT_EQ(dir.read("INV.FIL"), "AAAAABBBBxCCCCC");
}

}  // namespace
}  // namespace qdn::platform
