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

// A cell's field on its own: "12.50" for money, "2027-01-04" for a date, "" for an empty cell.
std::string csvField(const Cell& cell);

}  // namespace qdn::exporting
