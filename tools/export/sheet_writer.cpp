// Rows of record fields through cells, for the writers that take cells only.
#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

void SheetWriter::recordRow(const Row& leading, std::span<const RecordPart> parts,
                            const HandOverState& state, DamageCount& damage) {
  cells_.clear();
  for (const Cell& cell : leading) cells_.push_back(cell);
  for (const RecordPart& part : parts) addCells(cells_, part.fields, part.bytes, state, damage);
  row(cells_);
}

}  // namespace qdn::exporting
