// Feeds any bytes to the exporter's reading of a field, as every kind: a number must be finite
// and a date one that exists; a value that does not read is kept as its text; a text's CSV
// field, unquoted again as a spreadsheet reads it, gives the text back; and the field written
// straight from the bytes (both ways the sheet has) is the cell's field, byte for byte.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/export/csv_straight.hpp"
#include "tools/export/csv_text.hpp"
#include "tools/export/export_cells.hpp"

namespace {

using namespace qdn;
using namespace qdn::exporting;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// The field as RFC 4180 reads it back.
std::string unquoted(const std::string& field) {
  if (field.empty() || field.front() != '"') return field;
  require(field.size() >= 2 && field.back() == '"');
  std::string text;
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    text += field[i];
    if (field[i] == '"') {
      require(field[i + 1] == '"');
      ++i;
    }
  }
  return text;
}

void checkCell(std::string_view bytes, FieldKind kind) {
  bool damaged = false;
  Cell cell = cellOf(bytes, kind, damaged);
  switch (cell.type) {
    case CellType::number: require(std::isfinite(cell.number) && !damaged); break;
    case CellType::date: {
      int year = 0, month = 0, day = 0;
      require(readDate(csvField(cell).substr(5, 2) + "-" + csvField(cell).substr(8, 2) + "-" +
                           csvField(cell).substr(0, 4),
                       year, month, day));
      require(year == cell.year && month == cell.month && day == cell.day);
      break;
    }
    case CellType::text: {
      require(kind == FieldKind::text || damaged);
      require(cell.text == utf8Of(bytes));
      std::string field = csvField(cell);
      require(unquoted(field) == cell.text);
      require(field.find_first_of("\r\n,") == std::string::npos || field.front() == '"');
      break;
    }
    case CellType::empty: require(!damaged); break;
  }
  bool straightDamaged = false;
  std::string straight;
  appendValue(straight, valueOf(bytes, kind, straightDamaged));
  require(straight == csvField(cell) && straightDamaged == damaged);
  // And as the sheet writes a record's field where it can, between other fields' bytes.
  for (char neighbour : {' ', '7'}) {
    std::string record(straightPadding, neighbour);
    record += bytes;
    record.append(straightPadding, neighbour);
    std::string out(straightRoom(bytes.size()), '#');
    StraightField put =
        putStraight(out.data(), record.data() + straightPadding, bytes.size(), kind);
    if (put.end == nullptr) continue;
    require(!damaged);
    require(out.substr(0, static_cast<std::size_t>(put.end - out.data())) == csvField(cell));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (FieldKind kind : {FieldKind::text, FieldKind::number, FieldKind::money, FieldKind::count,
                         FieldKind::date, FieldKind::option})
    checkCell(bytes, kind);
  return 0;
}
