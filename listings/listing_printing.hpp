// The printing pass of a listing: one printer job over the chosen range of records, a line per
// listed unit, with the page header and three heading lines on every page when asked.
#pragma once

#include <string>
#include <vector>

#include "listings/listing_program.hpp"

namespace qdn::listings {

// The printer check, then the listing. Esc at the check or while printing throws
// ReportAbandoned (a form feed first while printing, none during a hold); the printer's
// failures propagate to the error screen.
void printListing(ProgramContext& context, ListingProgram& program);

// The three heading lines: "ITEM", "  NO" and "----", each followed by that line of every
// selected column.
std::vector<std::string> headingLines(const ListingProgram& program);
// Whether the unit is listed: no empty cell, and its status let through by criteria 3 to 7.
bool isListed(const ListingProgram& program, const InventoryRecord& unit);

}  // namespace qdn::listings
