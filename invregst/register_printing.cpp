// The invoices on this sheet count to two: after the first come two empty lines, after the
// second a form feed. BAD blocks take their room but are not counted.
#include "invregst/register_printing.hpp"

#include <string>
#include <string_view>

#include "frame/report_frame.hpp"
#include "frame/report_pages.hpp"
#include "frame/report_printer.hpp"
#include "frame/step_location.hpp"
#include "invregst/invoice_blocks.hpp"
#include "invregst/register_steps.hpp"
#include "records/invoice_validity.hpp"

namespace qdn::invregst {

namespace {

// The criteria keep invoice numbers as typed text. The upper limit also keeps the loop in
// printInvoices well inside int, so its counter can step past the last number without overflow.
int wholeCriterion(const Text& text) { return wholeNumberWithin(textToNumber(text), 0, 9999999); }

void printInvoices(ProgramContext& context, RegisterProgram& program) {
  printLine(context, context.state.printerCodes.printerReset);
  openDay(context, program, program.criteria.reportDate);
  // The invoices are read in order, many at a read; a mark re-reads its invoice under its lock.
  program.invoices.file().setReadAhead(128);
  // The blocks make their own sheets: nothing else prints between them.
  GatheredPrinterOutput lines(context, GatheredPrinterOutput::AtFormFeed::gatherOn);
  BlockOutput paper{[&lines](const std::string& line) { lines.line(line); },
                    [&lines] { lines.pollKeys(); }, true};
  const int first = wholeCriterion(program.criteria.firstInvoice);
  const int last = wholeCriterion(program.criteria.lastInvoice);
  int onThisSheet = 0;
  for (int k = first; k <= last; ++k) {
    lines.pollKeys();
    InvoiceRecord invoice = program.invoices.readInvoice(k);
    bool bad = validateInvoice(program.invoices, k, invoice);
    if (isExcluded(program.criteria, invoice)) continue;
    if (bad) {
      badBlock(program, k, paper);
    } else {
      ++onThisSheet;
      invoiceBlock(context, program, k, invoice, paper);
    }
    lines.line("");
    lines.line(std::string(79, '='));
    if (k == last) continue;
    if (onThisSheet == 1) {
      lines.line("");
      lines.line("");
      onThisSheet = 2;
    } else {
      lines.formFeed();
      onThisSheet = 0;
    }
  }
  lines.formFeed();
  lines.flush();
}

}  // namespace

void printRegister(ProgramContext& context, RegisterProgram& program) {
  program.openStore = 0;
  program.items.open(context.state);
  atStep(context, step::printerCheck, [&] { checkPrinter(context); });
  atStep(context, step::printing,
         [&] { runPrintJob(context, [&] { printInvoices(context, program); }); });
}

}  // namespace qdn::invregst
