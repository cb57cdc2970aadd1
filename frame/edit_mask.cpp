// The mask is read into tokens (literals, number fields, text fields), then the values are
// written through them. Numbers are rounded on their decimal digits, never on the binary value,
// so a half written as .005 is a half. A number's digits stay in a small array on the stack and
// are written straight into the output: a mask costs no memory of its own once it is read.
#include "frame/edit_mask.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/error.hpp"

namespace qdn {

namespace {

using NumberField = EditMask::NumberField;
using Token = EditMask::Token;

// The width of the text field "\  \" that starts at i, or 0 when the backslash is a literal.
std::size_t textFieldWidth(std::string_view mask, std::size_t i) {
  std::size_t j = i + 1;
  while (j < mask.size() && mask[j] == ' ') ++j;
  return j < mask.size() && mask[j] == '\\' ? j - i + 1 : 0;
}

bool startsNumber(std::string_view mask, std::size_t i) {
  if (mask[i] == '#') return true;
  return mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#';
}

// The number field from i; i ends after it. A "," after the decimals is not part of it.
NumberField scanNumber(std::string_view mask, std::size_t& i) {
  NumberField field;
  for (; i < mask.size() && (mask[i] == '#' || mask[i] == ','); ++i) {
    ++field.integerPositions;
    if (mask[i] == ',') field.commas = true;
  }
  if (i < mask.size() && mask[i] == '.') {
    field.point = true;
    for (++i; i < mask.size() && mask[i] == '#'; ++i) ++field.decimals;
  }
  return field;
}

void addLiteral(std::vector<Token>& tokens, char c) {
  if (tokens.empty() || tokens.back().kind != Token::Kind::literal) tokens.emplace_back();
  tokens.back().literal += c;
}

Token textToken(int width) {
  Token token;
  token.kind = Token::Kind::text;
  token.width = width;
  return token;
}

std::vector<Token> parseMask(std::string_view mask) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < mask.size()) {
    char c = mask[i];
    if (c == '_') {
      addLiteral(tokens, i + 1 < mask.size() ? mask[i + 1] : '_');
      i += 2;
    } else if (c == '!') {
      tokens.push_back(textToken(1));
      ++i;
    } else if (std::size_t width = c == '\\' ? textFieldWidth(mask, i) : 0; width > 0) {
      tokens.push_back(textToken(static_cast<int>(width)));
      i += width;
    } else if (startsNumber(mask, i)) {
      Token token;
      token.kind = Token::Kind::number;
      token.number = scanNumber(mask, i);
      tokens.push_back(token);
    } else {
      addLiteral(tokens, c);
      ++i;
    }
  }
  return tokens;
}

// value = d.ddd x 10^exponent: the significant digits, the first never a zero; none for zero.
// A double's shortest form has at most 17 digits, a single's 9.
struct DecimalDigits {
  std::array<char, 24> digits{};
  int count = 0;
  int exponent = 0;
};

// The digits of a scientific text of to_chars ("1.250e+02"), trailing zeros dropped.
DecimalDigits splitScientific(std::string_view text) {
  DecimalDigits parts;
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') parts.digits[static_cast<std::size_t>(parts.count++)] = c;
  while (parts.count > 1 && parts.digits[static_cast<std::size_t>(parts.count - 1)] == '0')
    --parts.count;
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), parts.exponent);
  return parts;
}

// The fewest digits, up to seven, that read back as the same single-precision value. The
// shortest form that reads back is the one wanted whenever it needs seven digits or fewer (it is
// then the value rounded to those digits); only a value that needs eight or nine is written
// with seven, as the suite always wrote it.
DecimalDigits singleDigits(float magnitude) {
  std::array<char, 64> buffer{};
  char* first = buffer.data();
  char* last = first + buffer.size();
  char* end = std::to_chars(first, last, magnitude, std::chars_format::scientific).ptr;
  DecimalDigits shortest = splitScientific({first, end});
  if (shortest.count <= 7) return shortest;
  for (int precision = 0; precision < 7; ++precision) {
    end = std::to_chars(first, last, magnitude, std::chars_format::scientific, precision).ptr;
    float back = 0;
    std::from_chars(first, end, back);
    if (back == magnitude) break;
  }
  return splitScientific({first, end});
}

DecimalDigits doubleDigits(double magnitude) {
  std::array<char, 64> buffer{};
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                            std::chars_format::scientific).ptr;
  return splitScientific({buffer.data(), end});
}

// The digits of a whole number (not 0) of units of 10^-decimals.
void scaledDigits(std::uint64_t units, int decimals, DecimalDigits& parts) {
  char* first = parts.digits.data();
  char* end = std::to_chars(first, first + parts.digits.size(), units).ptr;
  parts.count = static_cast<int>(end - first);
  parts.exponent = parts.count - 1 - decimals;
  while (parts.digits[static_cast<std::size_t>(parts.count - 1)] == '0') --parts.count;
}

// Most values are whole or have two decimals (counts, days, prices): below 2^23 their shortest
// form is the first of n, n/10, n/100 and n/1000 that reads back as the value, n the nearest
// whole number (values there lie too close together for a shorter form to exist elsewhere,
// and n/10^k is rounded once, exactly as reading its text rounds). A tie between two nearest
// numbers, or more decimals, is left to to_chars. Whether the digits were found.
template <class Real>
bool fewDecimalsDigits(Real magnitude, DecimalDigits& digits) {
  constexpr std::array<double, 4> scales{1, 10, 100, 1000};
  if (!(magnitude < 0x1p23)) return false;
  for (int decimals = 0; decimals < static_cast<int>(scales.size()); ++decimals) {
    double scale = scales[static_cast<std::size_t>(decimals)];
    double scaled = static_cast<double>(magnitude) * scale;
    auto nearest = static_cast<std::uint64_t>(scaled + 0.5);  // exact for a single below 2^23
    auto whole = static_cast<double>(nearest);
    if (whole - scaled == 0.5) return false;
    if (static_cast<Real>(whole / scale) == magnitude) {
      scaledDigits(nearest, decimals, digits);
      return true;
    }
  }
  return false;
}

DecimalDigits digitsOf(const MaskValue& value) {
  DecimalDigits digits;
  double magnitude = std::fabs(value.number());
  if (magnitude == 0) return digits;
  if (value.singlePrecision()) {
    auto single = static_cast<float>(magnitude);
    if (fewDecimalsDigits(single, digits) && digits.count <= 7) return digits;
    return singleDigits(single);
  }
  if (fewDecimalsDigits(magnitude, digits)) return digits;
  return doubleDigits(magnitude);
}

// Rounded to `decimals` places, a half away from zero: the digits below the last decimal go,
// and a carry through nines past the first digit leaves a 1 one place higher (9.96 -> 10.0).
void roundTo(DecimalDigits& value, int decimals) {
  int keep = value.exponent + 1 + decimals;  // digits at or above the last decimal
  if (keep >= value.count) return;
  bool up = keep >= 0 && value.digits[static_cast<std::size_t>(keep)] >= '5';
  value.count = std::max(keep, 0);
  if (!up) return;
  while (value.count > 0 && value.digits[static_cast<std::size_t>(value.count - 1)] == '9')
    --value.count;
  if (value.count == 0) {
    value.digits[0] = '1';
    value.count = 1;
    value.exponent += 1;
  } else {
    ++value.digits[static_cast<std::size_t>(value.count - 1)];
  }
}

// The digit at the power of ten: zeros beyond the significant ones.
char digitAt(const DecimalDigits& value, int power) {
  int index = value.exponent - power;
  return index >= 0 && index < value.count ? value.digits[static_cast<std::size_t>(index)] : '0';
}

// The overflow mark over the field's whole width.
void appendOverflowMark(std::string& out, const NumberField& field) {
  int width = field.integerPositions + (field.point ? 1 + field.decimals : 0);
  out.append(static_cast<std::size_t>(width), '%');
}

// The head is the sign, the whole digits with their commas, or a "0" before the point. The
// number is written in place, its length known beforehand.
void appendNumber(std::string& out, const NumberField& field, const MaskValue& value) {
  if (!std::isfinite(value.number())) return appendOverflowMark(out, field);
  DecimalDigits digits = digitsOf(value);
  roundTo(digits, field.decimals);
  bool zero = digits.count == 0;
  int whole = zero || digits.exponent < 0 ? 0 : digits.exponent + 1;
  bool sign = value.number() < 0 && !zero;
  bool zeroBeforePoint = whole == 0 && field.integerPositions > 0;
  int commas = field.commas && whole > 0 ? (whole - 1) / 3 : 0;
  int head = (sign ? 1 : 0) + whole + commas + (zeroBeforePoint ? 1 : 0);
  bool overflow = head > field.integerPositions;
  int lead = overflow ? 1 : field.integerPositions - head;  // the "%" or the padding
  int tail = field.point ? 1 + field.decimals : 0;
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(lead + head + tail), ' ');
  char* p = out.data() + at;
  if (overflow) *p = '%';
  p += lead;
  if (sign) *p++ = '-';
  if (zeroBeforePoint) *p++ = '0';
  for (int i = 0; i < whole; ++i) {
    if (field.commas && i > 0 && (whole - i) % 3 == 0) *p++ = ',';
    *p++ = digitAt(digits, whole - 1 - i);
  }
  if (!field.point) return;
  *p++ = '.';
  for (int power = -1; power >= -field.decimals; --power) *p++ = digitAt(digits, power);
}

void appendText(std::string& out, int width, std::string_view text) {
  auto positions = static_cast<std::size_t>(width);
  std::string_view shown = text.substr(0, positions);
  out.append(shown).append(positions - shown.size(), ' ');
}

void appendField(std::string& out, const Token& token, const MaskValue& value) {
  bool wantsText = token.kind == Token::Kind::text;
  if (value.isText() != wantsText) throw ProgramError(typeMismatchError);
  if (wantsText) {
    appendText(out, token.width, value.text());
  } else {
    appendNumber(out, token.number, value);
  }
}

bool isField(const Token& token) { return token.kind != Token::Kind::literal; }

// The programs use a few dozen masks, each again and again (a row of labels, a line of a
// report): each is read once per thread. Parsing is pure, so the memo changes no result.
struct MaskHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view mask) const { return std::hash<std::string_view>{}(mask); }
};

const EditMask& parsedMask(std::string_view mask) {
  constexpr std::size_t kept = 256;
  thread_local std::unordered_map<std::string, EditMask, MaskHash, std::equal_to<>> parsed;
  if (auto found = parsed.find(mask); found != parsed.end()) return found->second;
  if (parsed.size() == kept) parsed.clear();
  return parsed.emplace(std::string(mask), EditMask(mask)).first->second;
}

}  // namespace

EditMask::EditMask(std::string_view mask)
    : tokens_(parseMask(mask)), hasField_(std::any_of(tokens_.begin(), tokens_.end(), isField)) {}

void EditMask::appendTo(std::string& out, std::span<const MaskValue> values) const {
  std::size_t next = 0;
  do {
    for (const Token& token : tokens_) {
      if (!isField(token)) {
        out += token.literal;
      } else if (next == values.size()) {
        return;
      } else {
        appendField(out, token, values[next++]);
      }
    }
  } while (hasField_ && next < values.size());
}

std::string formatMask(std::string_view mask, std::span<const MaskValue> values) {
  std::string out;
  parsedMask(mask).appendTo(out, values);
  return out;
}

std::string formatMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  return formatMask(mask, std::span<const MaskValue>(values.begin(), values.size()));
}

std::string formatMask(std::string_view mask, const MaskValue& value) {
  return formatMask(mask, std::span<const MaskValue>(&value, 1));
}

}  // namespace qdn
