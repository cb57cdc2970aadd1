// An invoice in full, as the register prints it and as the screen view's first page shows it,
// and the block of a BAD invoice. The blocks are lines handed to an output: the printout sends
// them to the printer and looks at the keyboard between them, the screen lays them out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "invregst/register_program.hpp"

namespace qdn::invregst {

struct BlockOutput {
  std::function<void(const std::string&)> line;
  // Between lines on paper (pollPrintKeys); the screen has nothing to do there.
  std::function<void()> poll = [] {};
  // Paper has the empty lines before the customer, cashier and cash lines and the closing
  // "=======" under the total; the screen has not.
  bool onPaper = true;
};

void invoiceBlock(ProgramContext& context, RegisterProgram& program, int k,
                  const InvoiceRecord& invoice, const BlockOutput& out);
void badBlock(const RegisterProgram& program, int k, const BlockOutput& out);

// The parts the screen view's second page shows too.
std::string titleLine(const RegisterProgram& program, int k, const InvoiceRecord& invoice);
// The customer's line, over 80 characters continued on the lines after it.
std::vector<std::string> customerLines(ProgramContext& context, RegisterProgram& program,
                                       const InvoiceRecord& invoice);
// The cashier's line with the payment kind, and "(ACCOUNT TRANSACTION)" on a line of its own
// for a paid invoice on which nothing was received.
std::vector<std::string> cashierLines(const InvoiceRecord& invoice);
std::string cashLine(const InvoiceRecord& invoice);

}  // namespace qdn::invregst
