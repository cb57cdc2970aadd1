// The shelf's index files: what is written reads back, and what is not an index is passed over.
#include "platform/report_shelf.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

ShelfEntry sample() {
  // These values strain the format: the title holds an equals sign of its own, so its line must be
  // split at the first one, and the byte count is too large for 32 bits.
  ShelfEntry entry;
  entry.stem = "CUSSTATS-20270104-234012-0002";
  entry.program = "CUSSTATS";
  entry.when = {2027, 1, 4, 23, 40, 12};
  entry.station = "12";
  entry.bytes = 123456789012;
  entry.pages = 1200;
  entry.destination = "queue FRONT (lp -d FRONT -o raw)";
  entry.ended = "abandoned";
  entry.title = "Period 1 = 01-01-2027 to 01-04-2027";
  return entry;
}

TEST(ShelfIndex, WhatIsWrittenReadsBack) {
  ShelfEntry entry = sample();
  std::optional<ShelfEntry> read = parseShelfIndex(shelfIndexText(entry), entry.stem);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, entry);
  // A line break inside a value cannot start a line of its own.
  entry.title = "TWO\nLINES\r";
  // Each line break character becomes one blank, the CR at the end included. Left in, the LF would
  // make LINES a line without an equals sign, which gets an index refused.
  read = parseShelfIndex(shelfIndexText(entry), entry.stem);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->title, "TWO LINES ");
}

TEST(ShelfIndex, WhatIsNoIndexIsRefused) {
  std::string good = shelfIndexText(sample());
  struct Case {
    const char* name;
    std::string text;
  };
  // Changes one place in a good index, so a refusal can be laid to that change. If the text sought
  // is not there, find gives npos and replace throws, so a case cannot run unaltered.
  auto replaced = [&good](std::string_view from, std::string_view to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  for (const Case& c : {
           Case{"empty", ""},
           Case{"a line without =", good + "garbage\n"},
           Case{"no program", replaced("program=CUSSTATS", "program=")},
           Case{"pages not a number", replaced("pages=1200", "pages=12x")},
           Case{"bytes negative text", replaced("bytes=123456789012", "bytes=")},
           Case{"a date cut short", replaced("date=2027-01-04", "date=2027-01")},
       }) {
    EXPECT_FALSE(parseShelfIndex(c.text, "X").has_value()) << c.name;
  }
  EXPECT_TRUE(parseShelfIndex(good + "later_field=anything\n", "X").has_value())
      << "a name of a later version is passed over";
}

// A writer given up (its program failed) leaves nothing; a finished one leaves its two files.
TEST(ShelfWriter, OnlyAFinishedJobLeavesFiles) {
  testing::TempDirectory shelf;
  {
    ShelfWriter given(shelf.prefix(), "MERCH", {2027, 1, 4, 9, 0, 0});
    given.append("BYTES");
    EXPECT_TRUE(std::filesystem::exists(shelf.file(given.stem() + ".prn.part")));
  }
  // The writer was destroyed without finish, which has to take its .part file away.
  EXPECT_TRUE(std::filesystem::is_empty(shelf.path()));
  ShelfWriter kept(shelf.prefix(), "MERCH", {2027, 1, 4, 9, 0, 0});
  kept.append("BYTES");
  kept.finish({});
  // The number is 0001 although the writer given up had the same program and time, because it left
  // nothing that would hold the number.
  EXPECT_EQ(kept.stem(), "MERCH-20270104-090000-0001");
  EXPECT_EQ(shelf.read(kept.stem() + ".prn"), "BYTES");
  std::vector<ShelfEntry> entries = readShelf(shelf.prefix());
  ASSERT_EQ(entries.size(), 1u);
  // The test passes no size to finish, so the 5 has to come from the bytes appended.
  EXPECT_EQ(entries[0].bytes, 5);
  // One call with the stem must remove both the print file and its index.
  removeShelved(shelf.prefix(), kept.stem());
  EXPECT_TRUE(std::filesystem::is_empty(shelf.path()));
}

}  // namespace
}  // namespace qdn::platform
