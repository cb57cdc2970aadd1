// Number and text helpers every program carries.
#pragma once

#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"

namespace qdn {

// The shortest decimal text that shows the value to single precision (at most 7 significant
// digits): no leading blank, no trailing zeros or point, no "0" before the point (.5, -.25).
std::string numberText(Number value);
// The same text found the long way, the fewest digits tried one by one: numberText takes a
// quicker path for whole cents and gives what this gives.
std::string numberTextByDigits(Number value);
// (width - length) / 2 blanks, rounded (a half rounds up), then the text; none when negative.
std::string centreText(std::string_view text, int width);
std::string trimRight(std::string_view text);
// The same text without trailing blanks, where it stands.
std::string_view trimmedRight(std::string_view text);
// x - y * INT(x / y); y = 0 throws ProgramError(division by zero).
double modulo(double x, double y);
// INT(x * 100 + .501) / 100.
Number roundCents(Number value);
// The number the text begins with: blanks skipped wherever they stand, an optional sign,
// digits, a point and digits, an optional exponent; 0 when there is no number.
double textToNumber(std::string_view text);
// The same reading the long way, character by character, for any text: textToNumber takes a
// quicker path for a plain padded number and gives what this gives.
double scanNumber(std::string_view text);
// INT: the largest whole number not above x.
double wholePart(double x);
// The whole part of a number read from a file or the hand-over state, held within low..high:
// a count, a record number or an action taken from there can then neither overflow an int nor
// index past a table, whatever it held (1E30, -5, NaN); NaN gives low.
int wholeNumberWithin(double value, int low, int high);
// A computed value as a Number: beyond single precision the largest of its sign (a cast would
// be undefined there), NaN as NaN.
Number toNumber(double value);

}  // namespace qdn
