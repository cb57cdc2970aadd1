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
// field's decimals, with the field's commas and without padding, after a "%". A value that is
// no number at all (infinite, NaN) has no digits to write: its field is "%" over its whole
// width, so the columns after it stay where they are.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qdn {

// A value for a mask field: a number ("#" fields) or a text ("!" and "\ \" fields). Giving a
// text to a number field or a number to a text field is a program fault: formatMask then
// throws ProgramError(typeMismatchError), which the error screen shows.
//
// A std::string is kept by the value (a list of values is often built from texts made on the
// way); a string_view or a C string is only looked at where it stands (a field of a record),
// so that text must outlive the value.
class MaskValue {
 public:
  MaskValue(float value) : number_(value), single_(true) {}
  MaskValue(double value) : number_(value) {}
  MaskValue(int value) : number_(value) {}
  MaskValue(std::string_view text) : text_(text), isText_(true) {}
  MaskValue(const char* text) : text_(text), isText_(true) {}
  MaskValue(std::string text) : kept_(std::move(text)), keeps_(true), isText_(true) {}

  bool isText() const { return isText_; }
  double number() const { return number_; }
  // Written with at most seven significant digits.
  bool singlePrecision() const { return single_; }
  std::string_view text() const { return keeps_ ? std::string_view(kept_) : text_; }

 private:
  double number_ = 0;
  bool single_ = false;
  std::string_view text_;
  std::string kept_;
  bool keeps_ = false;
  bool isText_ = false;
};

// The error number of a value of the wrong kind for its field (BASIC's "Type mismatch").
inline constexpr int typeMismatchError = 13;

// A mask read into its fields once, for a caller that writes it again and again (a column of a
// listing): appending costs no memory beyond what the output string grows by.
class EditMask {
 public:
  explicit EditMask(std::string_view mask);

  // The mask filled with the values, appended to out. Output stops at the first field left
  // without a value (the literals before it are written); a mask without fields is written
  // once whatever the values. A type mismatch leaves out with the fields before it.
  void appendTo(std::string& out, std::span<const MaskValue> values) const;
  void appendTo(std::string& out, const MaskValue& value) const { appendTo(out, {&value, 1}); }

  // What the mask is read into.
  struct NumberField {
    int integerPositions = 0;  // "#" and "," before the point
    int decimals = 0;
    bool point = false;
    bool commas = false;
  };
  struct Token {
    enum class Kind { literal, number, text } kind = Kind::literal;
    std::string literal;
    NumberField number;
    int width = 0;  // of a text field
  };

 private:
  std::vector<Token> tokens_;
  bool hasField_ = false;
};

// The mask filled with the values, by EditMask's rules. The programs' few dozen masks are each
// read once per thread and kept.
std::string formatMask(std::string_view mask, std::span<const MaskValue> values);
std::string formatMask(std::string_view mask, std::initializer_list<MaskValue> values);
std::string formatMask(std::string_view mask, const MaskValue& value);

}  // namespace qdn
