// The report the form's Esc produces: asks monitor or printer, then prints the register or
// shows it on the screen. Esc at the question abandons the report (ReportAbandoned).
#pragma once

#include "invregst/register_program.hpp"

namespace qdn::invregst {

void produceRegister(ProgramContext& context, RegisterProgram& program);

}  // namespace qdn::invregst
