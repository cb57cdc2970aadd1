// The 25 columns of a listing in print order, and what a unit record prints in each. A column
// is data: its width, three heading lines, a print mask and where its value comes from; the
// kind's row gives columns 2 and 3 what is its own.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/edit_mask.hpp"
#include "frame/hand_over_state.hpp"
#include "listings/listing_kind.hpp"
#include "records/inventory_records.hpp"

namespace qdn::listings {

inline constexpr int columnCount = 25;
using ListingColumns = std::array<ListingColumn, columnCount>;

namespace detail {

inline constexpr std::string_view blanks22 = "                      ";
inline constexpr std::string_view blanks40 = "                                        ";
inline constexpr std::string_view textMask22 = "  \\                  \\";
inline constexpr std::string_view textMask40 = "  \\                                    \\";
inline constexpr std::string_view textMask15 = "  \\           \\";
inline constexpr std::string_view dateMask = "  \\        \\";
inline constexpr std::string_view priceMask = "  ####.##";
inline constexpr std::string_view countMask = "  ######,";

inline constexpr std::string_view rule7 = "  -----";
inline constexpr std::string_view rule9 = "  -------";
inline constexpr std::string_view rule12 = "  ----------";
inline constexpr std::string_view rule15 = "  -------------";
inline constexpr std::string_view rule22 = "  --------------------";
inline constexpr std::string_view rule40 = "  --------------------------------------";

constexpr ListingColumn repairColumn(int note, std::string_view heading) {
  return {40, {blanks40, heading, rule40}, textMask40, {ValueKind::repairNote, {}, 0, note}};
}

constexpr ListingColumn priceColumn(std::string_view heading, const UnitField& field) {
  return {9, {heading, "    PRICE", rule9}, priceMask, {ValueKind::price, field}};
}

constexpr ListingColumn periodColumn(std::array<std::string_view, 2> heading,
                                     std::string_view mask, const UnitField& field) {
  return {9, {heading[0], heading[1], rule9}, mask, {ValueKind::number, field}};
}

}  // namespace detail

constexpr ListingColumns listingColumns(const ListingKind& kind) {
  using namespace detail;
  using F = InventoryFields;
  return {{
      {22, {blanks22, "  DESCRIPTION         ", rule22}, textMask22,
       {ValueKind::text, F::description}},
      {22, {blanks22, kind.secondColumnHeading, rule22}, textMask22,
       {ValueKind::text, kind.secondColumnField}},
      kind.thirdColumn,
      {7, {" RENTAL", "   CODE", rule7}, "    !  ", {ValueKind::text, F::rentalPriceCode}},
      {6, {"  ITEM", "  STAT", "  ----"}, "    ! ", {ValueKind::text, F::status}},
      {22, {blanks22, "  COMMENTS ABOUT ITEM ", rule22}, textMask22,
       {ValueKind::text, F::comments}},
      repairColumn(1, "  REPAIRS #1                            "),
      repairColumn(2, "  REPAIRS #2                            "),
      repairColumn(3, "  REPAIRS #3                            "),
      priceColumn("   RETAIL", F::retailPrice),
      priceColumn("     SALE", F::salePrice),
      priceColumn("    PURCH", F::purchasePrice),
      priceColumn("  LOW LIM", F::lowerLimitPrice),
      {15, {"  DEPRECIATION ", "  METHOD USED  ", rule15}, textMask15,
       {ValueKind::option, F::depreciationMethod, OptionList::depreciationMethods}},
      {15, {"  WHERE        ", "  PURCHASED    ", rule15}, textMask15,
       {ValueKind::option, F::purchaseLocation, OptionList::purchaseLocations}},
      {12, {"  DATE      ", "  PURCHASED ", rule12}, dateMask, {ValueKind::text, F::purchaseDate}},
      {7, {"  SINCE", "  PURCH", rule7}, "#######", {ValueKind::days, F::purchaseDate}},
      {12, {"  DATE OF   ", "  LAST RENT ", rule12}, dateMask, {ValueKind::text, F::lastRentDate}},
      {7, {"  SINCE", "  LST R", rule7}, "#######", {ValueKind::days, F::lastRentDate}},
      periodColumn({"    TIMES", "  RENTD A"}, countMask, F::timesRented[1]),
      periodColumn({"    TIMES", "  RENTD B"}, countMask, F::timesRented[2]),
      periodColumn({"    TIMES", "  RENTD C"}, countMask, F::timesRented[3]),
      periodColumn({"    TOTAL", "  DLLRS A"}, priceMask, F::dollarsGenerated[1]),
      periodColumn({"    TOTAL", "  DLLRS B"}, priceMask, F::dollarsGenerated[2]),
      periodColumn({"    TOTAL", "  DLLRS C"}, priceMask, F::dollarsGenerated[3]),
  }};
}

// Every heading line and every mask is as wide as its column (the masks here print exactly as
// many characters as they are long), and heading line 3 underlines all but two of them.
constexpr bool columnsKeepTheirWidths(const ListingKind& kind) {
  for (const ListingColumn& column : listingColumns(kind)) {
    auto width = static_cast<std::size_t>(column.width);
    if (column.mask.size() != width) return false;
    for (std::string_view line : column.heading)
      if (line.size() != width) return false;
    if (column.heading[2].substr(0, 2) != "  ") return false;
    if (column.heading[2].substr(2).find_first_not_of('-') != std::string_view::npos) return false;
  }
  return true;
}
static_assert(columnsKeepTheirWidths(misclistKind), "a misc. item column lost its width");
static_assert(columnsKeepTheirWidths(plyrlistKind), "a player column lost its width");

// The column's mask, read once.
EditMask columnMask(const ListingColumn& column);
// What the column prints for the unit, appended to the line: its value through the column's
// mask (columnMask); width characters, or for a number too wide for the mask (a damaged field)
// the number in full after "%", as every mask writes it. A value that is no number at all shows
// as "%" over the field.
void appendColumnText(std::string& line, const ListingColumn& column, const EditMask& mask,
                      const InventoryRecord& unit, const HandOverState& state, double todayNumber);
// The same on its own.
std::string columnText(const ListingColumn& column, const InventoryRecord& unit,
                       const HandOverState& state, double todayNumber);

// The criterion (3 to 7) that lets units of the status through: I, O, S, D, a store digit 1 to
// 9. 0 for any other byte, blank included: such a unit is always listed.
int statusCriterion(char status);

}  // namespace qdn::listings
