// Number text, centring, trimming, modulo, cents and the reading of decimal text.
#include "frame/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frame/error.hpp"

namespace qdn {
namespace {

// Widened to double so that it compares exactly with what textToNumber returns.
constexpr double largestNumber = std::numeric_limits<Number>::max();

// The zero before the point is left out, minus zero is plain 0, and no exponent is written even
// for 1e-10. Fractions stop at seven significant digits: the float just above 1, about 1.0000001,
// reads 1, while the whole number 12345678 keeps all eight.
TEST(NumberText, ShouldWriteShortestSinglePrecisionTextInFixedForm) {
  struct Case {
    Number value;
    const char* text;
  };
  const Case cases[] = {
      {12, "12"},          {.5F, ".5"},           {-3, "-3"},
      {-.25F, "-.25"},     {0, "0"},              {-0.0F, "0"},
      {1.0F / 3, ".3333333"}, {2.0F / 3, ".6666667"}, {123456.7F, "123456.7"},
      {9999999, "9999999"}, {0.1F + 0.2F, ".3"},  {1234.5F, "1234.5"},
      {19.99F, "19.99"},   {-19.99F, "-19.99"},   {100, "100"},
      {1000000, "1000000"}, {10.1F, "10.1"},      {.05F, ".05"},
      {-.001F, "-.001"},   {1e-10F, ".0000000001"}, {1.5e-5F, ".000015"},
      {0.99999994F, ".9999999"}, {std::nextafter(1.0F, 2.0F), "1"}, {12345678, "12345678"},
      {1e10F, "10000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << "value " << c.value;
}

// Every amount of money up to 1,000.00 comes out as its cents would be written by hand, and
// reads back as the same Number.
// numberText's quick path for whole cents must give the text the digit-by-digit search gives:
// every amount from -100.00 to 1,000.00 and around the largest cents it takes, the values just
// beside them (one step of single precision away), and random values of every size.
TEST(NumberText, ShouldWriteAsTheDigitSearchDoes) {
  std::vector<Number> values;
  auto addAround = [&](Number value) {
    values.push_back(value);
    values.push_back(std::nextafter(value, 2e7F));
    values.push_back(std::nextafter(value, -2e7F));
  };
  for (int cents = -10000; cents <= 100000; ++cents) addAround(static_cast<Number>(cents / 100.0));
  for (int cents = 9999000; cents <= 10001000; ++cents)
    addAround(static_cast<Number>(cents / 100.0));
  for (Number value : {0.001F, 0.005F, 0.0049F, 0.015F, 1e-7F, 65536.01F, 99999.99F, 99999.995F,
                       100000.0F, 1234567.0F, 9999999.0F, 1e7F, 16777216.0F})
    addAround(value);
  std::mt19937 random(1992);
  std::uniform_real_distribution<double> exponent(-8, 8);
  std::uniform_int_distribution<long long> cents(-1000000000, 1000000000);
  for (int n = 0; n < 100000; ++n) {
    values.push_back(static_cast<Number>(std::pow(10.0, exponent(random))));
    values.push_back(static_cast<Number>(static_cast<double>(cents(random)) / 100));
  }
  for (Number value : values) ASSERT_EQ(numberText(value), numberTextByDigits(value)) << value;
}

// Every amount of money up to 1,000.00 comes out as its cents would be written by hand, and
// reads back as the same Number.
TEST(NumberText, ShouldWriteEveryAmountOfCentsAsWrittenByHand) {
  for (int cents = -100000; cents <= 100000; ++cents) {
    // Whole numbers up to 100000 are exact in single precision, so this one division gives the
    // Number nearest the amount.
    Number value = static_cast<Number>(cents) / 100.0F;
    int magnitude = std::abs(cents);
    std::string expected = cents < 0 ? "-" : "";
    // Below 1.00 nothing stands before the point, as numberText writes no leading zero.
    if (magnitude >= 100) expected += std::to_string(magnitude / 100);
    // Adding 100 keeps the leading zero of small cents: 1905 gives 105, then "05", so 19.05.
    // Trailing zeros go next, so 50 leaves "5" and 0 leaves nothing.
    std::string fraction = std::to_string(100 + magnitude % 100).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) expected += "." + fraction;
    // Without this, zero would have neither a whole part nor a fraction and the expected text
    // would be empty.
    if (cents == 0) expected = "0";
    std::string text = numberText(value);
    ASSERT_EQ(text, expected) << "cents " << cents;
    // The text is read in double precision, where 19.99 differs from the float 19.99F, so the
    // result is narrowed before it is compared.
    ASSERT_EQ(static_cast<Number>(textToNumber(text)), value) << text;
  }
}

// Blanks go in front only, so the result can be shorter than the width: "ABCD" in 7 gives six
// characters. An empty text still gets half the width, and a negative width counts as no room.
TEST(CentreText, ShouldPutHalfTheSpareWidthInFront) {
  struct Case {
    std::string text;
    int width;
    std::size_t blanks;
  };
  const Case cases[] = {
      {"ABCDEFGHIJK", 79, 34},  // 68 spare
      {"ABCD", 7, 2},           // 1.5 rounds up
      {"ABCD", 4, 0},
      {"ABCD", 3, 0},  // no room: no blanks, text whole
      {"ABCD", -10, 0},
      {"", 4, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(centreText(c.text, c.width), std::string(c.blanks, ' ') + c.text)
        << c.text << " in " << c.width;
  }
}

TEST(TrimRight, ShouldDropTrailingBlanksOnly) {
  struct Case {
    std::string text, trimmed;
  };
  const Case cases[] = {
      {"AB  ", "AB"}, {"   ", ""}, {"", ""}, {" A B ", " A B"}, {"A\t", "A\t"},
      {std::string("A\0 ", 3), std::string("A\0", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimRight(c.text), c.trimmed) << "[" << c.text << "]";
    // The view keeps to the text it was given.
    std::string_view view = trimmedRight(c.text);
    EXPECT_EQ(view, c.trimmed) << "[" << c.text << "]";
    if (!view.empty()) {
      EXPECT_EQ(view.data(), c.text.data());
    }
  }
}

// The remainder takes the sign of the divisor, unlike std::fmod: -1 mod 4 is -1 + 4 = 3, and 5 mod
// -3 is 5 - 6 = -1.
TEST(Modulo, ShouldTakeTheRemainderTowardsMinusInfinity) {
  struct Case {
    double x, y, remainder;
  };
  const Case cases[] = {
      {10, 4, 2}, {1984, 400, 384}, {2000, 400, 0}, {-1, 4, 3}, {7.5, 2, 1.5}, {5, -3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(modulo(c.x, c.y), c.remainder) << c.x << " mod " << c.y;
}

TEST(Modulo, ShouldRaiseDivisionByZeroForZeroDivisor) {
  try {
    modulo(5, 0);
    // Reached only if modulo returns. The error is caught by hand because its number is checked as
    // well as its type.
    FAIL() << "no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.number(), errors::divisionByZero);
  }
}

// The results are compared as text, so no float has to match a decimal literal. Negative amounts
// go to the nearest cent too: -1.254 gives -1.25 and -1.256 gives -1.26.
TEST(RoundCents, ShouldRoundToCentsWithTheSmallBiasUpwards) {
  struct Case {
    Number value;
    const char* text;
  };
  const Case cases[] = {
      {3.14159F, "3.14"}, {1.004F, "1"},     {2.499F, "2.5"},   {19.99F, "19.99"},
      {0, "0"},           {-1.25F, "-1.25"}, {-1.254F, "-1.25"}, {-1.256F, "-1.26"},
      {.0049F, "0"},      {.0051F, ".01"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(roundCents(c.value)), c.text) << c.value;
}

// Negative fractions go down, not towards zero, so -2.7 gives -3; a negative whole number stays as
// it is.
TEST(WholePart, ShouldBeTheLargestWholeNumberNotAbove) {
  EXPECT_EQ(wholePart(2.7), 2);
  EXPECT_EQ(wholePart(-2.7), -3);
  EXPECT_EQ(wholePart(-2), -2);
  EXPECT_EQ(wholePart(.25), 0);
}

// Reading stops at the first character that cannot continue the number, and a text without a
// leading number gives 0. Each result must equal the double literal exactly, so long texts such as
// 1234567890123.456 may not lose a last bit on the way.
TEST(TextToNumber, ShouldReadTheNumberTheTextBeginsWith) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"", 0},
      {"     ", 0},
      {"12", 12},
      {"  12  ", 12},
      {"1 2", 12},  // blanks are skipped inside the number as well
      {"1 . 5", 1.5},
      {"-3", -3},
      {"+4", 4},
      {" - 5", -5},
      {".5", .5},
      {"-.5", -.5},
      {"0.05", .05},
      {"007", 7},
      {"19.99", 19.99},
      {"123456789.123", 123456789.123},  // read in double precision
      {"12AB", 12},
      {"1-05-1990", 1},
      {"1.2.3", 1.2},
      {"ABC", 0},
      {"--5", 0},
      {"-", 0},
      {".", 0},
      {"-.", 0},
      {"1E3", 1000},
      {"1e3", 1000},
      {"1D2", 100},
      {"2.5E-1", .25},
      {"1 E 3", 1000},
      {".5E+1", 5},
      {"1E", 1},  // an E without digits ends the number before it
      {"1E+", 1},
      {"1E-", 1},
      {"1EX5", 1},
      {"E5", 0},
      {"3\t4", 3},  // only blanks are skipped
      {std::string("12\0 34", 6), 12},
      {"1" + std::string(45, '0') + "E-45", 1},
      {"." + std::string(20, '0') + "1", 1e-21},
      {"12   ", 12},          // the usual padded field
      {"  -42  ", -42},
      {"+7", 7},
      {"12 .5", 12.5},        // a blank before the point does not end the number
      {"12 E2", 1200},
      {"1234567890123456", 1234567890123456.0},
      {"9999  XX", 9999},
      {"  19.99  ", 19.99},  // a padded amount, read as its text reads
      {"0.1", .1},
      {"5.", 5},
      {"1. 5", 1.5},
      {"12.50 7", 12.507},
      {"12.5.3", 12.5},
      {"123456789012.345", 123456789012.345},  // fifteen digits
      {"1234567890123.456", 1234567890123.456},
      {"0.000000000000001", 1e-15},
      {"-0.00", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << "[" << c.text << "]";
}

// The sign needs a test of its own, since -0.0 == 0.0 holds and EXPECT_EQ would accept either.
TEST(TextToNumber, ShouldGivePlusZeroForMinusZero) {
  EXPECT_FALSE(std::signbit(textToNumber("-0")));
  EXPECT_FALSE(std::signbit(textToNumber("-0.000E5")));
}

// Values no Number can hold keep the largest one of their sign; tiny ones read as 0.
TEST(TextToNumber, ShouldClampValuesBeyondSinglePrecision) {
  struct Case {
    std::string text;
    double value;
  };
  // The twenty-digit exponents do not fit even in 64 bits, so they must not wrap round while being
  // read. 1E38 is within range and stays the double 1e38, not rounded to the nearest float.
  const Case cases[] = {
      {"1E39", largestNumber},
      {"-1E39", -largestNumber},
      {"9E99", largestNumber},
      {"1E400", largestNumber},
      {"1E99999999999999999999", largestNumber},
      {"-1D99999999999999999999", -largestNumber},
      {std::string(400, '9'), largestNumber},
      {"1E-400", 0},
      {"1E-99999999999999999999", 0},
      {"." + std::string(500, '0') + "1", 0},
      {"1E38", 1e38},
  };
  for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << "[" << c.text << "]";
}

// Record fields can hold any bytes; whatever they hold reads as a Number-sized finite value.
TEST(TextToNumber, ShouldReadAnyBytesAsAFiniteValue) {
  std::vector<std::string> texts;
  // Each byte is tried alone and between two digits, where it may end the number, be skipped or
  // become part of it.
  for (int byte = 0; byte < 256; ++byte) {
    texts.emplace_back(1, static_cast<char>(byte));
    texts.push_back("1" + std::string(1, static_cast<char>(byte)) + "5");
  }
  // The fixed seed gives the same texts on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 random(1988);
  const char letters[] = "0123456789+-.eEdD \0\xff\x80\t";
  // The size is passed because the letters include a NUL; one is taken off for the terminator of
  // the literal.
  const std::string alphabet(letters, sizeof letters - 1);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255), length(0, 40);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (int i = length(random); i > 0; --i) {
      // Odd rounds draw from the characters of numbers, which gives many almost valid texts; even
      // rounds draw from all 256 bytes.
      text += n % 2 ? alphabet[pick(random)] : static_cast<char>(anyByte(random));
    }
    texts.push_back(text);
  }
  for (const auto& text : texts) {
    double value = textToNumber(text);
    ASSERT_TRUE(std::isfinite(value)) << "[" << text << "]";
    ASSERT_LE(std::fabs(value), largestNumber) << "[" << text << "]";
  }
}

// The quick path for plain padded fields must read exactly what the character-by-character
// scanner reads, on both sides of every edge of the plain form: fifteen and sixteen digits, a
// sign, a point, blanks before, inside and after, an exponent marker after the blanks.
TEST(TextToNumber, ShouldReadPlainFieldsAsTheScannerDoes) {
  const std::string texts[] = {
      "",
      " ",
      "        ",
      "0",
      "-0",
      "+0",
      "00000",
      "7",
      "  7",
      "7  ",
      "  -7  ",
      "+ 7",
      "- 7",
      "-",
      "+",
      ".",
      "-.",
      "+.",
      ".5",
      "5.",
      "-5.",
      "  .25  ",
      "19.99",
      "  19.99",
      "19.99   ",
      "0.1",
      "0.3",
      "0.7",
      "1.15",
      "2.675",
      "99999.99",
      "-12345.67",
      "1234567.5",
      "123456789012345",
      "1234567890123456",
      "12345678901234.5",
      "1234567890123.45",
      ".123456789012345",
      ".1234567890123456",
      "000000000000000000012",
      "0.000000000000001",
      "12 3",
      "12 .5",
      "12. 5",
      "1.2.3",
      "12-05",
      "12X",
      "12 X",
      "12E3",
      "12 E3",
      "12e",
      "12 d2",
      "12D",
      "1.5E2",
      "12\t",
      std::string("12\0 5", 5),
      "--1",
      "-+1",
      "+-1",
      "9999999",
      "16777217",
      "  42XX",
      "-1234567890123456",
      "18446744073709551616",
      "99999999999999999999999999999",
      "3.4028235E38",
      ".000",
      "-.000",
      "0.5-",
      "1,000",
      "1 000 000",
  };
  for (const auto& text : texts)
    EXPECT_EQ(textToNumber(text), scanNumber(text)) << "[" << text << "]";
}

// Random fields of the widths the records use (2 to 12 characters), built mostly of what a
// plain field holds so that the quick path is taken often and left at every step: both paths
// give the same double, so the same Number.
TEST(TextToNumber, ShouldReadRandomFieldsAsTheScannerDoes) {
  std::mt19937 random(1990);
  const std::string alphabet = "0123456789012345678901234567890123456789      ..--+eEdDX";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> width(2, 12), lead(0, 4);
  for (int n = 0; n < 200000; ++n) {
    std::string text(static_cast<std::size_t>(lead(random)), ' ');
    for (int i = width(random); i > 0; --i) text += alphabet[pick(random)];
    double quick = textToNumber(text), scanned = scanNumber(text);
    ASSERT_EQ(quick, scanned) << "[" << text << "]";
    ASSERT_EQ(std::signbit(quick), std::signbit(scanned)) << "[" << text << "]";
    ASSERT_EQ(toNumber(quick), toNumber(scanned)) << "[" << text << "]";
  }
}

}  // namespace
}  // namespace qdn
