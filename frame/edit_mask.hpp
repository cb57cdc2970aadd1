// Edit masks: the picture strings with which the programs lay out numbers and texts on the
// screen and on paper ("########,.##", " !", "\          \"). A mask is a row of fields and
// literal characters; the values fill its fields in order, and when more values come than it
// has fields it is used again from its start, literals and all.
//
// Numbers are written from their shortest decimal form: a single-precision value with at most
// seven significant digits, as the suite always showed them, a double with the digits it needs.
// So 0.1f + 0.2f through "#.##" is "0.30", and a half in the last decimal rounds away from zero
// as written (2.345 -> 2.35, -.005 -> -0.01). A negative value that rounds to zero loses its
// sign ("0.00", never "-0.00"). A number too wide for its field is written whole, rounded to the
// field's decimals, with the field's commas and without padding, after a "%".
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace qdn {

// A value for a mask field: a number ("#" fields) or a text ("!" and "\ \" fields). Giving a
// text to a number field or a number to a text field is a program fault: formatMask then
// throws ProgramError(typeMismatchError), which the error screen shows.
class MaskValue {
 public:
  MaskValue(float value) : number_(value), single_(true) {}
  MaskValue(double value) : number_(value) {}
  MaskValue(int value) : number_(value) {}
  MaskValue(std::string_view text) : text_(text), isText_(true) {}
  MaskValue(const char* text) : text_(text), isText_(true) {}
  MaskValue(const std::string& text) : text_(text), isText_(true) {}

  bool isText() const { return isText_; }
  double number() const { return number_; }
  // Written with at most seven significant digits.
  bool singlePrecision() const { return single_; }
  const std::string& text() const { return text_; }

 private:
  double number_ = 0;
  bool single_ = false;
  std::string text_;
  bool isText_ = false;
};

// The error number of a value of the wrong kind for its field (BASIC's "Type mismatch").
inline constexpr int typeMismatchError = 13;

// The mask filled with the values. Output stops at the first field left without a value (the
// literals before it are written); a mask without fields is written once whatever the values.
std::string formatMask(std::string_view mask, std::span<const MaskValue> values);
std::string formatMask(std::string_view mask, std::initializer_list<MaskValue> values);
std::string formatMask(std::string_view mask, const MaskValue& value);

}  // namespace qdn
