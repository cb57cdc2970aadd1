// The mask is read into tokens (literals, number fields, text fields), then the values are
// written through them. Numbers are rounded on their decimal digits, never on the binary value,
// so a half written as .005 is a half.
#include "frame/edit_mask.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/error.hpp"

namespace qdn {

namespace {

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

// value = d.ddd x 10^exponent, digits without trailing zeros.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

DecimalDigits splitScientific(std::string_view text) {
  DecimalDigits parts;
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') parts.digits += c;
  while (parts.digits.size() > 1 && parts.digits.back() == '0') parts.digits.pop_back();
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), parts.exponent);
  return parts;
}

// The fewest digits, up to seven, that read back as the same single-precision value. The
// shortest form that reads back is the one wanted whenever it needs seven digits or fewer (it is
// then the value rounded to those digits); only a value that needs eight or nine is written
// with seven, as the suite always wrote it.
std::string singleText(float magnitude) {
  std::array<char, 64> buffer{};
  auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::scientific).ptr;
  std::string text(buffer.data(), shortest);
  std::size_t e = text.find('e');
  std::size_t digits = e - (text.find('.') < e ? 1 : 0);
  if (digits <= 7) return text;
  for (int precision = 0; precision < 7; ++precision) {
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                             std::chars_format::scientific, precision).ptr;
    text.assign(buffer.data(), end);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (back == magnitude) break;
  }
  return text;
}

std::string doubleText(double magnitude) {
  std::array<char, 64> buffer{};
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                           std::chars_format::scientific).ptr;
  return std::string(buffer.data(), end);
}

DecimalDigits digitsOf(const MaskValue& value) {
  double magnitude = std::fabs(value.number());
  if (magnitude == 0) return {"0", 0};
  if (value.singlePrecision()) return splitScientific(singleText(static_cast<float>(magnitude)));
  return splitScientific(doubleText(magnitude));
}

// Adds one to a string of decimal digits.
std::string increment(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  return "1" + digits;
}

struct Rounded {
  std::string whole;     // without leading zeros, empty below 1
  std::string fraction;  // exactly `decimals` digits
};

// Rounded to `decimals` places, a half away from zero.
Rounded roundDigits(const DecimalDigits& value, int decimals) {
  const std::string& d = value.digits;
  int keep = value.exponent + 1 + decimals;  // digits at or above the last decimal
  std::string kept;
  if (keep > 0) {
    kept = d.substr(0, std::min<std::size_t>(d.size(), static_cast<std::size_t>(keep)));
    kept.resize(static_cast<std::size_t>(keep), '0');
  }
  if (keep >= 0 && static_cast<std::size_t>(keep) < d.size() && d[keep] >= '5')
    kept = increment(kept);
  if (kept.size() < static_cast<std::size_t>(decimals) + 1)
    kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
  std::size_t split = kept.size() - static_cast<std::size_t>(decimals);
  Rounded result{kept.substr(0, split), kept.substr(split)};
  result.whole.erase(0, std::min(result.whole.find_first_not_of('0'), result.whole.size()));
  return result;
}

std::string grouped(const std::string& digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string nonFiniteText(double value) {
  std::array<char, 16> buffer{};
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return "%" + std::string(buffer.data(), end);
}

std::string formatNumber(const NumberField& field, const MaskValue& value) {
  if (!std::isfinite(value.number())) return nonFiniteText(value.number());
  Rounded rounded = roundDigits(digitsOf(value), field.decimals);
  bool zero = rounded.whole.empty() && rounded.fraction.find_first_not_of('0') == std::string::npos;
  std::string head = field.commas ? grouped(rounded.whole) : rounded.whole;
  if (head.empty() && field.integerPositions > 0) head = "0";
  if (value.number() < 0 && !zero) head.insert(0, 1, '-');
  std::string tail = field.point ? "." + rounded.fraction : "";
  auto positions = static_cast<std::size_t>(field.integerPositions);
  if (head.size() > positions) return "%" + head + tail;
  return std::string(positions - head.size(), ' ') + head + tail;
}

std::string formatText(int width, const std::string& text) {
  std::string field = text.substr(0, static_cast<std::size_t>(width));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

std::string formatField(const Token& token, const MaskValue& value) {
  bool wantsText = token.kind == Token::Kind::text;
  if (value.isText() != wantsText) throw ProgramError(typeMismatchError);
  return wantsText ? formatText(token.width, value.text()) : formatNumber(token.number, value);
}

bool isField(const Token& token) { return token.kind != Token::Kind::literal; }

// The programs use a few dozen masks, each again and again (a row of labels, a line of a
// report): each is read once per thread. Parsing is pure, so the memo changes no result.
struct MaskHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view mask) const { return std::hash<std::string_view>{}(mask); }
};

const std::vector<Token>& tokensOf(std::string_view mask) {
  constexpr std::size_t kept = 256;
  thread_local std::unordered_map<std::string, std::vector<Token>, MaskHash, std::equal_to<>> parsed;
  if (auto found = parsed.find(mask); found != parsed.end()) return found->second;
  if (parsed.size() == kept) parsed.clear();
  return parsed.emplace(std::string(mask), parseMask(mask)).first->second;
}

}  // namespace

std::string formatMask(std::string_view mask, std::span<const MaskValue> values) {
  const std::vector<Token>& tokens = tokensOf(mask);
  bool hasField = std::any_of(tokens.begin(), tokens.end(), isField);
  std::string out;
  std::size_t next = 0;
  do {
    for (const Token& token : tokens) {
      if (!isField(token)) {
        out += token.literal;
      } else if (next == values.size()) {
        return out;
      } else {
        out += formatField(token, values[next++]);
      }
    }
  } while (hasField && next < values.size());
  return out;
}

std::string formatMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  return formatMask(mask, std::span<const MaskValue>(values.begin(), values.size()));
}

std::string formatMask(std::string_view mask, const MaskValue& value) {
  return formatMask(mask, std::span<const MaskValue>(&value, 1));
}

}  // namespace qdn
