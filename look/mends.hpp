// The mends of the lines that offer one. Each first looks again at what the check saw and does
// nothing when it has changed since (another station at work); each writes one file, under the
// lock the programs take for it where there is one.
#pragma once

#include <string>

#include "look/check_line.hpp"

namespace qdn::look {

// What the mend of the line will do, for the question before it.
std::string mendPlan(const CheckLine& line);

// Does the mend; gives what was done. Throws std::runtime_error (or PlatformError) saying why
// it was not done; then nothing was written.
std::string applyMend(const Store& store, const Mend& mend);

}  // namespace qdn::look
