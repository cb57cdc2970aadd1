// Field bytes to cells: the strict reading of numbers and dates an export needs (the
// text-to-number rule of the programs reads "12AB" as 12; a spreadsheet must not).
#include "tools/export/export_cells.hpp"

#include <charconv>
#include <cmath>

#include "frame/dates.hpp"
#include "platform/cp437.hpp"
#include "tools/export/field_reading.hpp"

namespace qdn::exporting {

bool reading::hasLeapDay(int year) { return isLeapYear(year); }

using namespace reading;

namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Sign, digits and one point (at least one digit), then an optional exponent with digits.
bool isNumberSyntax(std::string_view text) {
  std::size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (bool point = false; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

}  // namespace

Cell Cell::ofText(std::string utf8) {
  Cell cell;
  cell.type = utf8.empty() ? CellType::empty : CellType::text;
  cell.text = std::move(utf8);
  return cell;
}

Cell Cell::ofNumber(double value, int decimals) {
  Cell cell;
  cell.type = CellType::number;
  cell.number = value;
  cell.decimals = decimals;
  return cell;
}

Cell Cell::ofDate(int year, int month, int day) {
  Cell cell;
  cell.type = CellType::date;
  cell.year = year;
  cell.month = month;
  cell.day = day;
  return cell;
}

std::string utf8Of(std::string_view cp437) {
  std::string out;
  utf8Into(out, cp437);
  return out;
}

void utf8Into(std::string& out, std::string_view cp437) {
  out.clear();
  appendUtf8Of(out, cp437);
}

// Printable ASCII is the same in both; only the other codes need the table.
void appendUtf8Of(std::string& out, std::string_view cp437) {
  std::string_view text = trimmedView(cp437);
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<std::uint8_t>(text[i]);
    if (code >= 0x20 && code < 0x7F) continue;
    out.append(text.substr(plain, i - plain));
    appendUtf8(out, code == 0 ? U' ' : platform::cp437::toUnicode(code));
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

void Cell::setNumber(double value, int places) {
  type = CellType::number;
  number = value;
  decimals = places;
}

void Cell::setDate(int y, int m, int d) {
  type = CellType::date;
  year = y;
  month = m;
  day = d;
}

void Cell::setTextOf(std::string_view cp437) {
  utf8Into(text, cp437);
  type = text.empty() ? CellType::empty : CellType::text;
}

// No more than 15 digits: the digits as a whole number divided by a power of ten, which IEEE
// division rounds exactly as reading the text would.
bool readPlainDecimal(std::string_view text, double& value) {
  static constexpr double powers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  PlainDigits read;
  if (!readPlainDigits(text, 15, 15, read)) return false;
  value = static_cast<double>(read.digits) / powers[read.decimals];
  if (read.negative) value = -value;
  return true;
}

bool readNumber(std::string_view text, double& value) {
  std::string_view number = trimmedView(text);
  if (readPlainDecimal(number, value)) return true;
  if (!isNumberSyntax(number)) return false;
  if (number.front() == '+') number.remove_prefix(1);
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc{} && end == number.data() + number.size() && std::isfinite(value);
}

bool readDate(std::string_view text, int& year, int& month, int& day) {
  return readDateText(trimmedView(text), year, month, day);
}

int decimalsOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::money: return 2;
    case FieldKind::count:
    case FieldKind::option: return 0;
    default: return -1;
  }
}

Cell cellOf(std::string_view bytes, FieldKind kind, bool& damaged) {
  Cell cell;
  setCell(cell, bytes, kind, damaged);
  return cell;
}

FieldValue valueOf(std::string_view bytes, FieldKind kind, bool& damaged) {
  damaged = false;
  FieldValue value;
  std::string_view text = trimmedView(bytes);
  if (text.empty()) return value;
  switch (kind) {
    case FieldKind::text: {
      value.type = CellType::text;
      value.cp437 = text;
      return value;
    }
    case FieldKind::date: {
      if (isZeroDate(text)) return value;
      if (readDateText(text, value.year, value.month, value.day)) {
        value.type = CellType::date;
        return value;
      }
      break;
    }
    default: {
      // Money and counts as the files mostly hold them: the same value as read below (the
      // cents divided by 100 are the double that rounding to cents gives), without rounding.
      int places = decimalsOf(kind);
      if (places >= 0 && readUnits(text, places, value.units)) {
        value.type = CellType::number;
        value.inUnits = true;
        value.number =
            places == 2 ? static_cast<double>(value.units) / 100 : static_cast<double>(value.units);
        value.decimals = places;
        return value;
      }
      double number = 0;
      if (readNumber(text, number)) {
        if (kind == FieldKind::money) number = std::round(number * 100) / 100;
        if (number == 0) number = 0;  // no "-0.00"
        // A count written with a fraction keeps it: rounding would change the data.
        bool whole = number == std::floor(number);
        value.type = CellType::number;
        value.number = number;
        value.decimals = whole || kind == FieldKind::money ? decimalsOf(kind) : -1;
        return value;
      }
      break;
    }
  }
  damaged = true;
  value.type = CellType::text;
  value.cp437 = text;
  return value;
}

void setCell(Cell& cell, std::string_view bytes, FieldKind kind, bool& damaged) {
  FieldValue value = valueOf(bytes, kind, damaged);
  switch (value.type) {
    case CellType::empty: return cell.setEmpty();
    case CellType::text: return cell.setTextOf(value.cp437);
    case CellType::number: return cell.setNumber(value.number, value.decimals);
    case CellType::date: return cell.setDate(value.year, value.month, value.day);
  }
}

}  // namespace qdn::exporting
