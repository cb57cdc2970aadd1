// The reference reading the checks hold a PDF against, against what a person counting on the
// paper finds: lines, pages and positions worked out by hand.
#include "preview/check/print_reference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qdn::testing {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// The text of each page, its lines joined by "|".
std::vector<std::string> pageTexts(const std::string& stream) {
  std::vector<std::string> pages;
  for (const ReferencePage& page : referencePages(stream)) {
    std::string text;
    // A page without lines stays an empty string, which is how the cases below write a blank page.
    for (const ReferenceLine& line : page.lines) text += (text.empty() ? "" : "|") + line.text();
    pages.push_back(text);
  }
  return pages;
}

struct PagesCase {
  const char* name;
  std::string stream;
  std::vector<std::string> pages;
};

TEST(PrintReference, CutsPagesAndLinesAsThePaperWould) {
  // Each string fills one carriage of 576 pt: 80 x 7.2 = 576, 137 x 4.2 = 575.4, 40 x 14.4 = 576
  // and 68 x 8.4 = 571.2, so one more character of the same width has to wrap.
  std::string x80 = repeated("X", 80), c137 = repeated("c", 137), w40 = repeated("W", 40),
              w68 = repeated("w", 68);
  // The line counts follow from the 792 pt page: 66 lines of 12 pt or 88 of 9 pt, while 60 lines
  // of 12 pt leave 72 pt, room for 8 of 9 pt. Some literals are split after a code because a hex
  // escape takes in every hex digit behind it: "\x1b0A" would be read as one character.
  const std::vector<PagesCase> cases = {
      {"nothing at all", "", {""}},
      {"a final form feed", "A\r\n\f", {"A"}},
      {"two form feeds", "A\f\fB", {"A", "", "B"}},
      {"80 columns fill the carriage", x80 + "Y", {x80 + "|Y"}},
      {"137 condensed", "\x0f" + c137 + "d", {c137 + "|d"}},
      {"40 double width, then normal after the wrap", "\x0e" + w40 + "WW", {w40 + "|WW"}},
      {"68 double width condensed", "\x0f\x0e" + w68 + "w", {w68 + "|w"}},
      {"66 lines at 6 lpi", "A" + repeated("\r\n", 65) + "B", {"A|B"}},
      {"the 67th starts a page", "A" + repeated("\r\n", 66) + "B", {"A", "B"}},
      {"88 lines at 8 lpi",
       "\x1b"
       "0A" +
           repeated("\n", 87) + "B\nC",
       {"A|B", "C"}},
      {"8 lpi after 60 lines leaves 8",
       repeated("L\n", 60) +
           "\x1b"
           "0" +
           repeated("M\n", 8) + "N",
       {repeated("L|", 60) + "M|M|M|M|M|M|M|M", "N"}},
      {"other controls and escapes skipped",
       "A\x07\x01"
       "B\x1b@C\x1bX1D\x1b-\x01"
       "E",
       {"ABCDE"}},
      {"a stream ending inside an escape", "AB\x1b-", {"AB"}},
  };
  for (const PagesCase& c : cases) EXPECT_EQ(pageTexts(c.stream), c.pages) << c.name;
}

TEST(PrintReference, PutsEachCellAtItsPitchAndBaseline) {
  // c and d are condensed, E is condensed and double width, and \x12 ends the condensed print
  // before F.
  std::vector<ReferencePage> pages = referencePages(
      "AB\x0f"
      "cd\x0e"
      "E\r\n\x12\x1b"
      "0\nF");
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<ReferenceLine>& lines = pages[0].lines;
  // The stream passes three line positions, but the middle one has no cells and so is not among
  // the page's lines.
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].text(), "ABcdE");
  // From the 18 pt margin, two steps of 7.2 and then two of 4.2; E's own width does not show here,
  // as nothing follows it on the line.
  const std::vector<double> xs = {18, 25.2, 32.4, 36.6, 40.8};
  for (std::size_t i = 0; i < xs.size(); ++i) {
    EXPECT_DOUBLE_EQ(lines[0].cells[i].x, xs[i]) << i;
    EXPECT_DOUBLE_EQ(lines[0].cells[i].baseline, 9) << i;
  }
  EXPECT_EQ(lines[0].cells[2].fontSize, 7);
  // a line feed at 12 pt, then one at 9 pt: the cell starts at 21, its baseline 6.75 lower
  EXPECT_DOUBLE_EQ(lines[1].cells[0].baseline, 12 + 9 + 6.75);
  EXPECT_EQ(lines[1].cells[0].fontSize, 12);
}

}  // namespace
}  // namespace qdn::testing
