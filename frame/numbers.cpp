// Number and text helpers. Numbers are single precision and are shown with at most seven
// significant digits, as the suite's screens and files always carried them; decimal text is
// read and written without the C locale, so a user's locale never changes a file.
#include "frame/numbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "frame/error.hpp"

namespace qdn {

namespace {

constexpr int maxDigits = 7;

// Significant digits (no trailing zeros) and decimal exponent: value = d.ddd x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The scientific text of |value| with `precision` significant digits.
std::string scientificText(Number value, int precision) {
  std::array<char, 64> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                              std::chars_format::scientific, precision - 1);
  return std::string(buffer.data(), result.ptr);
}

bool readsBackAs(const std::string& text, Number value) {
  Number back = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), back);
  return result.ec == std::errc{} && back == value;
}

Digits splitScientific(const std::string& text) {
  Digits parts;
  std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') parts.digits += text[i];
  while (parts.digits.size() > 1 && parts.digits.back() == '0') parts.digits.pop_back();
  const char* first = text.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), parts.exponent);
  return parts;
}

// The fewest significant digits (up to seven) that read back as the same value.
Digits shortestDigits(Number magnitude) {
  std::string text;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    text = scientificText(magnitude, precision);
    if (readsBackAs(text, magnitude)) break;
  }
  return splitScientific(text);
}

std::string fixedText(const Digits& parts) {
  const std::string& d = parts.digits;
  if (parts.exponent < 0) return "." + std::string(-parts.exponent - 1, '0') + d;
  auto whole = static_cast<std::size_t>(parts.exponent) + 1;
  if (d.size() <= whole) return d + std::string(whole - d.size(), '0');
  return d.substr(0, whole) + "." + d.substr(whole);
}

// Values the programs never produce (ten million and more, infinities, NaN): the plain fixed
// form of the value, which is unambiguous.
std::string plainText(Number value) {
  std::array<char, 64> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                              std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

// Reads a number the way the suite's files were read: blanks are skipped wherever they stand,
// and the first character that cannot continue the number ends it.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}
  // The next character that is not a blank; '\0' at the end.
  char peek() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
    return position_ < text_.size() ? text_[position_] : '\0';
  }
  void take() { ++position_; }
  bool peekDigit() { return isDigit(peek()); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// Decimal digits and a power of ten: value = digits x 10^exponent.
struct ScannedNumber {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
};

// Exponents beyond any double's range; clamped so that no count can overflow.
constexpr long long exponentLimit = 100000;

long long scanExponent(NumberScanner& scanner) {
  char marker = scanner.peek();
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return 0;
  scanner.take();
  bool negative = false;
  if (scanner.peek() == '+' || scanner.peek() == '-') {
    negative = scanner.peek() == '-';
    scanner.take();
  }
  long long exponent = 0;  // an E without digits adds nothing: the number ended before it
  while (scanner.peekDigit()) {
    exponent = std::min(exponent * 10 + (scanner.peek() - '0'), exponentLimit);
    scanner.take();
  }
  return negative ? -exponent : exponent;
}

bool scanMantissa(NumberScanner& scanner, ScannedNumber& number) {
  bool anyDigit = false;
  for (bool inFraction = false;; scanner.take()) {
    char c = scanner.peek();
    if (c == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!NumberScanner::isDigit(c)) return anyDigit;
    anyDigit = true;
    if (inFraction) --number.exponent;
    if (number.digits.empty() && c == '0') continue;  // leading zeros carry no value
    number.digits += c;
  }
}

double valueOf(const ScannedNumber& number) {
  if (number.digits.empty()) return 0;
  constexpr double largest = std::numeric_limits<Number>::max();
  std::string text = number.digits + "e" + std::to_string(number.exponent);
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  bool large = static_cast<long long>(number.digits.size()) + number.exponent > 0;
  if (result.ec == std::errc::result_out_of_range) value = large ? largest : 0;
  value = std::min(value, largest);
  return number.negative && value != 0 ? -value : value;
}

}  // namespace

namespace {

// Most values shown are amounts and counts: whole cents below 100,000. Their own digits
// ("19.99", ".5", "120") are the shortest text when they read back as the value: any shorter
// text of at most seven digits is other whole cents, and single-precision values below 100,000
// lie less than a cent apart, so other cents never read as the same value.
std::optional<std::string> centsText(Number magnitude) {
  double cents = std::round(static_cast<double>(magnitude) * 100);
  if (!(cents >= 1 && cents < 1e7)) return std::nullopt;
  auto whole = static_cast<long long>(cents) / 100, fraction = static_cast<long long>(cents) % 100;
  std::string text = whole == 0 ? std::string() : std::to_string(whole);
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  if (!readsBackAs(text, magnitude)) return std::nullopt;
  return text;
}

}  // namespace

std::string numberTextByDigits(Number value) {
  if (value == 0) return "0";  // also -0
  if (!std::isfinite(value) || std::fabs(value) >= 1e7F) return plainText(value);
  std::string sign = value < 0 ? "-" : "";
  return sign + fixedText(shortestDigits(std::fabs(value)));
}

std::string numberText(Number value) {
  if (value != 0 && std::isfinite(value)) {
    if (std::optional<std::string> cents = centsText(std::fabs(value)))
      return value < 0 ? "-" + *cents : *cents;
  }
  return numberTextByDigits(value);
}

std::string centreText(std::string_view text, int width) {
  long long room = static_cast<long long>(width) - static_cast<long long>(text.size());
  std::string result;
  if (room > 0) result.assign(static_cast<std::size_t>((room + 1) / 2), ' ');
  result += text;
  return result;
}

std::string trimRight(std::string_view text) { return std::string(trimmedRight(text)); }

std::string_view trimmedRight(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

double modulo(double x, double y) {
  if (y == 0) throw ProgramError(errors::divisionByZero);
  return x - y * wholePart(x / y);
}

Number roundCents(Number value) {
  return std::floor(value * 100.0F + .501F) / 100.0F;
}

// A value beyond single precision (a damaged field, "9E99") reads as the largest
// single-precision value of its sign, so that keeping it in a Number stays defined; a value too
// small for a double reads as 0. "E" and "D" may be written in either case.
namespace {

// Most fields hold a plain number padded with blanks ("12   ", "  19.99"): with at most 15
// digits and no exponent it is read at once, exactly as the full scanner reads it (the digits
// and the power of ten are both exact doubles, so one division rounds as from_chars does).
// Anything else (an exponent, digits after a blank, more digits, no digit) goes to the scanner.
std::optional<double> plainNumber(std::string_view text) {
  static constexpr std::array<double, 16> powers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  // Unsigned, so that a long run of digits wraps harmlessly before the count refuses it.
  unsigned long long value = 0;
  const char* const first = p;
  for (; p != end && NumberScanner::isDigit(*p); ++p) value = value * 10 + (*p - '0');
  long digits = p - first, decimals = 0;
  if (p != end && *p == '.') {
    const char* const point = p++;
    for (; p != end && NumberScanner::isDigit(*p); ++p) value = value * 10 + (*p - '0');
    decimals = p - point - 1;
  }
  digits += decimals;
  if (digits == 0 || digits > 15) return std::nullopt;
  while (p != end && *p == ' ') ++p;
  if (p != end) {
    char c = *p;
    if (NumberScanner::isDigit(c) || c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd')
      return std::nullopt;
  }
  // At most fifteen digits fit a signed number, whose conversion is the quicker; a whole number
  // needs no division (most counters), though x / 1 would give the same.
  auto whole = static_cast<double>(static_cast<long long>(value));
  double magnitude = decimals == 0 ? whole : whole / powers[static_cast<std::size_t>(decimals)];
  return negative && value != 0 ? -magnitude : magnitude;
}

}  // namespace

double textToNumber(std::string_view text) {
  if (std::optional<double> plain = plainNumber(text)) return *plain;
  return scanNumber(text);
}

double scanNumber(std::string_view text) {
  NumberScanner scanner(text);
  ScannedNumber number;
  if (scanner.peek() == '+' || scanner.peek() == '-') {
    number.negative = scanner.peek() == '-';
    scanner.take();
  }
  if (!scanMantissa(scanner, number)) return 0;
  number.exponent += scanExponent(scanner);
  return valueOf(number);
}

double wholePart(double x) { return std::floor(x); }

int wholeNumberWithin(double value, int low, int high) {
  if (std::isnan(value)) return low;
  double whole = std::floor(value);
  if (whole <= low) return low;
  if (whole >= high) return high;
  return static_cast<int>(whole);
}

Number toNumber(double value) {
  constexpr double largest = std::numeric_limits<Number>::max();
  if (std::isnan(value)) return std::numeric_limits<Number>::quiet_NaN();
  return static_cast<Number>(std::clamp(value, -largest, largest));
}

}  // namespace qdn
