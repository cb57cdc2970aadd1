// The start of a listing and what its criteria add up to.
#include "listings/listing_program.hpp"

#include "frame/numbers.hpp"

namespace qdn::listings {

void startListingProgram(ProgramContext& context, ListingProgram& program) {
  program.units.openInventoryFile(context.state, program.kind.inventory);
  program.highest = highestUnitNumber(context.keys, program.kind.inventory);
  // Slot 0 is a filler, so that an index is the criterion's number: statuses 3 and 4 start at "Y",
  // 5 to 7 at "N", headings (8) at "Y", lines per inch (11) at "6".
  program.criteria = {"",  numberText(static_cast<Number>(program.kind.lowestUnit)),
                      numberText(static_cast<Number>(program.highest)),
                      "Y", "Y", "N", "N", "N", "Y", "N", "N", "6"};
  program.selected.fill("N");
  program.selected[0].clear();
}

bool isSelected(const ListingProgram& program, int column) {
  // Slot 0 starts out empty, so column 0 reads as not selected; a column outside 0 to 25 throws
  // std::out_of_range.
  return program.selected.at(static_cast<std::size_t>(column)) == "Y";
}

int totalColumnWidth(const ListingProgram& program) {
  int total = 0;
  for (int k = 1; k <= columnCount; ++k)
    if (isSelected(program, k)) total += program.columns[static_cast<std::size_t>(k - 1)].width;
  return total;
}

int columnWidthLimit(const ListingProgram& program) {
  // The unit number takes 4 characters: 131 - 4 = 127 when condensed, 79 - 4 = 75 otherwise.
  return program.criteria[criterion::condensedPrint] == "Y" ? 127 : 75;
}

}  // namespace qdn::listings
