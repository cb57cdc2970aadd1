// CSV fields, written into a line the sheet reuses: no text of its own per field.
#include "tools/export/csv_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "tools/export/csv_straight.hpp"

namespace qdn::exporting {

namespace {

bool needsQuotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

// Printable ASCII that needs no quotes: the same bytes in UTF-8 and in the field.
bool isPlainAscii(std::string_view cp437) {
  for (char c : cp437)
    if (c < ' ' || c > '~' || c == ',' || c == '"') return false;
  return true;
}

void putDigits(char* to, long long value, int digits) {
  for (int i = digits - 1; i >= 0; --i, value /= 10) to[i] = static_cast<char>('0' + value % 10);
}

void appendUnits(std::string& out, long long units, int decimals) {
  char buffer[32];
  out.append(buffer,
             static_cast<std::size_t>(straight::putUnits(buffer, units, decimals) - buffer));
}

// A whole number or cents, as to_chars writes it with 0 or 2 decimals, when the value is that
// close to one (so that no rounding of a half is at stake) and small enough to be held exactly.
// Money and counts of a store's sizes always are; to_chars takes any other.
bool appendScaled(std::string& out, double value, int decimals) {
  if (decimals != 0 && decimals != 2) return false;
  double scaled = std::fabs(value) * (decimals == 2 ? 100 : 1);
  double whole = std::round(scaled);
  if (!(scaled < 1e14) || std::fabs(scaled - whole) >= 0.25) return false;
  if (std::signbit(value)) out += '-';  // "-0" as to_chars writes it
  appendUnits(out, static_cast<long long>(whole), decimals);
  return true;
}

// Money with two decimals, a count whole, any other number as short as it reads back.
void appendNumber(std::string& out, double value, int decimals) {
  if (appendScaled(out, value, decimals)) return;
  // Room for the 309 digits of the largest double written whole ("1E300" in a count).
  char buffer[std::numeric_limits<double>::max_exponent10 + 16];
  std::to_chars_result written =
      decimals >= 0
          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
          : std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

void appendDate(std::string& out, int year, int month, int day) {
  char date[] = "YYYY-MM-DD";
  putDigits(date, year, 4);
  putDigits(date + 5, month, 2);
  putDigits(date + 8, day, 2);
  out.append(date, 10);
}

// Code page 437 converted in place at the end of out, then quoted there in the rare case it
// needs it.
void appendText(std::string& out, std::string_view cp437) {
  if (isPlainAscii(cp437)) {  // most text: copied as it stands
    out += cp437;
    return;
  }
  std::size_t start = out.size();
  appendUtf8Of(out, cp437);
  if (!needsQuotes(std::string_view(out).substr(start))) return;
  std::string text = out.substr(start);
  out.resize(start);
  appendQuoted(out, text);
}

}  // namespace

void appendQuoted(std::string& out, std::string_view utf8) {
  if (!needsQuotes(utf8)) {
    out += utf8;
    return;
  }
  out += '"';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendCell(std::string& out, const Cell& cell) {
  switch (cell.type) {
    case CellType::empty: return;
    case CellType::text: return appendQuoted(out, cell.text);
    case CellType::number: return appendNumber(out, cell.number, cell.decimals);
    case CellType::date: return appendDate(out, cell.year, cell.month, cell.day);
  }
}

void appendValue(std::string& out, const FieldValue& value) {
  switch (value.type) {
    case CellType::empty: return;
    case CellType::text: return appendText(out, value.cp437);
    case CellType::number:
      if (value.inUnits) return appendUnits(out, value.units, value.decimals);
      return appendNumber(out, value.number, value.decimals);
    case CellType::date: return appendDate(out, value.year, value.month, value.day);
  }
}

std::string csvField(const Cell& cell) {
  std::string field;
  appendCell(field, cell);
  return field;
}

}  // namespace qdn::exporting
