// The text of CSV fields (RFC 4180, UTF-8): a text quoted when it holds a comma, a quotation
// mark or a line end (quotes doubled), money with two decimals, a count whole, a date as
// YYYY-MM-DD, an empty cell as nothing. The rows of cells and the rows written straight from a
// record's bytes both go through these, so the two give the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "tools/export/export_cells.hpp"

namespace qdn::exporting {

// UTF-8 text as a field after what out holds.
void appendQuoted(std::string& out, std::string_view utf8);
// A cell, or a value read from a field, as a field after what out holds.
void appendCell(std::string& out, const Cell& cell);
void appendValue(std::string& out, const FieldValue& value);

// What a field written straight from its bytes came to.
struct StraightField {
  char* end = nullptr;  // past the field written; none: the field needs the full reading
  bool number = false;  // a number, held in units (cents or whole)
  long long units = 0;
};

// The most bytes putStraight writes for a field `width` bytes wide (a code page 437 byte is at
// most three in UTF-8).
constexpr std::size_t straightRoom(std::size_t width) { return 3 * width + 2; }

// A field of a record written at `to` straight from its bytes, without a FieldValue, for the
// values a store's files mostly hold: blanks, text of printable ASCII needing no quotes, dates
// that exist, money and counts written plainly. The bytes are those of appendValue(valueOf()),
// and none of these values is damaged. Any other value (damaged, or a text to convert or quote)
// comes back with no end and nothing written: it takes the full reading.
StraightField putStraight(char* to, std::string_view bytes, FieldKind kind);

// A cell's field on its own: "12.50" for money, "2027-01-04" for a date, "" for an empty cell.
std::string csvField(const Cell& cell);

}  // namespace qdn::exporting
