/*
 * Compares the text that formatMask and EditMask produce with exact expected strings. A mask mixes
 * literal characters with number fields made of # and text fields made of ! or a pair of
 * backslashes, and the values fill those fields from left to right. Tables of cases run through
 * expectCases, while tests that need a parsed mask, an exception or a computed expectation call
 * the formatter themselves. Whether a number is written as a float or a double matters throughout,
 * because the two show different numbers of digits.
 */
#include "frame/edit_mask.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "frame/error.hpp"

namespace qdn {
namespace {

// The type of a literal is part of the case: 123456.789f and 123456.789 give different texts under
// the same mask.
struct MaskCase {
  std::string mask;
  std::vector<MaskValue> values;
  std::string expected;
};

void expectCases(const std::vector<MaskCase>& cases) {
  for (const MaskCase& c : cases) {
    // EXPECT rather than ASSERT lets the rest of the table run after a mismatch, and the mask in
    // the message tells which case failed.
    EXPECT_EQ(formatMask(c.mask, c.values), c.expected) << "mask \"" << c.mask << "\"";
  }
}

// Cuts before it pads, as a text field does: at width 15, MARY-ELIZABETH JONES becomes
// MARY-ELIZABETH and one blank.
std::string padded(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

TEST(EditMask, NumberFieldsRightAlignedAndRounded) {
  // The width is the count of #, comma and point together: "########,.##" is 12 wide, so 12,345.67
  // gets three blanks in front. A number too long for its field is written whole behind a %, as
  // 12345 is under "####". A field with a # before the point shows a 0 there for .78, while ".##"
  // has no place for one.
  expectCases({
      {"########,.##", {12345.67f}, "   12,345.67"},
      {"####", {12345}, "%12345"},
      {"####", {123}, " 123"},
      {"####.##", {5}, "   5.00"},
      {"#.##", {0.1f + 0.2f}, "0.30"},
      {"##.##", {.78f}, " 0.78"},
      {".##", {.5f}, ".50"},
      {"##.", {5}, " 5."},
      {"##", {0.4f}, " 0"},
  });
}

TEST(EditMask, HalvesRoundAwayFromZeroAsWritten) {
  // Rounding goes by the decimal digits the value reads as, not by its exact binary value. The
  // double nearest 2.345 lies just below it, and rounding that value itself would give 2.34. In
  // the last case .995 becomes 1.00, which needs a digit before the point that ".##" does not
  // have, hence the %.
  expectCases({
      {"#.##", {2.345f}, "2.35"},
      {"#.##", {2.355f}, "2.36"},
      {"#.##", {2.345}, "2.35"},  // the double just below 2.345 still reads 2.345
      {"#.##", {2.344f}, "2.34"},
      {"#.##", {.005f}, "0.01"},
      {"##.##", {-.005f}, "-0.01"},
      {"##.##", {-2.345f}, "-2.35"},
      {"###", {2.5f}, "  3"},
      {"###", {-2.5f}, " -3"},
      {"#.#", {.95f}, "1.0"},
      {".##", {.995f}, "%1.00"},
  });
}

TEST(EditMask, SinglePrecisionShowsSevenDigitsDoubleShowsAll) {
  // A float is first brought to seven significant digits and then to the decimals of the mask:
  // 123456.789f reads 123456.8 and is written 123456.80. The double keeps .789, which rounds to
  // .79.
  expectCases({
      {"########.##", {123456.789f}, "  123456.80"},
      {"########.##", {123456.789}, "  123456.79"},
      {"#########.#", {1234567.8f}, "  1234568.0"},
      {"#######", {39996}, "  39996"},
  });
}

// Whole numbers and values of up to three decimals below 2^23 take their digits by scaling;
// the rest, and a value halfway between two scaled ones, from the shortest conversion. Both
// give the same digits on either side of each edge.
TEST(EditMask, ShortestDigitsOnBothSidesOfTheScaledRange) {
  // 8388607.5 is exact as a float but has eight digits, so it is brought to seven, 8388608, before
  // the decimal is written. 99999.5f keeps its six digits, then rounds to 100000, one digit more
  // than "#####" holds.
  expectCases({
      {"#########.#", {8388607.5f}, "  8388608.0"},  // eight digits: written with seven
      {"#########.#", {8388608.0f}, "  8388608.0"},  // 2^23
      {"#########.#", {8388609.0f}, "  8388609.0"},
      {"#######", {1234567.0f}, "1234567"},
      {"########", {12345678.0f}, "12345680"},
      {"##########", {123456789.0}, " 123456789"},  // a double keeps every digit
      {"####.##", {0.1f}, "   0.10"},
      {"####.##", {1234.565f}, "1234.57"},   // three decimals, the half as written
      {"#.####", {1.0005f}, "1.0005"},       // four decimals
      {"###.###", {2.0005}, "  2.001"},
      {"#.###", {0.0005f}, "0.001"},
      {"##.##", {0.125f}, " 0.13"},          // 12.5 hundredths: halfway
      {"#.#", {0.05f}, "0.1"},
      {"#.##", {1e-10}, "0.00"},
      {"#####", {99999.5f}, "%100000"},
      {"###,###.##", {4194303.75f}, "%4,194,304.00"},
  });
}

// A parsed mask appends to what the text holds, and is the same each time it is used.
TEST(EditMask, AParsedMaskAppendsToTheText) {
  const EditMask mask("<##.#> \\  \\");
  std::string line = "AB";
  // Three values for a mask of two fields: -1 starts the mask again, and output stops at the text
  // field that has no value left, after the literals before it.
  const std::vector<MaskValue> values{2.25f, "XYZ", -1};
  mask.appendTo(line, values);
  EXPECT_EQ(line, "AB< 2.3> XYZ <-1.0> ");
  // The call before ended in the middle of the mask, yet this one begins at its first field: no
  // position is kept between calls.
  mask.appendTo(line, 7);
  EXPECT_EQ(line, "AB< 2.3> XYZ <-1.0> < 7.0> ");
  EXPECT_EQ(formatMask("<##.#> \\  \\", values), "< 2.3> XYZ <-1.0> ");
}

// A value keeps a std::string it is given, however it was made; a list of values may outlive
// the texts it was built from.
TEST(EditMask, ValuesKeepTheStringsTheyAreGiven) {
  const std::string number = "12";
  std::vector<MaskValue> values;
  for (bool numbered : {true, false}) {
    // The conditional makes a temporary const std::string that cannot be moved from and is gone
    // after this statement, so a value holding only a view of it would be left dangling.
    values.emplace_back(numbered ? number : std::string());  // a const std::string
    values.emplace_back(std::string("1-") + number);
  }
  std::string kept = "KEPT";
  values.emplace_back(kept);
  // Overwriting the source would show in the output if the value still referred to it; KEPT must
  // come out unchanged.
  kept.assign(40, 'x');
  EXPECT_EQ(formatMask("\\  \\|", values), "12  |1-12|    |1-12|KEPT|");
}

TEST(EditMask, NegativeNumbersTakeADigitPositionForTheSign) {
  // The minus sign needs a place of its own: -5 fills "##" but overflows "#". Under "#.##" the
  // value -.5 needs five characters, -0.50, in a field of four. ".##" writes no 0, yet the sign
  // still makes -.50 one too long.
  expectCases({
      {"##", {-5}, "-5"},
      {"#", {-5}, "%-5"},
      {"###", {-5}, " -5"},
      {"###.##", {-12.5f}, "-12.50"},
      {"##.##", {-12.5f}, "%-12.50"},
      {"#.##", {-.5f}, "%-0.50"},  // the "0" before the point is always written
      {".##", {-.5f}, "%-.50"},
      {"######.##", {-12.25f}, "   -12.25"},
  });
}

TEST(EditMask, ZeroAndValuesThatRoundToZero) {
  // The sign is settled after rounding, so -.004 under two decimals is a plain 0.00. Zero still
  // writes its digit, except before the point of ".##", where there is no place for it.
  expectCases({
      {"####", {0}, "   0"},
      {"####.##", {0.0f}, "   0.00"},
      {".##", {0}, ".00"},
      {"#####,.##", {0}, "     0.00"},
      {"##.##", {.004f}, " 0.00"},
      {"##.##", {-.004f}, " 0.00"},  // no "-0.00"
      {"##", {-0.4f}, " 0"},
  });
}

TEST(EditMask, OverflowWritesTheRoundedNumberWhole) {
  // Whether a number fits is judged after rounding: 99.996 becomes 100.00, six characters for a
  // field of five. Nothing is cut off, so the fields behind an overflow move right; in the last
  // case %123 is two characters longer than its field.
  expectCases({
      {"##.##", {653.98f}, "%653.98"},
      {"##.##", {99.996f}, "%100.00"},  // rounding pushes it over
      {"####", {12345.6f}, "%12346"},
      {"#,###.#", {12345.67f}, "%12,345.7"},
      {"######,", {1234567}, "%1,234,567"},
      {"#####,.##", {1000000}, "%1,000,000.00"},
      {"## ##", {123, 4}, "%123  4"},
  });
}

// No number at all has no digits to write: the field is the mark over its whole width, so what
// follows it stays in its column.
TEST(EditMask, AValueThatIsNoNumberMarksTheWholeField) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // One mark stands for each position of the field, its comma and point included: "########,.##"
  // gives twelve. Literals such as the leading blanks and the bar are written as usual.
  const std::pair<std::string, std::string> cases[] = {
      {"##.##|", "%%%%%|"},
      {"  ####.##|", "  %%%%%%%|"},
      {"########,.##|", "%%%%%%%%%%%%|"},
      {"#|", "%|"},
      {".##|", "%%%|"},
      {"######,|", "%%%%%%%|"},
  };
  for (const auto& [mask, expected] : cases) {
    // Minus infinity gets the same marks as plus infinity; the sign takes no extra place.
    for (MaskValue value : {MaskValue(infinity), MaskValue(-infinity), MaskValue(nan),
                            MaskValue(std::numeric_limits<float>::infinity())})
      EXPECT_EQ(formatMask(mask, value), expected) << mask;
  }
  // The next field still takes its own value and stays in its column, unlike after an overflow.
  EXPECT_EQ(formatMask("## ##", {nan, 4}), "%%  4");
}

TEST(EditMask, CommasGroupThousandsAndCountAsAPosition) {
  // A comma among the digit positions turns on grouping by thousands wherever it stands, and adds
  // one place: "##,##" is five wide, just enough for 1,234. Grouping follows rounding, so 999.999
  // gives 1,000.00. A comma before the first # or after the decimals is only a literal.
  expectCases({
      {"########,", {1234567}, "1,234,567"},
      {"#####,.##", {-1234.5f}, "-1,234.50"},
      {"#####,.##", {-12345.5f}, "%-12,345.50"},
      {"#####,.##", {999.999f}, " 1,000.00"},
      {"##,##", {1234}, "1,234"},
      {"######,", {100}, "    100"},
      {"##.##,", {5}, " 5.00,"},  // after the decimals: a literal
      {",##", {5}, ", 5"},        // before the digits: a literal
  });
}

TEST(EditMask, TextFields) {
  expectCases({
      {" !", {"NO"}, " N"},
      {"!", {""}, " "},
      {"\\\\", {"ABCDEF"}, "AB"},
      {"\\\\", {"A"}, "A "},
      {"\\  \\", {"ABCDEF"}, "ABCD"},
      {"\\  \\", {"AB"}, "AB  "},
      {"\\  \\", {""}, "    "},
      {"\\\\\\  \\", {"1-", "42"}, "1-42  "},
      {"\\ x\\", {}, "\\ x\\"},  // not a field: written as it stands
      {"AB\\", {"C"}, "AB\\"},
  });
}

TEST(EditMask, UnderscoreMakesTheNextCharacterLiteral) {
  // The underscore itself is not written, unless it ends the mask and has nothing to make literal.
  // In "_###" it takes the first # out of the field, which leaves two positions: "# 5".
  expectCases({
      {"######_%", {12.5f}, "    13%"},
      {"  ####_-#", {42, 3}, "    42-3"},
      {"_###", {5}, "# 5"},
      {"__!", {"X"}, "_X"},
      {"_!", {}, "!"},
      {"AB_", {}, "AB_"},
  });
}

TEST(EditMask, ValuesFillFieldsInOrderAndReuseTheWholeMask) {
  // When values remain at the end of the mask, it starts again: the 3 goes into the first field of
  // a second pass, which writes " B" and stops. A mask without fields is written once however many
  // values there are, since repeating it would never use one up.
  expectCases({
      {"##.## ", {15.4f, 4.1f, .381f}, "15.40  4.10  0.38 "},
      {"<##>", {1, 2}, "< 1>< 2>"},
      {"A## B##", {1, 2, 3}, "A 1 B 2A 3 B"},  // stops at the field left without a value
      {"Total: ##", {}, "Total: "},
      {"ABC", {1}, "ABC"},
      {"", {1}, ""},
  });
}

TEST(EditMask, AValueOfTheWrongKindIsATypeMismatch) {
  // No conversion is tried: the text 12 is refused by a number field although it holds digits, and
  // the number 5 by a text field.
  for (const auto& [mask, value] : std::vector<std::pair<std::string, MaskValue>>{
           {"##", MaskValue("12")}, {"!", MaskValue(5)}, {"\\  \\", MaskValue(1.5f)}}) {
    try {
      formatMask(mask, value);
      // Without this line a call that returned normally would pass the test, since the number is
      // only checked in the handler.
      ADD_FAILURE() << "no error for mask \"" << mask << "\"";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.number(), typeMismatchError);
    }
  }
}

// The masks the programs use, with values such as they pass.
TEST(EditMask, MasksOfThePrograms) {
  // Blanks outside a field are literals and add to its width: " ####" writes 42 as five
  // characters. The % after an underscore is a literal too and scales nothing, so 45.5 gives 46%.
  // In masks of several columns each number is aligned in its own field, which keeps the literals
  // between them in place.
  expectCases({
      {" ####", {42}, "   42"},
      {" #", {3}, " 3"},
      {" ## ", {7}, "  7 "},
      {" ###", {100}, " 100"},
      {" #### ", {9999}, " 9999 "},
      {" #####", {18001}, " 18001"},
      {"   ####", {7}, "      7"},
      {"####", {0}, "   0"},
      {"##", {25}, "25"},
      {"#", {5}, "5"},
      {"# ####", {2, 1234}, "2 1234"},
      {" # ####", {1, 234}, " 1  234"},
      {"#######", {365}, "    365"},
      {"########", {12345678}, "12345678"},
      {"#########", {250}, "      250"},
      {"######### ", {5}, "        5 "},
      {"#########    #####_%", {250, 100}, "      250      100%"},
      {"######_%", {45.5f}, "    46%"},
      {"######.##", {1234.5f}, "  1234.50"},
      {"####.##", {19.99f}, "  19.99"},
      {"########,.##", {37.25f}, "       37.25"},
      {"########,", {1234567}, "1,234,567"},
      {"#####,.##", {1234.5f}, " 1,234.50"},
      {"#####,.## ", {99999.99f}, "99,999.99 "},
      {"######,.##   ", {1234.5f}, "  1,234.50   "},
      {"######,.##   ######,.##   ######,.##", {1.f, 22.5f, 333333.3f},
       "      1.00        22.50   333,333.30"},
      {"######,      ######,      ######,   ", {1234, 56, 789012},
       "  1,234           56      789,012   "},
      {"   #######   ", {1234}, "      1234   "},
      {"  ########", {15}, "        15"},
      {"  ######,", {1234}, "    1,234"},
      {"  ####.##", {12.5f}, "    12.50"},
      {"  ####_-#", {1234, 3}, "  1234-3"},
      {" ####.## ", {19.99f}, "   19.99 "},
      {" ####.##", {9999.99f}, " 9999.99"},
      {" ####.####  ", {1.2345f}, "    1.2345  "},
      {"                         ####.##", {25}, std::string(25, ' ') + "  25.00"},
      {"CASH RECVD -- ACCT PMTS: ####.##   LATE FEE PMTS: ####.##   DEPOSITS: ####.##",
       {10, 2.5f, 0},
       "CASH RECVD -- ACCT PMTS:   10.00   LATE FEE PMTS:    2.50   DEPOSITS:    0.00"},
  });
}

TEST(EditMask, TextMasksOfThePrograms) {
  // The two backslashes count in the width: ten blanks between them make a field of twelve, so the
  // thirteen characters of NONE ASSIGNED lose the last one. Blanks at the start of a value are
  // kept, as in "  42". In the mixed masks numbers and texts must come in the order of the fields,
  // because a value of the wrong kind raises an error.
  expectCases({
      {"!", {"Y"}, "Y"},
      {" ! ", {"N"}, " N "},
      {"    ! ", {"Y"}, "    Y "},
      {"    !  ", {"Y"}, "    Y  "},
      {" !    !    ! ", {"Y", "N", "Y"}, " Y    N    Y "},
      {"!-\\  \\", {"1", "  42"}, "1-  42"},
      {"\\\\ ", {"CA"}, "CA "},
      {" \\\\ ", {"CAL"}, " CA "},
      {"\\        \\ ", {"90210-1234"}, "90210-1234 "},
      {" \\        \\ ", {"06-15-1990"}, " 06-15-1990 "},
      {"\\             \\: ", {"BEVERLY HILLS"}, "BEVERLY HILLS  : "},
      {"  \\          \\", {"NONE ASSIGNED"}, "  NONE ASSIGNE"},
      {"  \\          \\ \\     \\", {"SMITH", "JOHN"}, "  SMITH        JOHN   "},
      {"\\          \\  ", {"SMITH"}, "SMITH         "},
      {"\\          \\    ", {"SMITH"}, "SMITH           "},
      {"  \\             \\", {"PLAYER"}, "  PLAYER         "},
      {"  \\           \\", {"VHS"}, "  VHS          "},
      {"  \\        \\", {"06-15-1990"}, "  06-15-1990"},
      {"  \\                  \\", {"X"}, "  X" + std::string(19, ' ')},
      {"  \\                                    \\", {"NOTE/A/B"},
       "  NOTE/A/B" + std::string(30, ' ')},
      {" \\   \\", {"ABCDEFG"}, " ABCDE"},
      {" \\                  \\ ", {"ACME"}, " ACME" + std::string(16, ' ') + " "},
      {" \\                        \\", {"12 MAIN ST"}, " 12 MAIN ST" + std::string(16, ' ')},
      {" \\                            \\ ", {"A"}, " A" + std::string(29, ' ') + " "},
      {"\\                            \\", {"12 MAIN ST"}, "12 MAIN ST" + std::string(20, ' ')},
      {"#-\\                     \\", {3, "DOLLARS SPENT"}, "3-DOLLARS SPENT          "},
      {"-\\                       \\", {"MOVIE RENTS"}, "-MOVIE RENTS" + std::string(14, ' ')},
      {"\\  \\ \\        \\ \\   \\ \\\\ ####.##", {"RENT", "06-16-1990", "10:30", "PM", 2.99f},
       "RENT 06-16-1990 10:30 PM    2.99"},
      {"##### \\   \\ \\                           \\ \\  \\ ",
       {18001, "TAPE", "BLANK TAPE T-120", "SOLD"},
       "18001 TAPE  BLANK TAPE T-120              SOLD "},
      {"##### \\   \\ \\     \\ \\               \\", {501, "VCR", "RCA VCR 12", "(STILL OUT)"},
       "  501 VCR   RCA VCR (STILL OUT)      "},
      {"##### \\   \\ \\     \\ ## ## \\   \\ \\   \\ \\\\ #### ###.## ##.## ###.## ###.## ###.##",
       {1001, "MOVIE", "ALIENS", 3, 2, "06-16", "9:15", "AM", 12, 4.5f, .27f, 20, 0, 15},
       " 1001 MOVIE ALIENS   3  2 06-16 9:15  AM   12   4.50  0.27  20.00   0.00  15.00"},
  });
}

TEST(EditMask, LabelMaskOfThreeAcross) {
  // Each label is three blanks, a name field of 15, two blanks, and then fields of two and four
  // characters that touch, which join "1-" and "  42" without a gap.
  const std::string mask =
      "   \\             \\  \\\\\\  \\   \\             \\  \\\\\\  \\   \\             \\  "
      "\\\\\\  \\";
  std::string expected;
  for (const char* name : {"JOHN SMITH", "MARY-ELIZABETH JONES", ""}) {
    // The empty third label still takes its full width: its two number fields get empty texts and
    // become six blanks.
    expected += "   " + padded(name, 15) + "  " + (*name ? "1-  42" : std::string(6, ' '));
  }
  EXPECT_EQ(formatMask(mask, {"JOHN SMITH", "1-", "  42", "MARY-ELIZABETH JONES", "1-", "  42",
                              "", "", ""}),
            expected);
  // Three labels of 3 + 15 + 2 + 6 = 26 characters make 78.
  EXPECT_EQ(expected.size(), 78u);
}

}  // namespace
}  // namespace qdn
