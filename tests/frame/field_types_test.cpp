/*
 * Checks the rules for a single typed character and for the length of each field type, without a
 * keyboard or a screen. A table row gives the field, the text typed so far and the next character;
 * expectVerdicts builds a request from it, calls checkCharacter and compares the verdict and the
 * converted character. The text so far is passed in, so a row can start in the middle of an entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/field_types.hpp"

namespace qdn {
namespace {

using V = CharacterVerdict;

struct Case {
  int type;
  int length;
  // Rows for text, yes/no and dates pass 0 and still accept characters, so the maximum bounds only
  // numbers and menu choices.
  Number max;
  std::string typed;  // the text so far
  // The place of the point in the text, counted from 1, or 0 if there is none: "1.5" has 2 and
  // "10." has 3.
  int decimalPoint;
  char c;
  V verdict;
  // Compared for refused and too large characters as well; an n after a full "Y" comes back as N.
  char character;  // after conversion
};

// All rows share the same two checks, so the label is what tells which row failed.
std::string describe(const Case& c) {
  return "type " + std::to_string(c.type) + " after \"" + c.typed + "\" typing '" +
         std::string(1, c.c) + "'";
}

// choiceLetters: the letters a menu choice offers besides its digits.
template <std::size_t N>
void expectVerdicts(const Case (&cases)[N], const char* choiceLetters = "") {
  for (const Case& c : cases) {
    FieldRequest request;
    request.fieldType = c.type;
    request.fieldLength = c.length;
    request.fieldMax = c.max;
    request.choiceLetters = choiceLetters;
    CharacterCheck check =
        checkCharacter(request, {c.typed, c.decimalPoint}, static_cast<std::uint8_t>(c.c));
    EXPECT_EQ(check.verdict, c.verdict) << describe(c);
    EXPECT_EQ(check.character, static_cast<std::uint8_t>(c.character)) << describe(c);
  }
}

TEST(FieldTypes, TakeConvertRefuseOrCallTooLarge) {
  // Whether a character is allowed is decided before the length: a full date refuses an A but
  // calls a 1 too large. Numbers are judged by the value they would have, so with a maximum of 10
  // the text "10." takes a 0 but not a 1, which would make 10.1. The point uses up a place too, so
  // "12" in a field of length 2 has no room for it.
  const Case cases[] = {
      // text: anything up to the length, Esc and control characters too
      {1, 3, 0, "", 0, 'a', V::accepted, 'a'},
      {1, 3, 0, "ab", 0, '\x1b', V::accepted, '\x1b'},
      {1, 3, 0, "abc", 0, 'd', V::tooLarge, 'd'},
      // yes/no: y 1 -> Y, n 2 -> N, nothing else; one character
      {2, 1, 0, "", 0, 'y', V::accepted, 'Y'},
      {2, 1, 0, "", 0, '1', V::accepted, 'Y'},
      {2, 1, 0, "", 0, 'n', V::accepted, 'N'},
      {2, 1, 0, "", 0, '2', V::accepted, 'N'},
      {2, 1, 0, "", 0, 'Y', V::accepted, 'Y'},
      {2, 1, 0, "", 0, '3', V::refused, '3'},
      {2, 1, 0, "", 0, 'x', V::refused, 'x'},
      {2, 1, 0, "Y", 0, 'n', V::tooLarge, 'N'},
      {2, 1, 0, "Y", 0, 'q', V::refused, 'q'},
      {7, 1, 0, "", 0, '2', V::accepted, 'N'},
      {7, 1, 0, "", 0, 'a', V::refused, 'a'},
      // date: digits and "-", the usual separators become "-", ten characters
      {3, 10, 0, "12", 0, '/', V::accepted, '-'},
      {3, 10, 0, "12", 0, '.', V::accepted, '-'},
      {3, 10, 0, "12", 0, '+', V::accepted, '-'},
      {3, 10, 0, "12", 0, '\'', V::accepted, '-'},
      {3, 10, 0, "12", 0, ' ', V::accepted, '-'},
      {3, 10, 0, "12", 0, '`', V::accepted, '-'},
      {3, 10, 0, "12", 0, '=', V::accepted, '-'},
      {3, 10, 0, "12", 0, '[', V::accepted, '-'},
      {3, 10, 0, "12", 0, ']', V::accepted, '-'},
      {3, 10, 0, "12", 0, '*', V::accepted, '-'},
      {3, 10, 0, "12", 0, '-', V::accepted, '-'},
      {3, 10, 0, "12", 0, ',', V::refused, ','},
      {3, 10, 0, "12", 0, 'A', V::refused, 'A'},
      {3, 10, 0, "12-25-1988", 0, '1', V::tooLarge, '1'},
      {3, 10, 0, "12-25-1988", 0, 'A', V::refused, 'A'},
      // month-day: as the date, five characters
      {8, 5, 0, "12", 0, '/', V::accepted, '-'},
      {8, 5, 0, "12-25", 0, '1', V::tooLarge, '1'},
      // integer: digits, "-" only first, the value and the length bounded
      {4, 5, 100, "", 0, '-', V::accepted, '-'},
      {4, 5, 100, "1", 0, '-', V::refused, '-'},
      {4, 5, 100, "1", 0, '.', V::refused, '.'},
      {4, 5, 100, "10", 0, '0', V::accepted, '0'},
      {4, 5, 100, "10", 0, '1', V::tooLarge, '1'},
      {4, 3, 99999, "123", 0, '4', V::tooLarge, '4'},
      {4, 5, 100, "-", 0, '5', V::accepted, '5'},
      {4, 5, 100, "10", 0, 'x', V::refused, 'x'},
      // decimal: as the integer, and one point
      {5, 6, 1000, "1", 0, '.', V::accepted, '.'},
      {5, 6, 1000, "1.5", 2, '.', V::refused, '.'},
      {5, 6, 1000, "1.5", 2, '0', V::accepted, '0'},
      {5, 6, 1000, "", 0, '.', V::accepted, '.'},
      {5, 6, 10, "10", 0, '.', V::accepted, '.'},
      {5, 6, 10, "10.", 3, '1', V::tooLarge, '1'},
      {5, 6, 10, "10.", 3, '0', V::accepted, '0'},
      {5, 2, 1000, "12", 0, '.', V::tooLarge, '.'},
      // menu choice: 1..9 not above the maximum, chosen at once
      {6, 1, 4, "", 0, '3', V::chosen, '3'},
      {6, 1, 4, "", 0, '4', V::chosen, '4'},
      {6, 1, 4, "", 0, '5', V::tooLarge, '5'},
      {6, 1, 4, "", 0, '0', V::refused, '0'},
      {6, 1, 9, "", 0, 'A', V::refused, 'A'},
  };
  expectVerdicts(cases);
}

// A menu may offer letters besides its digits: they are chosen in either case, as capitals.
TEST(FieldTypes, AMenuChoiceTakesTheLettersItOffers) {
  // Only the E is offered, so an R is refused although it is a letter. The digits keep their own
  // limit, and an 8 above the maximum of 7 is too large, not refused.
  const Case cases[] = {
      {6, 1, 7, "", 0, 'E', V::chosen, 'E'},   {6, 1, 7, "", 0, 'e', V::chosen, 'E'},
      {6, 1, 7, "", 0, 'R', V::refused, 'R'},  {6, 1, 7, "", 0, '3', V::chosen, '3'},
      {6, 1, 7, "", 0, '8', V::tooLarge, '8'}, {6, 1, 7, "", 0, '[', V::refused, '['},
  };
  expectVerdicts(cases, "E");
}

TEST(FieldTypes, OnlyAnAcceptedPointIsTheDecimalPoint) {
  FieldRequest request;
  request.fieldType = 5;
  request.fieldLength = 4;
  request.fieldMax = 1000;
  EXPECT_TRUE(checkCharacter(request, {"1", 0}, '.').decimalPoint);
  EXPECT_FALSE(checkCharacter(request, {"1", 0}, '5').decimalPoint);
  // The field holds four characters, so the point is a legal character here but was not taken, and
  // the flag must stay off.
  EXPECT_FALSE(checkCharacter(request, {"1234", 0}, '.').decimalPoint);  // too long
  // The same request becomes an integer field, which refuses the point at any length.
  request.fieldType = 4;
  EXPECT_FALSE(checkCharacter(request, {"1", 0}, '.').decimalPoint);
}

TEST(FieldTypes, ForcedLengths) {
  struct Length {
    int type, given, forced;
  };
  // Yes/no fields get 1, dates 10 and month-days 5; the other types keep what they were given. The
  // forced length replaces the given one in both directions: type 7 goes up from 0 to 1 and type 8
  // down from 10 to 5.
  for (Length l : {Length{1, 30, 30}, Length{2, 9, 1}, Length{3, 4, 10}, Length{4, 6, 6},
                   Length{5, 8, 8}, Length{6, 3, 3}, Length{7, 0, 1}, Length{8, 10, 5}})
    EXPECT_EQ(forcedFieldLength(l.type, l.given), l.forced) << "type " << l.type;
}

}  // namespace
}  // namespace qdn
