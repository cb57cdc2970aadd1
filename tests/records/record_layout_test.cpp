// The generic record mechanism on a small layout of its own: text cut and padded, numbers by
// the text-to-number rule, every other byte left alone, runs indexed from 1.
#include "records/record_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "frame/error.hpp"

namespace qdn {
namespace {

// Twenty bytes: a name of 6, an amount of 5 and three counts of 2, each count followed by a single
// byte that no field interprets.
struct SampleLayout {
  using L = SampleLayout;
  static constexpr int length = 20;
  static constexpr Field<L> name{"name", 0, 6};
  static constexpr Field<L> amount{"amount", 6, 5};
  // The arguments after the name are the first offset, the width and the stride. The stride
  // exceeds the width by one, which leaves the gaps at 13, 16 and 19.
  static constexpr FieldRun<L, 3> counts{"counts", 11, 2, 3};  // at 11, 14, 17
  // The gaps must be listed as kept fields, or the table would not tile the record: 6 + 5 + 3 * (2
  // + 1) = 20.
  static constexpr auto table = tableOf(name, amount, counts[1], keptField(13, 1), counts[2],
                                        keptField(16, 1), counts[3], keptField(19, 1));
};
using SampleRecord = Record<SampleLayout>;

// Letters follow the digits inside the amount and the counts, and a # fills every gap, so a stray
// write into a gap is visible.
const std::string sampleBytes = "SMITH 12.5X1a#2b#3c#";

TEST(RecordLayout, TheTilingCheckRefusesGapsOverlapsAndAWrongLength) {
  // Byte 4 is covered by neither field here; in the next table byte 5 is covered by both.
  constexpr std::array<FieldSpec, 2> gap{{{"a", 0, 0, 4}, {"b", 0, 5, 5}}};
  constexpr std::array<FieldSpec, 2> overlap{{{"a", 0, 0, 6}, {"b", 0, 5, 5}}};
  constexpr std::array<FieldSpec, 2> exact{{{"b", 0, 5, 5}, {"a", 0, 0, 5}}};
  // The first field already covers all ten bytes, but a field of width 0 is refused all the same.
  constexpr std::array<FieldSpec, 2> empty{{{"a", 0, 0, 10}, {"b", 0, 10, 0}}};
  // These checks run at compile time, so a broken tiling rule stops the build before any test
  // runs.
  static_assert(!tilesExactly(gap, 10));
  static_assert(!tilesExactly(overlap, 10));
  static_assert(tilesExactly(exact, 10));  // in any order
  static_assert(!tilesExactly(exact, 11));
  static_assert(!tilesExactly(empty, 10));
  static_assert(isTiledLayout<SampleLayout>());
}

TEST(RecordLayout, FieldsReadAsTheyStandAndAsNumbers) {
  SampleRecord record(sampleBytes);
  EXPECT_EQ(record.text(record.name), "SMITH ");
  EXPECT_EQ(record.number(record.amount), 12.5);  // stops at the X
  EXPECT_EQ(record.text(record.counts[2]), "2b");
  // The digits in front count: 3c reads as 3.
  EXPECT_EQ(record.number(record.counts[3]), 3);
  EXPECT_EQ(record.number(record.name), 0);  // letters read as 0
  EXPECT_FALSE(record.isBlank(record.name));
  EXPECT_TRUE(SampleRecord().isBlank(SampleRecord::name));
}

TEST(RecordLayout, BytesOfAnotherLengthAreCutOrPaddedWithBlanks) {
  EXPECT_EQ(SampleRecord("AB").bytes(), "AB" + std::string(18, ' '));
  EXPECT_EQ(SampleRecord(sampleBytes + "MORE").bytes(), sampleBytes);
  EXPECT_EQ(SampleRecord().bytes(), std::string(20, ' '));
  // The explicit length keeps the two zero bytes. They are stored as given, and blanks are added
  // after them.
  EXPECT_EQ(SampleRecord(std::string_view("\0\0", 2)).bytes().substr(0, 3),
            std::string("\0\0 ", 3));
}

TEST(RecordLayout, WritingAFieldPadsOrCutsItAndKeepsEveryOtherByte) {
  struct Case {
    std::string value, stored;
  };
  // Short text is padded, long text is cut without an error, and an empty value blanks the field.
  const Case cases[] = {
      {"JO", "JO    "}, {"MACDONALD", "MACDON"}, {"", "      "}, {"ABCDEF", "ABCDEF"}};
  for (const Case& c : cases) {
    SampleRecord record(sampleBytes);
    record.setText(record.name, c.value);
    EXPECT_EQ(record.bytes(), c.stored + sampleBytes.substr(6)) << c.value;
  }
  SampleRecord record(sampleBytes);
  // The 9 replaces both bytes of the count, so the old b becomes a blank while the # after it
  // stays.
  record.setText(record.counts[2], "9");
  EXPECT_EQ(record.bytes(), "SMITH 12.5X1a#9 #3c#");
}

TEST(RecordLayout, NumbersAreWrittenAsNumberTextAndNeverCut) {
  SampleRecord record(sampleBytes);
  // Five characters fill the field exactly. Below, 0.5 is written without its leading zero. Both
  // values are exact in binary, so no rounding digits appear.
  record.setNumber(record.amount, -3.25F);
  EXPECT_EQ(record.text(record.amount), "-3.25");
  record.setNumber(record.amount, 0.5F);
  EXPECT_EQ(record.text(record.amount), ".5   ");
  record.setNumber(record.counts[1], 99);
  EXPECT_EQ(record.text(record.counts[1]), "99");
  // Caught by hand because the error number is checked as well as the type.
  try {
    record.setNumber(record.counts[1], 100);  // "100" in two bytes would read back as 10
    FAIL() << "no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.number(), errors::overflow);
  }
  // The refusal comes before any byte is changed, so the earlier 99 is still there.
  EXPECT_EQ(record.text(record.counts[1]), "99");
}

TEST(RecordLayout, RunsAreIndexedFromOneAndRefuseOtherIndexes) {
  static_assert(SampleLayout::counts[1].offset == 11 && SampleLayout::counts[3].offset == 17);
  // A period works as an index too: B is 2, and 11 + 3 = 14.
  static_assert(SampleLayout::counts[Period::B].offset == 14);
  static_assert(SampleLayout::counts[3].index == 3);
  // The index is checked on use and throws at run time; in a constant expression the same index
  // would not compile.
  EXPECT_THROW((void)SampleLayout::counts[0], std::out_of_range);
  EXPECT_THROW((void)SampleLayout::counts[4], std::out_of_range);
}

TEST(RecordLayout, PeriodsAreTheLettersAToC) {
  EXPECT_EQ(periodOfLetter('A'), Period::A);
  EXPECT_EQ(periodOfLetter('C'), Period::C);
  EXPECT_EQ(periodOfLetter('D'), std::nullopt);
  // Lower-case letters are not accepted.
  EXPECT_EQ(periodOfLetter('a'), std::nullopt);
  EXPECT_EQ(periodIndex(Period::A), 1);
  EXPECT_EQ(periodIndex(Period::C), 3);
}

TEST(RecordLayout, WholeNumbersFromRecordsStayWithinTheirBounds) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int whole;
  };
  // Fractions are dropped and values outside the bounds move to the nearer bound, infinities
  // included. With these bounds NaN gives 0.
  const Case cases[] = {{7.7, 7},   {0, 0},     {-5, 0},        {10, 10},       {11, 10},
                        {1e30, 10}, {-1e30, 0}, {infinity, 10}, {-infinity, 0}, {std::nan(""), 0},
                        {9.999, 9}, {-0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(wholeNumberWithin(c.value, 0, 10), c.whole) << c.value;
  // Rounding goes down, not towards zero: -3.5 becomes -4. The cases above cannot show this, since
  // their lower bound is 0.
  EXPECT_EQ(wholeNumberWithin(-3.5, -10, 10), -4);
}

}  // namespace
}  // namespace qdn
