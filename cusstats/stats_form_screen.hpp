// The two pages of the statistics form on the screen: prompts in pair 1, values in pair 2, each
// value through its mask so that a shorter one wipes out a longer one; the bounds of the
// customer range and of the list sizes written into their prompts; the box of the statistics
// beside field 4.
#pragma once

#include "cusstats/stats_program.hpp"
#include "frame/form_pages.hpp"

namespace qdn::cusstats {

inline constexpr int firstPage = 1, secondPage = 2;
inline constexpr std::string_view formTitle = "PRINT CUSTOMER STATISTICS ROUTINE";

// The fields of page 1 or 2 in the order the cursor walks them, named by entry.
const std::vector<FormField>& statisticsPageFields(int page);
const FormField& statisticsFieldOf(int page, int entry);

// Draws the page: the whole frame, or with the frame up only rows 2 to 21 cleared.
void drawStatisticsPage(ProgramContext& context, StatsProgram& program, int page, bool frameShown);
// Redraws entry k of page 1 or of page 2 at its place.
void displayStatisticsCriterion(ProgramContext& context, const StatsProgram& program, int k);
void displayReportOption(ProgramContext& context, const StatsProgram& program, int k);
// Rows 6 and 7 with the bounds of the store entry's customer range (1-0 for all stores).
void showCustomerRangePrompts(ProgramContext& context, const StatsProgram& program);

// m of page 2: the size of the customer range, as text.
Text rangeSizeText(const StatsProgram& program);

void showSortOptionsBox(ProgramContext& context);
void removeSortOptionsBox(ProgramContext& context, const StatsProgram& program);

}  // namespace qdn::cusstats
