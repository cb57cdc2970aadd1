// The day's file, the item files and the include rule.
#include "invregst/register_program.hpp"

#include <algorithm>

#include "frame/dates.hpp"

namespace qdn::invregst {

void ItemFiles::open(const HandOverState& state) {
  movies.open(state);
  players.openInventoryFile(state, InventoryKind::players);
  miscItems.openInventoryFile(state, InventoryKind::miscItems);
  merchandise.openMerchandiseFile(state);
  // Entries are found by key alone, so one kept from an earlier run would still answer after its
  // record had changed.
  descriptions.clear();
  titles.clear();
}

// The status's place in includableStatus picks the answer: "V " is fourth, so include[3] decides.
// Only "N" leaves an invoice out.
bool isExcluded(const RegisterCriteria& criteria, const InvoiceRecord& invoice) {
  std::string_view status = invoice.view(invoice.invoiceStatus);
  auto code = std::find(includableStatus.begin(), includableStatus.end(), status);
  if (code == includableStatus.end()) return false;
  return criteria.include[static_cast<std::size_t>(code - includableStatus.begin())] == "N";
}

void openDay(ProgramContext& context, RegisterProgram& program, const Text& date) {
  program.invoices.openInvoiceFile(context.state, date);
  // The header comes from the file just opened, so this must follow openInvoiceFile.
  program.invoiceCount = program.invoices.heldInvoiceCount(program.invoices.readInvoiceHeader());
  weekdayName(context.state, context.date, date);
  // weekdayName leaves its result in context.date; the program keeps its own.
  program.weekday = context.date.weekdayText;
}

}  // namespace qdn::invregst
