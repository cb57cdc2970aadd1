// The state of a listing while the program runs: its kind, the eleven criteria of page 1 and
// the 25 column flags of page 2, the highest unit number read at the start, and the kind's
// unit file, open from the start to the end of the program. Set up once by the main menu, so
// a restart keeps what the user entered.
#pragma once

#include <array>

#include "frame/program_context.hpp"
#include "listings/listing_columns.hpp"
#include "listings/listing_kind.hpp"
#include "records/inventory_records.hpp"

namespace qdn::listings {

inline constexpr int criteriaCount = 11;

// Criteria with a name of their own; 3 to 7 are the statuses a unit may have (statusCriterion).
namespace criterion {
inline constexpr int firstUnit = 1, lastUnit = 2;
inline constexpr int headings = 8, condensedPrint = 9, specialPrint = 10, linesPerInch = 11;
}  // namespace criterion

struct ListingProgram {
  explicit ListingProgram(const ListingKind& listingKind)
      : kind(listingKind), columns(listingColumns(listingKind)) {}

  const ListingKind& kind;
  ListingColumns columns;
  std::array<Text, criteriaCount + 1> criteria{};  // 1..11
  std::array<Text, columnCount + 1> selected{};    // columnSelected, 1..25: "Y" or "N"
  int highest = 0;                                 // the highest unit number, read at the start
  InventoryFile units;
};

// The kind's file opened, the highest number read, criteria and flags at their defaults.
void startListingProgram(ProgramContext& context, ListingProgram& program);

// The column's flag is "Y" (only a capital holds).
bool isSelected(const ListingProgram& program, int column);
// Sum of the widths of the selected columns.
int totalColumnWidth(const ListingProgram& program);
// Above it the total width shows in the alert colour: the header rule's 79 or 131 less the
// unit number.
int columnWidthLimit(const ListingProgram& program);

}  // namespace qdn::listings
