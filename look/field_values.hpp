// How the checks tell a stored value that reads from one that does not. A decimal text field
// reads by the text-to-number rule whatever it holds; a field "reads as a number" only when all
// of it is one: blanks, an optional minus, digits with at most one decimal point, blanks. A
// blank field is a number (0) and a blank date no date given, which the programs accept.
#pragma once

#include <string_view>

namespace qdn::look {

bool readsAsNumber(std::string_view text);
// MM-DD-YYYY of a real day, or blanks.
bool isDateOrBlank(std::string_view text);
// A birthday or an anniversary: MM-DD-YYYY or MM-DD (then blanks) of a real day, or blanks.
bool isMonthDayOrBlank(std::string_view text);

}  // namespace qdn::look
