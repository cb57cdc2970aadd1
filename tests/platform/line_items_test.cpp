/*
 * Checks how LineItemReader cuts content held in memory into comma- and line-separated items. The
 * table drives nextText and nextNumberText, which answer nullopt at the end of the content. The
 * last test drives text and numberText, which throw there instead, and atEnd, which tells
 * beforehand whether an item remains.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/line_file.hpp"
#include "platform/platform_error.hpp"

namespace qdn::platform {
namespace {

// Reads with kinds[i] ('T' text, 'N' number) and compares with expected[i]; nullopt is the end.
struct ItemCase {
  const char* what;
  std::string content;
  std::string kinds;
  // Needs one entry for each letter of kinds, because the loop indexes it by the position in kinds
  // without a check.
  std::vector<std::optional<std::string>> expected;
};

TEST(LineItems, ItemsAreReadAsTheConfigurationFilesHoldThem) {
  using std::nullopt;
  // An empty string and nullopt are different answers: "A,,B," gives A, an empty item and B, and
  // then the end, because the last comma opens no further item.
  const ItemCase cases[] = {
      {"quoted item holds commas", "\"SMITH, JONES & CO\",NEXT", "TTT",
       {"SMITH, JONES & CO", "NEXT", nullopt}},
      {"leading blanks skipped, inner kept", "   NEW YORK,  NY  ", "TT", {"NEW YORK", "NY  "}},
      {"CR LF and LF both end lines", "A\r\nB\nC\r\n", "TTTT", {"A", "B", "C", nullopt}},
      {"blank lines do not count", "A\r\n\r\n  \r\n\nB", "TTT", {"A", "B", nullopt}},
      {"empty items between commas", "A,,B,", "TTTT", {"A", "", "B", nullopt}},
      {"Ctrl-Z ends the content", "A,B\x1a,C\r\n", "TTT", {"A", "B", nullopt}},
      {"numbers end at a blank", "12 34,  5.5\r\n-7", "NNNNN", {"12", "34", "5.5", "-7", nullopt}},
      {"empty number between commas", "1,,2", "NNN", {"1", "", "2"}},
      {"after the closing quote to the separator is dropped", "\"AB\"CD,EF", "TT", {"AB", "EF"}},
      {"a quote inside an unquoted item is kept", "5\" REELS,X", "TT", {"5\" REELS", "X"}},
      {"numbers and texts mixed", "1.25,\"ABC\"\r\n3", "NTN", {"1.25", "ABC", "3"}},
      {"unterminated quote runs to the end", "\"ABC", "TT", {"ABC", nullopt}},
      {"empty file", "", "TN", {nullopt, nullopt}},
  };
  for (const ItemCase& c : cases) {
    LineItemReader reader(c.content, "TEST.DTA");
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      auto item = c.kinds[i] == 'T' ? reader.nextText() : reader.nextNumberText();
      EXPECT_EQ(item, c.expected[i]) << c.what << ", item " << i + 1;
    }
  }
}

TEST(LineItems, ReadingPastTheEndIsInputPastEndNamingTheFile) {
  // After the 2 only a line end and Ctrl-Z remain, which hold no item, so atEnd is already true
  // before a read fails.
  LineItemReader reader("ONE,2\r\n\x1a", "C:COMPANY.DTA");
  EXPECT_EQ(reader.text(), "ONE");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.numberText(), "2");
  EXPECT_TRUE(reader.atEnd());
  // The second pass shows that a failed read leaves the reader at its end, failing the same way
  // for the other kind.
  for (bool asNumber : {false, true}) {
    try {
      asNumber ? reader.numberText() : reader.text();
      ADD_FAILURE() << "an item past the end";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.failure(), Failure::inputPastEnd);
      EXPECT_EQ(error.fileName(), "C:COMPANY.DTA");
    }
  }
}

}  // namespace
}  // namespace qdn::platform
