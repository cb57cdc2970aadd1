// The line of a unit, column by column into the reused buffer.
#include "listings/unit_lines.hpp"

namespace qdn::listings {

UnitLines::UnitLines(const ProgramContext& context, const ListingProgram& program)
    : context_(context) {
  for (int k = 1; k <= columnCount; ++k) {
    if (!isSelected(program, k)) continue;
    // Flags count from 1 and the column array from 0, so flag 1 goes with columns[0].
    const ListingColumn& column = program.columns[static_cast<std::size_t>(k - 1)];
    // Holds a pointer into program.columns, so that array must stay in place; flags changed
    // afterwards do not alter these lines.
    columns_.push_back({&column, columnMask(column)});
  }
}

std::string_view UnitLines::lineOf(const InventoryRecord& unit, int unitNumber) {
  line_.clear();
  numberMask_.appendTo(line_, static_cast<Number>(unitNumber));
  for (const Column& c : columns_)
    appendColumnText(line_, *c.column, c.mask, unit, context_.state, context_.todayNumber);
  return line_;
}

}  // namespace qdn::listings
