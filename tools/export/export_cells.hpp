// The cells of an exported sheet and how a field of a record becomes one: text trimmed and in
// UTF-8, numbers as numbers, dates as dates, blanks as empty cells. A value that does not read
// as its kind (letters in a number, a 13th month) is kept as the text it stands as and marked
// damaged, so the sheet loses nothing and the run can say how much it found.
#pragma once

#include <string>
#include <string_view>

#include "records/record_layout.hpp"

namespace qdn::exporting {

enum class CellType { empty, text, number, date };

struct Cell {
  CellType type = CellType::empty;
  std::string text;                  // text: UTF-8
  double number = 0;                 // number
  int decimals = -1;                 // number: 2 money, 0 a count, -1 as written
  int year = 0, month = 0, day = 0;  // date

  static Cell ofText(std::string utf8);
  static Cell ofNumber(double value, int decimals);
  static Cell ofDate(int year, int month, int day);

  // The same in place, the text's storage kept.
  void setEmpty() { type = CellType::empty; }
  void setNumber(double value, int places);
  void setDate(int y, int m, int d);
  // Code page 437 bytes as a text cell in UTF-8 (empty when there are none).
  void setTextOf(std::string_view cp437);
};

// Code page 437 bytes as UTF-8, blanks at both ends dropped; a zero byte counts as a blank.
std::string utf8Of(std::string_view cp437);
// The same into out, replacing what it held.
void utf8Into(std::string& out, std::string_view cp437);
// The same after what out holds.
void appendUtf8Of(std::string& out, std::string_view cp437);

// The number the whole text (blanks around it dropped) is written as: a sign, digits with one
// optional decimal point, an optional exponent. Nothing else reads as a number here.
bool readNumber(std::string_view text, double& value);

// "MM-DD-YYYY" of a day that exists, February 29 only in leap years.
bool readDate(std::string_view text, int& year, int& month, int& day);

// What a field's bytes hold, read once: a cell is made from it, and the CSV sheet writes it
// straight into its line, so the two ways cannot read a field differently. A text is still
// the trimmed code page 437 bytes of the record.
struct FieldValue {
  CellType type = CellType::empty;
  std::string_view cp437;            // text
  double number = 0;                 // number
  int decimals = -1;                 // number: as Cell::decimals
  int year = 0, month = 0, day = 0;  // date
  // Money or a count written plainly: the number in cents or whole, exactly.
  bool inUnits = false;
  long long units = 0;
};

// A field's bytes read as its kind, as cellOf below describes; the value points into bytes.
FieldValue valueOf(std::string_view bytes, FieldKind kind, bool& damaged);

// A field's bytes as a cell of its kind. damaged is set when a number or date does not read;
// the cell then holds the trimmed text. A blank field, and a date of zeros ("00-00-0000", an
// item not yet back), is an empty cell.
Cell cellOf(std::string_view bytes, FieldKind kind, bool& damaged);
// The same into a cell, its text's storage kept.
void setCell(Cell& cell, std::string_view bytes, FieldKind kind, bool& damaged);

// The decimals a kind is shown with: 2 money, 0 a count or option, -1 any other.
int decimalsOf(FieldKind kind);

}  // namespace qdn::exporting
