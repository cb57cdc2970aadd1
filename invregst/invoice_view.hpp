// The register on the screen: one invoice at a time, page 1 as printed, page 2 with the
// returns; the user types the number of the next invoice, F3 or F4 switches the page.
#pragma once

#include <string>
#include <vector>

#include "invregst/register_program.hpp"

namespace qdn::invregst {

// From the first invoice to the day's count; back to the form on Esc or F1 at the prompt, or
// once past the count. F10 leaves to the menu.
void viewInvoices(ProgramContext& context, RegisterProgram& program);

// The lines of a page laid out on a screen of 80 columns that scrolls: the last 23 rows.
std::vector<std::string> screenRows(const std::vector<std::string>& lines);

}  // namespace qdn::invregst
