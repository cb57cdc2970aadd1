// The printed line of a listed unit. The masks of the selected columns are read once per
// listing and every line is built in one buffer, so a line costs no memory once the buffer has
// grown to a line's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/edit_mask.hpp"
#include "frame/program_context.hpp"
#include "listings/listing_program.hpp"

namespace qdn::listings {

class UnitLines {
 public:
  // The columns selected now; the program and the context must outlive the lines.
  UnitLines(const ProgramContext& context, const ListingProgram& program);

  // The unit's line: its number through "####", then every selected column through its mask.
  // Valid until the next call.
  std::string_view lineOf(const InventoryRecord& unit, int unitNumber);

 private:
  struct Column {
    const ListingColumn* column;
    EditMask mask;
  };

  const ProgramContext& context_;
  EditMask numberMask_{"####"};
  std::vector<Column> columns_;
  std::string line_;
};

}  // namespace qdn::listings
