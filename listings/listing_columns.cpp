// The values of a unit record in the columns of the listing.
#include "listings/listing_columns.hpp"

#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "records/option_lists.hpp"

namespace qdn::listings {

namespace {

Number numberOf(std::string_view text) { return static_cast<Number>(textToNumber(text)); }

// The first 19 characters of part 1, then parts 2 and 3, each after a "/".
std::string repairNoteText(const InventoryRecord& unit, int note) {
  const RepairNote parts = InventoryFields::repair[note];
  std::string text(unit.view(parts.part1).substr(0, 19));
  text.append("/").append(unit.view(parts.part2));
  text.append("/").append(unit.view(parts.part3));
  return text;
}

}  // namespace

std::string columnText(const ListingColumn& column, const InventoryRecord& unit,
                       const HandOverState& state, double todayNumber) {
  const ColumnValue& value = column.value;
  switch (value.kind) {
    case ValueKind::text: return formatMask(column.mask, unit.view(value.field));
    case ValueKind::price: {
      Number price = numberOf(unit.view(value.field));
      if (price == 0) return std::string(static_cast<std::size_t>(column.width), ' ');
      return formatMask(column.mask, price);
    }
    case ValueKind::number: return formatMask(column.mask, numberOf(unit.view(value.field)));
    case ValueKind::option:
      return formatMask(column.mask,
                        optionEntry(state, value.list, textToNumber(unit.view(value.field))));
    case ValueKind::repairNote: return formatMask(column.mask, repairNoteText(unit, value.note));
    case ValueKind::days:
      return formatMask(column.mask,
                        static_cast<Number>(unitDays(state, todayNumber, unit.view(value.field))));
  }
  return {};
}

int statusCriterion(char status) {
  switch (status) {
    case 'I': return 3;
    case 'O': return 4;
    case 'S': return 5;
    case 'D': return 6;
    default: return status >= '1' && status <= '9' ? 7 : 0;
  }
}

}  // namespace qdn::listings
