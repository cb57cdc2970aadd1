// The label stocks against what the formats print: every word of every printout (the golden
// printouts, test pattern and labels, and format 4's, printed here) lies inside a label
// outline of its format's stock, a margin clear of its edges, on the printer's page model. A word
// is a run of printed cells without a blank, so the blanks between the labels of a row never count;
// its box is its cells by the spacing of its line. Also: CUSLABEL tells the printer the stock
// before the first byte of each job, and the plain-paper format has no outlines at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cuslabel/label_printing.hpp"
#include "cuslabel/label_stock.hpp"
#include "label_scenario.hpp"
#include "platform/print_pages.hpp"

namespace qdn {
namespace {

using cuslabel::LabelFormat;
using cuslabel::labelStock;
using platform::LabelStock;
using platform::PrintPage;
using testing::LabelScenario;
using testing::TestCustomer;
using A = CustomerAddressRecord;

constexpr double pointsPerInch = 72;
constexpr double tolerance = 0.001;  // points
// How far inside a label's edges every word stays: a printed character on the outline, or
// half off it, is a label the operator has to set again.
constexpr double margin = 0.04 * pointsPerInch;

struct Box {
  double left, top, right, bottom;
};

struct Outline {
  int row, column;  // from 1
  Box box;
};

std::vector<Outline> outlinesOf(const LabelStock& stock) {
  std::vector<Outline> outlines;
  for (int i = 0; i < stock.rowsPerPage; ++i) {
    for (int j = 0; j < stock.across; ++j) {
      double left = (stock.left + j * stock.horizontalPitch) * pointsPerInch;
      double top = (stock.top + i * stock.verticalPitch) * pointsPerInch;
      outlines.push_back({i + 1, j + 1,
                          {left, top, left + stock.width * pointsPerInch,
                           top + stock.height * pointsPerInch}});
    }
  }
  return outlines;
}

struct Word {
  int page, line;
  std::string text;
  Box box;
};

std::vector<Word> wordsOf(const std::vector<PrintPage>& pages) {
  std::vector<Word> words;
  for (const PrintPage& page : pages) {
    for (const platform::PrintRun& run : page.runs) {
      for (std::size_t start = 0; start < run.text.size();) {
        start = run.text.find_first_not_of(' ', start);
        if (start == std::string::npos) break;
        std::size_t end = std::min(run.text.find(' ', start), run.text.size());
        double left = run.x + static_cast<double>(start) * run.pitch;
        double right = run.x + static_cast<double>(end) * run.pitch;
        words.push_back({page.number, run.line, run.text.substr(start, end - start),
                         {left, run.top, right, run.top + run.spacing}});
        start = end;
      }
    }
  }
  return words;
}

// How far the word reaches past the outline's margin, in points: the most on any side.
double overhang(const Box& word, const Box& outline) {
  return std::max({outline.left + margin - word.left, word.right - (outline.right - margin),
                   outline.top + margin - word.top, word.bottom - (outline.bottom - margin), 0.0});
}

// The words of a printout that no outline holds within its margin, each with the label it
// comes nearest to fitting and how far past that label's margin it reaches.
std::vector<std::string> wordsOffTheLabels(const std::string& printed, const LabelStock& stock) {
  std::vector<Outline> outlines = outlinesOf(stock);
  std::vector<std::string> off;
  for (const Word& word : wordsOf(platform::interpretPrint(printed))) {
    auto nearest = std::min_element(outlines.begin(), outlines.end(),
                                    [&](const Outline& a, const Outline& b) {
                                      return overhang(word.box, a.box) < overhang(word.box, b.box);
                                    });
    double past = overhang(word.box, nearest->box);
    if (past <= tolerance) continue;
    char text[200];
    std::snprintf(text, sizeof text,
                  "page %d line %d \"%s\" at %.2f..%.2f pt: %.2f pt (%.3f in) past label %d,%d",
                  word.page, word.line, word.text.c_str(), word.box.left, word.box.right, past,
                  past / pointsPerInch, nearest->row, nearest->column);
    off.push_back(text);
  }
  return off;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// A store whose labels fill every field to its width, so the longest line of each mask prints.
void fillLongestFields(LabelScenario& store) {
  store.setCity(1, "NORTH SPRINGFIELD HEIGHTS");
  store.add(1, 1234, TestCustomer("WASHINGTONSS", "CHRISTOPHE", "1", "62702-1234")
                         .with(A::firstName2, "MARGARETHE")
                         .with(A::street, "98765 NORTH LAKESHORE DRIVE AP"))
      .add(1, 1235, TestCustomer("MONTGOMERYSS", "ALEXANDRIA", "1", "62702-9999")
                        .with(A::street, "12345 SOUTH LAKESHORE DRIVE AP"))
      .add(2, 9999, TestCustomer("LEE", "AMY", "1", "61602"));
}

// What CUSLABEL prints for a format: the test pattern once, then the labels.
struct FormatPrint {
  explicit FormatPrint(LabelFormat format, bool condensed) {
    fillLongestFields(store);
    store.start();
    store.criterion(29) = std::to_string(static_cast<int>(format));
    store.criterion(33) = condensed ? "Y" : "N";
    store.keys().typeWhenAsked("\rt\r");  // Caps Lock on: t arrives as T
    cuslabel::printCustomerLabels(store.context, store.labels);
  }
  LabelScenario store;
};

std::string goldenPrint(const std::string& name) {
  std::ifstream in(std::string(QDN_SOURCE_DIR) + "/" + testing::goldenFile("cuslabel", name, ".print"),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words that pass a label's margin are measured and listed, not allowed for: every other
// word lies on a label. One kind passes, whatever the stock: format 1 prints the city line
// whole, so the longest city and zip (40 columns, 4 in) are wider than the 3.5-in label.
TEST(LabelStock, EveryWordOfTheGoldenPrintoutsLiesOnALabel) {
  struct Case {
    std::string golden;
    LabelFormat format;
    std::vector<std::string> off;
  };
  const std::string longCity =
      "\"62702-1234\" at 234.00..306.00 pt: 46.08 pt (0.640 in) past label ";
  const Case cases[] = {
      {"format1-condensed", LabelFormat::oneAcross, {}},
      {"format1-normal", LabelFormat::oneAcross, {"page 1 line 16 " + longCity + "3,1"}},
      {"format1-sort-by-zip-pause", LabelFormat::oneAcross, {"page 1 line 28 " + longCity + "5,1"}},
      {"format2-condensed", LabelFormat::twoAcross, {}},
      {"format2-condensed-no-number", LabelFormat::twoAcross, {}},
      {"format2-normal", LabelFormat::twoAcross, {}},
      {"format3-condensed", LabelFormat::threeAcross, {}},
      {"format3-normal", LabelFormat::threeAcross, {}},
  };
  for (const Case& c : cases) {
    std::string printed = goldenPrint(c.golden);
    ASSERT_FALSE(printed.empty()) << c.golden;
    EXPECT_FALSE(wordsOf(platform::interpretPrint(printed)).empty()) << c.golden;
    std::vector<std::string> off = wordsOffTheLabels(printed, *labelStock(c.format).labels);
    EXPECT_EQ(off, c.off) << c.golden << ": " << off.size() << " words off the labels\n"
                          << joined(off);
  }
}

// Format 4 prints as format 3 does, on the copier sheet.
TEST(LabelStock, EveryWordOfFormatFourLiesOnALabelOfTheCopierSheet) {
  for (bool condensed : {false, true}) {
    FormatPrint print(LabelFormat::copier, condensed);
    const std::string& printed = print.store.printed();
    ASSERT_GT(printed.size(), 100u) << condensed;
    std::vector<std::string> off =
        wordsOffTheLabels(printed, *labelStock(LabelFormat::copier).labels);
    EXPECT_EQ(off, std::vector<std::string>{})
        << (condensed ? "condensed" : "normal") << ": " << off.size() << " words off the labels\n"
        << joined(off);
  }
}

TEST(LabelStock, EachFormatTellsThePrinterItsStockBeforeTheFirstByte) {
  for (int format = 1; format <= 5; ++format) {
    FormatPrint print(static_cast<LabelFormat>(format), false);
    const platform::CapturePrinter& printer = print.store.headless.printer;
    ASSERT_EQ(printer.jobPapers().size(), 1u) << format;
    EXPECT_EQ(printer.jobPapers().front(), labelStock(static_cast<LabelFormat>(format))) << format;
  }
}

TEST(LabelStock, PlainPaperHasNoOutlines) {
  platform::Paper paper = labelStock(LabelFormat::plainPaper);
  EXPECT_FALSE(paper.labels.has_value());
  EXPECT_EQ(paper, platform::Paper{});
}

// The words' boxes follow the page model: a cell is its pitch wide and the line's spacing
// high, from the left margin of 0.25 in. Checked on a word whose place is plain to see.
TEST(LabelStock, AWordsBoxIsItsCellsByItsLine) {
  std::vector<Word> words = wordsOf(platform::interpretPrint("\r\n  AB CD\r\n"));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].text, "CD");
  EXPECT_DOUBLE_EQ(words[1].box.left, 18 + 5 * 7.2);
  EXPECT_DOUBLE_EQ(words[1].box.right, 18 + 7 * 7.2);
  EXPECT_DOUBLE_EQ(words[1].box.top, 12);
  EXPECT_DOUBLE_EQ(words[1].box.bottom, 24);
}

}  // namespace
}  // namespace qdn
