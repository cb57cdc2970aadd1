// The two criteria pages on the screen: labels in pair 1, values in pair 2 through their masks
// at the places the fields are entered.
#pragma once

#include "frame/form_pages.hpp"
#include "listings/listing_program.hpp"

namespace qdn::listings {

inline constexpr int firstPage = 1, secondPage = 2;

// The fields of a page in the order the cursor walks them: criteria 1 to 11, or columns 1 to 25.
const std::vector<FormField>& pageFields(int page);

// The labels and values of a page, under its page indicator, in a work area already clear.
void drawCriteriaPage1(ProgramContext& context, const ListingProgram& program);
void drawCriteriaPage2(ProgramContext& context, const ListingProgram& program);

// The value of criterion k or the flag of column k at its place.
void showCriterion(ProgramContext& context, const ListingProgram& program, int k);
void showColumnFlag(ProgramContext& context, const ListingProgram& program, int k);
// The total width of the selected columns on row 21, in pair 5 above the limit.
void showTotalColumnWidth(ProgramContext& context, const ListingProgram& program);

}  // namespace qdn::listings
