// Columns and cells of the layouts' fields.
#include "tools/export/export_fields.hpp"

#include <algorithm>

#include "records/option_lists.hpp"

namespace qdn::exporting {

namespace {

// Derives the columns of a sheet and the cells of its rows from the same list of fields.
// shownFields picks and orders the fields, addColumns makes headers of them and addCells reads a
// record's bytes through them. Columns and cells match by position alone, so both must be given
// the same list and both must spend two places on an option.
constexpr std::string_view optionSuffix = " text";

// Wide enough for the header and a value; dates take the ten characters of YYYY-MM-DD.
int widthOf(const FieldSpec& field, std::string_view header) {
  int width = field.kind == FieldKind::date ? 10 : field.width;
  // One character more than the longer of value and header, at most 60: a 3 wide field headed
  // "chargeAmount3" gets 14.
  return std::min(std::max(width, static_cast<int>(header.size())) + 1, 60);
}

}  // namespace

std::string columnName(const FieldSpec& field) {
  std::string name(field.name);
  if (field.index == 0) return name;
  std::size_t dot = name.find('.');
  std::string index = std::to_string(field.index);
  // The index goes before the first dot: "repair.part1" with index 2 becomes "repair2.part1".
  return dot == std::string::npos ? name + index : name.insert(dot, index);
}

std::vector<FieldSpec> shownFields(std::span<const FieldSpec> table,
                                   std::initializer_list<std::string_view> leaveOut) {
  std::vector<FieldSpec> fields;
  for (const FieldSpec& field : table) {
    // Compares the layout's name without the index, so one entry leaves out a whole run.
    bool left = std::find(leaveOut.begin(), leaveOut.end(), field.name) != leaveOut.end();
    if (field.name != "(kept)" && !left) fields.push_back(field);
  }
  // Record order: a card holder's birth date beside the holder's first name.
  std::stable_sort(fields.begin(), fields.end(),
                   [](const FieldSpec& a, const FieldSpec& b) { return a.offset < b.offset; });
  return fields;
}

void addColumn(std::vector<Column>& columns, std::string header, FieldKind kind, int width) {
  columns.push_back({std::move(header), kind, width});
}

void addColumns(std::vector<Column>& columns, const FieldSpec& field) {
  std::string header = columnName(field);
  columns.push_back({header, field.kind, widthOf(field, header)});
  if (field.kind == FieldKind::option)
    columns.push_back({header + std::string(optionSuffix), FieldKind::text, 21});
}

void addColumns(std::vector<Column>& columns, std::span<const FieldSpec> fields) {
  for (const FieldSpec& field : fields) addColumns(columns, field);
}

// An option number outside its list is no damage: the number stands, its entry is blank.
void addCells(Row& row, const FieldSpec& field, std::string_view recordBytes,
              const HandOverState& state, DamageCount& damage) {
  std::string_view bytes = recordBytes.substr(static_cast<std::size_t>(field.offset),
                                              static_cast<std::size_t>(field.width));
  bool damaged = false;
  Cell& cell = row.add();
  setCell(cell, bytes, field.kind, damaged);
  if (damaged) ++damage.values;
  if (field.kind != FieldKind::option) return;
  // Copied out before the second add(), which may grow the row's storage and leave the reference
  // cell dangling.
  bool listed = cell.type == CellType::number;
  double number = cell.number;
  // Added even when there is no number to look up, or the later cells would slide one column left.
  // It must then be emptied, since a reused cell still holds an earlier row's value.
  Cell& entry = row.add();
  if (listed)
    entry.setTextOf(optionEntry(state, field.optionList, number));
  else
    entry.setEmpty();
}

void addCells(Row& row, std::span<const FieldSpec> fields, std::string_view recordBytes,
              const HandOverState& state, DamageCount& damage) {
  for (const FieldSpec& field : fields) addCells(row, field, recordBytes, state, damage);
}

}  // namespace qdn::exporting
