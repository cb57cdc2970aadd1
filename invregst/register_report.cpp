// The report of the form's Esc: the destination decides between paper and the screen.
#include "invregst/register_report.hpp"

#include "frame/report_frame.hpp"
#include "frame/step_location.hpp"
#include "invregst/invoice_view.hpp"
#include "invregst/register_printing.hpp"
#include "invregst/register_steps.hpp"

namespace qdn::invregst {

void produceRegister(ProgramContext& context, RegisterProgram& program) {
  context.report.reportName = "Invoice Register for " + program.criteria.reportDate;
  chooseDestination(context);
  if (context.report.reportDestination == "P") {
    printRegister(context, program);
  } else {
    atStep(context, step::screenView, [&] { viewInvoices(context, program); });
  }
}

}  // namespace qdn::invregst
