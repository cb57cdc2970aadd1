// Printing the labels of the sort work file: the readiness screen, the printer set-up, the
// start prompt with its test pattern, and the labels in the chosen format, read back from the
// work file one customer at a time, each customer's address read as the label is made. Esc at
// any prompt or while printing throws ReportAbandoned; a printer that fails throws its
// PlatformError after the job is closed.
#pragma once

#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"
#include "records/customer_pass.hpp"

namespace qdn::cuslabel {

// Prints records 1..selectedCount of the work file, or test patterns, as the user asks.
void printLabels(ProgramContext& context, LabelProgram& program);

}  // namespace qdn::cuslabel
