// The columns of a sheet come from the record layouts: one column a field, named as the layout
// names it (a run's entries by their index: chargeAmount3, repair2.part1), with the field's
// kind and a width from its width in the record. An option field has a second column beside
// it holding the entry of its list ("cityCode" and "cityCode text"). Stretches no program
// interprets are left out.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/hand_over_state.hpp"
#include "records/record_layout.hpp"
#include "tools/export/export_cells.hpp"

namespace qdn::exporting {

struct Column {
  std::string header;
  FieldKind kind = FieldKind::text;
  int width = 10;  // characters
};

// The cells of one row. Clearing keeps the cells and their texts' storage, so that the rows of
// a long run reuse them instead of allocating anew for every value.
class Row {
 public:
  void clear() { size_ = 0; }
  // The next cell, holding whatever it held before: set it whole.
  Cell& add() {
    if (size_ == cells_.size()) cells_.emplace_back();
    return cells_[size_++];
  }
  void push_back(const Cell& cell) { add() = cell; }

  std::size_t size() const { return size_; }
  const Cell& operator[](std::size_t i) const { return cells_[i]; }
  const Cell& back() const { return cells_[size_ - 1]; }
  const Cell* begin() const { return cells_.data(); }
  const Cell* end() const { return cells_.data() + size_; }

 private:
  std::vector<Cell> cells_;
  std::size_t size_ = 0;
};

// The layout's name of a field: name, or name with its run index.
std::string columnName(const FieldSpec& field);

// The fields of a table a sheet shows, in record order: every field but the kept stretches and
// those named in `leaveOut` (the item slots of an invoice, exported on rows of their own).
std::vector<FieldSpec> shownFields(std::span<const FieldSpec> table,
                                   std::initializer_list<std::string_view> leaveOut = {});

// The column (two for an option) of a field, and one of a value the exporter adds itself.
void addColumns(std::vector<Column>& columns, const FieldSpec& field);
void addColumn(std::vector<Column>& columns, std::string header, FieldKind kind, int width);

// Counts the values that did not read as their kind.
struct DamageCount {
  long long values = 0;
};

// The cell (two for an option) of a field of a record's bytes.
void addCells(Row& row, const FieldSpec& field, std::string_view recordBytes,
              const HandOverState& state, DamageCount& damage);
void addCells(Row& row, std::span<const FieldSpec> fields, std::string_view recordBytes,
              const HandOverState& state, DamageCount& damage);
void addColumns(std::vector<Column>& columns, std::span<const FieldSpec> fields);

}  // namespace qdn::exporting
