// The printed register: one printer job of invoice blocks, two invoices to a sheet, the
// invoices checked (and damaged ones marked) as they are read.
#pragma once

#include "invregst/register_program.hpp"

namespace qdn::invregst {

// From the printer check to the last form feed. Esc at the check or between lines abandons the
// report (ReportAbandoned); marks already made stay in the file.
void printRegister(ProgramContext& context, RegisterProgram& program);

}  // namespace qdn::invregst
