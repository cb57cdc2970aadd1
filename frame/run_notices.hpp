// The notices of a run that reads the customer files: while it loads, and when it selected
// nobody.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

// "WAIT FOR LOADING" at row 23, column 1 in pair 5; the pass runs on in pair 1.
void showLoadingNotice(ProgramContext& context);
// A pass that selected nobody: a beep, "NO CUSTOMERS FOUND FOR SPECIFIED CRITERIA!" alone at
// the top of the screen in pair 5, for messagePause rounds of the pause loop.
void showNoCustomersFound(ProgramContext& context);

}  // namespace qdn
