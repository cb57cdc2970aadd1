// The screen view's second page: for each item when and where it came back, the hours it was
// late and the money taken at its return.
#pragma once

#include <string>
#include <string_view>

#include "invregst/register_program.hpp"

namespace qdn::invregst {

// A time of day "HH:MM" with its half of the day (A morning, anything else afternoon) on the
// 24-hour clock. A time that fails the checks beeps: one of the wrong length or with its colon
// out of place gives 0:00; an hour or minutes out of range are taken as read.
struct ClockTime {
  double hour = 0;
  double minutes = 0;
};
ClockTime clockHours(ProgramContext& context, std::string_view time, char halfOfDay);

// From the item's due moment to its return, 0 to 9999; 0 for merchandise.
double hoursLate(ProgramContext& context, const InvoiceItem& item, const ItemReturn& back);

// The line of item slot j: "(STILL OUT)" or its return.
std::string returnLine(ProgramContext& context, const RegisterProgram& program,
                       const InvoiceRecord& invoice, int j);

}  // namespace qdn::invregst
