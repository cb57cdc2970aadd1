// The values of a unit record in the columns of the listing. A value is looked at where it
// stands in the record, so a column costs no text of its own.
#include "listings/listing_columns.hpp"

#include <algorithm>
#include <array>

#include "frame/numbers.hpp"
#include "records/option_lists.hpp"

namespace qdn::listings {

namespace {

Number numberOf(std::string_view text) { return toNumber(textToNumber(text)); }

// The first 19 characters of part 1, then parts 2 and 3, each after a "/", in an array just as
// wide.
class RepairNoteText {
 public:
  // The order of the add calls is the order on paper. Part 1 is cut to 19 characters here because
  // the array reserves just that much for it.
  RepairNoteText(const InventoryRecord& unit, int note) {
    const RepairNote parts = InventoryFields::repair[note];
    add(unit.view(parts.part1).substr(0, 19));
    add("/");
    add(unit.view(parts.part2));
    add("/");
    add(unit.view(parts.part3));
  }
  // The view points into this object's own array, so it must be used while the object lives.
  std::string_view text() const { return {chars_.data(), size_}; }

 private:
  // The widths of note 1 size the array for all three notes.
  static constexpr RepairNote widths = InventoryFields::repair[1];
  void add(std::string_view part) {
    // Only what still fits is taken; the rest is dropped, so a part never runs past the array.
    std::size_t taken = std::min(part.size(), chars_.size() - size_);
    std::copy_n(part.begin(), taken, chars_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += taken;
  }

  std::array<char, 19 + 1 + widths.part2.width + 1 + widths.part3.width> chars_{};
  std::size_t size_ = 0;
};

}  // namespace

EditMask columnMask(const ListingColumn& column) { return EditMask(column.mask); }

void appendColumnText(std::string& line, const ListingColumn& column, const EditMask& mask,
                      const InventoryRecord& unit, const HandOverState& state, double todayNumber) {
  const ColumnValue& value = column.value;
  // Each kind returns from its own case. A new ValueKind without one would append nothing and pull
  // the later columns of the line to the left.
  switch (value.kind) {
    case ValueKind::text: return mask.appendTo(line, unit.view(value.field));
    case ValueKind::price: {
      Number price = numberOf(unit.view(value.field));
      if (price == 0) {
        // A zero price still fills its column, 9 blanks for a mask like "  ####.##", so the
        // columns after it stay in line.
        line.append(static_cast<std::size_t>(column.width), ' ');
      } else {
        mask.appendTo(line, price);
      }
      return;
    }
    case ValueKind::number: return mask.appendTo(line, numberOf(unit.view(value.field)));
    case ValueKind::option:
      return mask.appendTo(line,
                           optionEntry(state, value.list, textToNumber(unit.view(value.field))));
    case ValueKind::repairNote:
      // The temporary note lives until appendTo returns, long enough for its view to be copied.
      return mask.appendTo(line, RepairNoteText(unit, value.note).text());
    case ValueKind::days:
      return mask.appendTo(line, toNumber(unitDays(state, todayNumber, unit.view(value.field))));
  }
}

// Reads the mask anew at each call; for many units, keep the result of columnMask and call
// appendColumnText.
std::string columnText(const ListingColumn& column, const InventoryRecord& unit,
                       const HandOverState& state, double todayNumber) {
  std::string text;
  appendColumnText(text, column, columnMask(column), unit, state, todayNumber);
  return text;
}

int statusCriterion(char status) {
  switch (status) {
    case 'I': return 3;
    case 'O': return 4;
    case 'S': return 5;
    case 'D': return 6;
    // The digits share one criterion: '4' gives 7, while '0' is outside the range and gives 0.
    default: return status >= '1' && status <= '9' ? 7 : 0;
  }
}

}  // namespace qdn::listings
