// What sets the two listings apart: a row per kind of unit, the misc. rental items (MISCLIST)
// and the players (PLYRLIST). The engine reads only these rows; it never asks which program
// runs. Column 3 is the kind's own (a flat price or a player type); its neighbours differ in
// one heading and one field.
#pragma once

#include <array>
#include <string_view>

#include "frame/program_traits.hpp"
#include "records/inventory_records.hpp"
#include "records/option_lists.hpp"

namespace qdn::listings {

// How a column's value comes from a unit record.
enum class ValueKind {
  text,        // the field as it stands
  price,       // a money field; 0 prints as blanks
  number,      // a decimal field through its mask, 0 included
  option,      // the entry of an option list the field's number selects
  repairNote,  // the three parts of a repair note
  days,        // days from the date field to today
};

struct ColumnValue {
  ValueKind kind = ValueKind::text;
  UnitField field{};
  int list = 0;  // ValueKind::option
  int note = 0;  // ValueKind::repairNote, 1..3
};

struct ListingColumn {
  int width = 0;  // characters on the printed line; every heading line and the mask are as wide
  std::array<std::string_view, 3> heading{};
  std::string_view mask;
  ColumnValue value{};
};

struct ListingKind {
  ProgramId program = ProgramId::sibling;
  InventoryKind inventory = InventoryKind::players;
  int offset = 0;      // unit number = record + offset
  int lowestUnit = 1;  // the default and the lower bound of the first number
  std::string_view screenTitle;
  std::string_view startLabel;  // page 1, rows 5 and 6: 34 characters
  std::string_view endLabel;
  std::array<std::string_view, 3> secondPageLabels{};  // page 2, rows 6, 7 and 10
  UnitField secondColumnField{};
  std::string_view secondColumnHeading;  // column 2, heading line 2
  ListingColumn thirdColumn{};
  std::string_view reportTitle;  // in the page header
  std::string_view reportName;   // on the printer check screen
};

inline constexpr ListingKind misclistKind{
    .program = ProgramId::misclist,
    .inventory = InventoryKind::miscItems,
    .offset = 500,
    .lowestUnit = 501,
    .screenTitle = "PRINT MISC. RENTAL ITEMS LISTINGS ROUTINE",
    .startLabel = "        START AT ITEM NUMBER (501-",
    .endLabel = "          END AT ITEM NUMBER (501-",
    .secondPageLabels = {"NOTES....................(22):       DAYS SINCE PURCHASE...........(7): ",
                         "FLAT RENTAL PRICE.........(9):       DATE OF LAST RENT............(12): ",
                         "COMMENTS ABOUT ITEM......(22):"},
    .secondColumnField = InventoryFields::notes,
    .secondColumnHeading = "  NOTES               ",
    .thirdColumn = {9,
                    {"     FLAT", "    PRICE", "  -------"},
                    "  ####.##",
                    {ValueKind::number, InventoryFields::flatRentalPrice}},
    .reportTitle = "MISC. RENTAL ITEMS LISTING",
    .reportName = "Misc. Rental Items Listing",
};

inline constexpr ListingKind plyrlistKind{
    .program = ProgramId::plyrlist,
    .inventory = InventoryKind::players,
    .offset = 0,
    .lowestUnit = 1,
    .screenTitle = "PRINT PLAYER LISTINGS ROUTINE",
    .startLabel = "        START AT PLAYER NUMBER (1-",
    .endLabel = "          END AT PLAYER NUMBER (1-",
    .secondPageLabels = {"SERIAL NUMBER............(22):       DAYS SINCE PURCHASE...........(7): ",
                         "PLAYER TYPE..............(17):       DATE OF LAST RENT............(12): ",
                         "COMMENTS ABOUT PLAYER....(22):"},
    .secondColumnField = InventoryFields::serialNumber,
    .secondColumnHeading = "  SERIAL NUMBER       ",
    .thirdColumn = {17,
                    {"                 ", "  PLAYER TYPE    ", "  ---------------"},
                    "  \\             \\",
                    {ValueKind::option, InventoryFields::playerType, OptionList::playerTypes}},
    .reportTitle = "PLAYER LISTING",
    .reportName = "Player Listing",
};

inline constexpr std::array<const ListingKind*, 2> listingKinds{&misclistKind, &plyrlistKind};

}  // namespace qdn::listings
