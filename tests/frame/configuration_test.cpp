/*
 * Checks the loaders that fill HandOverState from the four .DTA files: how items are split and
 * trimmed, which array cell each one lands in, how text becomes a number, and what is left when a
 * file is short or missing. Each test writes its files to a temporary directory, points the
 * state's dataDirectory there, runs one loader or loadConfiguration, and compares cells. Most
 * items carry their own position in the file, so a misplaced one shows where it came from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "frame/configuration.hpp"
#include "frame/error.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::TempDirectory;

// n items, item k (1-based) given by the function; one item a line, CR LF, as DOS wrote them.
std::string itemLines(int n, const std::function<std::string(int)>& item) {
  std::string content;
  for (int k = 1; k <= n; ++k) content += item(k) + "\r\n";
  return content;
}

// The same items, `perLine` to a line separated by commas.
std::string itemRows(int n, int perLine, const std::function<std::string(int)>& item) {
  std::string content;
  // The last item ends its line even when the row is not full: 5 items at 2 a line give "1,2",
  // "3,4" and "5".
  for (int k = 1; k <= n; ++k) content += item(k) + (k % perLine == 0 || k == n ? "\r\n" : ",");
  return content;
}

std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

class Configuration : public ::testing::Test {
 protected:
  Configuration() { state.dataDirectory = data.prefix(); }

  // The ProgramError the loader throws; fails the test when it throws none.
  ProgramError failureOf(const std::function<void(HandOverState&)>& load) {
    try {
      load(state);
    } catch (const ProgramError& error) {
      return error;
    }
    ADD_FAILURE() << "no error";
    return ProgramError(0);
  }

  // Writes complete files with exactly the items the loaders take: 125 texts and 5 x 4 numbers for
  // COMPANY.DTA, 25 texts for DAILY.DTA.
  void writeAllFiles() {
    data.write("COMPANY.DTA", itemLines(125, [](int k) { return numbered("C", k); }) +
                                  itemRows(20, 4, [](int k) { return std::to_string(k); }));
    data.write("DAILY.DTA", itemLines(25, [](int k) { return numbered("D", k); }));
    // 1688 is 4 x 8 x 13 x 4 = 1664 prices for priceTable plus 3 x 4 x 2 = 24 for priceTableB.
    data.write("PRICES.DTA", itemRows(1688, 13, [](int k) { return std::to_string(k); }));
    // 208 is 8 groups of 26 options.
    data.write("OPTIONS.DTA", itemRows(208, 26, [](int k) { return numbered("O", k); }));
  }

  TempDirectory data;
  HandOverState state;
};

TEST_F(Configuration, CompanyTextsThenNumbersRowByRow) {
  // Quotes keep the commas inside an item, blanks before an item are dropped, and a bare LF ends a
  // line as CR LF does.
  std::string texts = "\"SMITH, JONES & CO\",   12 MAIN ST\r\n" "SPRINGFIELD,IL\n" "62701\r\n";
  // The five texts above come first, so these 120 are numbered from C6 to C125.
  texts += itemRows(120, 7, [](int k) { return numbered("C", k + 5); });
  // Each number is 10 * row + column, except -31.5 in the place of 31. Line ends fall in mid-row
  // and one line is blank, yet the cells fill in order; the 99 is a twenty-first number and stays
  // unread.
  std::string numbers = "11,12,13,14\r\n21 , 22\r\n\r\n23\r\n24,-31.5,32,33,34\r\n";
  numbers += "41,42,43,44,51,52,53,54,99\r\n";
  data.write("COMPANY.DTA", texts + numbers);
  loadCompany(state);
  EXPECT_EQ(state.companyText[1], "SMITH, JONES & CO");
  EXPECT_EQ(state.companyText[2], "12 MAIN ST");
  EXPECT_EQ(state.companyText[3], "SPRINGFIELD");
  EXPECT_EQ(state.companyText[4], "IL");
  EXPECT_EQ(state.companyText[5], "62701");
  EXPECT_EQ(state.companyText[6], "C6");
  EXPECT_EQ(state.companyText[125], "C125");
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 4; ++j)
      EXPECT_EQ(state.companyNumber[i][j],
                i == 3 && j == 1 ? -31.5F : static_cast<Number>(10 * i + j))
          << i << "," << j;
  EXPECT_EQ(state.companyNumber[0][0], 0);
}

TEST_F(Configuration, DailyTextsOneALine) {
  // The blanks before each item are dropped, but the one inside "DAILY 1" is kept.
  data.write("DAILY.DTA", itemLines(25, [](int k) { return numbered("  DAILY ", k); }));
  loadDaily(state);
  EXPECT_EQ(state.dailyText[1], "DAILY 1");
  EXPECT_EQ(state.dailyText[25], "DAILY 25");
  EXPECT_EQ(state.dailyText[0], "");
}

TEST_F(Configuration, PricesInnermostIndexFastest) {
  data.write("PRICES.DTA", itemRows(1688, 13, [](int k) { return std::to_string(k); }));
  loadPrices(state);
  // k follows the file through both tables. Cell [0][1][1][1] holds 1, [0][1][2][1] holds 5,
  // [0][2][1][1] holds 53 and [1][1][1][1] holds 417; priceTableB starts at 1665. ASSERT stops at
  // the first wrong cell, since one shifted item would upset all that follow.
  int k = 0;
  for (int a = 0; a <= 3; ++a)
    for (int b = 1; b <= 8; ++b)
      for (int c = 1; c <= 13; ++c)
        for (int d = 1; d <= 4; ++d)
          ASSERT_EQ(state.priceTable[a][b][c][d], static_cast<Number>(++k))
              << a << "," << b << "," << c << "," << d;
  for (int b = 1; b <= 3; ++b)
    for (int c = 1; c <= 4; ++c)
      for (int d = 1; d <= 2; ++d)
        ASSERT_EQ(state.priceTableB[b][c][d], static_cast<Number>(++k))
            << b << "," << c << "," << d;
  EXPECT_EQ(state.priceTable[0][0][0][0], 0);
  EXPECT_EQ(state.priceTableB[0][0][0], 0);
}

// Numeric items hold whatever bytes the file has; each reads by the text-to-number rule.
TEST_F(Configuration, GarbageInNumericItemsReadsAsItsLeadingNumber) {
  // Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
  // "--1" gives 0. A value too large for Number is held to its maximum.
  struct Case {
    const char* item;
    Number value;
  } cases[] = {{"12abc", 12}, {"abc", 0},   {"-3.5", -3.5F}, {"\xFF\x01", 0},
               {"1E3", 1000}, {".5", .5F},  {"+7", 7},       {"--1", 0},
               {"1.2.3", 1.2F}, {"", 0},    {"9E99", std::numeric_limits<Number>::max()}};
  constexpr int caseCount = sizeof cases / sizeof cases[0];
  std::string numbers;
  // The 11 cases are padded with "0" to the 20 numbers the loader needs. The empty case leaves two
  // commas side by side, which must still count as an item or 9E99 would land one cell early.
  for (int k = 0; k < 20; ++k) numbers += std::string(k < caseCount ? cases[k].item : "0") + ",";
  data.write("COMPANY.DTA", itemLines(125, [](int k) { return numbered("C", k); }) + numbers);
  loadCompany(state);
  for (int k = 0; k < caseCount; ++k)
    EXPECT_EQ(state.companyNumber[1 + k / 4][1 + k % 4], cases[k].value) << cases[k].item;
}

TEST_F(Configuration, OptionsGroupByGroupThenTheFixedDefaults) {
  // The file holds groups 1 to 8 only; these marks show that the loader leaves groups 0 and 9
  // alone.
  state.optionText[0][0] = "untouched";
  state.optionText[9][25] = "untouched";
  // Lines of 5 do not line up with groups of 26, so a group must end by count and not by line.
  // Item 27 is named G2I0, the first of group 2.
  data.write("OPTIONS.DTA", itemRows(208, 5, [](int k) {
               return "G" + std::to_string(1 + (k - 1) / 26) + "I" + std::to_string((k - 1) % 26);
             }));
  loadOptions(state);
  // The fixed texts replace what was read: item 0 in groups 1 to 4, and items 1 to 4 in group 8.
  // Their neighbours keep the file's text.
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(state.optionText[g][0], "NONE ASSIGNED");
  EXPECT_EQ(state.optionText[5][0], "G5I0");
  EXPECT_EQ(state.optionText[1][1], "G1I1");
  EXPECT_EQ(state.optionText[6][25], "G6I25");
  EXPECT_EQ(state.optionText[8][0], "G8I0");
  EXPECT_EQ(state.optionText[8][1], "NOT FOR SALE");
  EXPECT_EQ(state.optionText[8][2], "FIXED AMOUNT");
  EXPECT_EQ(state.optionText[8][3], "LOWER DOLLAR AMOUNT");
  EXPECT_EQ(state.optionText[8][4], "LOWER PERCENTAGE");
  EXPECT_EQ(state.optionText[8][5], "G8I5");
  EXPECT_EQ(state.optionText[8][25], "G8I25");
  EXPECT_EQ(state.optionText[0][0], "untouched");
  EXPECT_EQ(state.optionText[9][25], "untouched");
}

TEST_F(Configuration, AShortFileIsInputPastEndWithTheMembersFilledSoFar) {
  // Marks the first cell the short file does not reach: its five numbers end at [2][1].
  state.companyNumber[2][2] = -1;
  data.write("COMPANY.DTA", itemLines(125, [](int k) { return numbered("C", k); }) +
                                "1,2,3,4\r\n5\r\n");
  ProgramError error = failureOf(loadCompany);
  EXPECT_EQ(error.number(), errors::inputPastEnd);
  EXPECT_EQ(error.fileName(), data.prefix() + "COMPANY.DTA");
  EXPECT_EQ(state.companyText[125], "C125");
  EXPECT_EQ(state.companyNumber[1][4], 4);
  EXPECT_EQ(state.companyNumber[2][1], 5);
  EXPECT_EQ(state.companyNumber[2][2], -1);

  // OPTIONS.DTA ending in group 2: what was read stays, the defaults are not applied.
  data.write("OPTIONS.DTA", itemLines(30, [](int k) { return numbered("O", k); }));
  EXPECT_EQ(failureOf(loadOptions).number(), errors::inputPastEnd);
  EXPECT_EQ(state.optionText[1][0], "O1");
  // Item 30 is the fourth of group 2, hence index 3.
  EXPECT_EQ(state.optionText[2][3], "O30");
  EXPECT_EQ(state.optionText[8][1], "");

  // Ctrl-Z ends a DOS text file, so the 25 items behind it do not count, and the blank lines
  // before it supply none.
  data.write("DAILY.DTA", "\r\n  \r\n\x1A" + itemLines(25, [](int k) { return numbered("D", k); }));
  EXPECT_EQ(failureOf(loadDaily).number(), errors::inputPastEnd);
}

TEST_F(Configuration, AllFourLoadedInOrderAndAMissingOneIsFileNotFound) {
  writeAllFiles();
  loadConfiguration(state);
  EXPECT_EQ(state.companyText[125], "C125");
  EXPECT_EQ(state.companyNumber[5][4], 20);
  EXPECT_EQ(state.dailyText[25], "D25");
  EXPECT_EQ(state.priceTableB[3][4][2], 1688);
  EXPECT_EQ(state.optionText[8][25], "O208");

  for (const char* missing : {"COMPANY.DTA", "DAILY.DTA", "PRICES.DTA", "OPTIONS.DTA"}) {
    SCOPED_TRACE(missing);
    // Puts back the file that the previous round removed.
    writeAllFiles();
    std::filesystem::remove(data.file(missing));
    // A fresh state keeps values of an earlier load from passing for new ones. It also clears the
    // data directory, which has to be set again.
    state = HandOverState{};
    state.dataDirectory = data.prefix();
    ProgramError error = failureOf(loadConfiguration);
    EXPECT_EQ(error.number(), errors::fileNotFound);
    EXPECT_EQ(error.fileName(), data.prefix() + missing);
    // The loaders before the missing file have run, those after it have not.
    bool companyFirst = std::string(missing) == "COMPANY.DTA";
    EXPECT_EQ(state.companyText[1], companyFirst ? "" : "C1");
    // Empty in every round: OPTIONS.DTA is loaded last, so it is either not reached or is itself
    // the missing file.
    EXPECT_EQ(state.optionText[1][0], "");
  }
}

}  // namespace
}  // namespace qdn
