// The three reports of a run that come from its totals: the customer profile, the city profile
// and the membership dates chart. Each prints through the page header of the report frame and
// ends with its closing block.
#pragma once

#include "cusstats/stats_program.hpp"

namespace qdn::cusstats {

void printCustomerProfile(ProgramContext& context, const StatsProgram& program);
void printCityProfile(ProgramContext& context, const StatsProgram& program);
void printDatesChart(ProgramContext& context, const StatsProgram& program);

// The bar of one chart line: the letter count / scale times (rounded), then "  (count)" when
// count / scale is 1 or more.
std::string chartBar(char letter, float count, int scale);
// INT(largest / 60) + 1: customers per letter, so that no bar is longer than 60.
int chartScale(float largest);

}  // namespace qdn::cusstats
