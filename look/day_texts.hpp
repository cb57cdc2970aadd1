// The business days a check covers, as "MM-DD-YYYY" texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qdn::look {

// The count days up to and including today, the oldest first; none when today is no date.
std::vector<std::string> daysUpTo(std::string_view todayText, int count);

}  // namespace qdn::look
