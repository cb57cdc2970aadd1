// `look --check [--settings FILE]`: the checks without a terminal, for a nightly job. The
// station's settings are found as every program finds them (--settings, else QDN_SETTINGS, else
// ./qdn.conf); the list goes to standard output, one line each; the exit status is 0 when
// every line is OK or NOTE, 1 for a FAULT, 2 when the checks could not run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frame/hand_over_state.hpp"
#include "look/check_line.hpp"

namespace qdn::look {

inline constexpr const char* checkOption = "--check";

// The store a station's state points to, checked on the day given.
Store storeOf(const HandOverState& state, const std::string& todayText);
// Today from the system clock, "MM-DD-YYYY".
std::string systemToday();

// The command line after the program's name; the exit status.
int runCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace qdn::look
