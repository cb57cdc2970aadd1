// The lines of the blocks. Amounts are single-precision values, as the writing program keeps
// them; sums are taken in double and then held as one, as invoiceTotal does.
#include "invregst/invoice_blocks.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "invregst/item_description.hpp"

namespace qdn::invregst {

namespace {

const std::string doubleRule(79, '=');
constexpr std::string_view money = "####.##";
constexpr int lineWidth = 80;

Number amount(const InvoiceRecord& invoice, const Field<InvoiceLayout>& field) {
  return static_cast<Number>(invoice.number(field));
}

bool isNotZero(Number value) { return value < -0.001F || value > 0.001F; }

std::string statusLabel(const InvoiceRecord& invoice) {
  std::string code = trimRight(invoice.view(invoice.invoiceStatus));
  if (code == "I") return "(CHECKED IN)";
  if (code == "V") return "(VOIDED)";
  if (code == "S") return "(PARTIALLY IN)";
  return "(CHECKED OUT)";
}

std::string_view methodWord(PaymentMethod method) {
  switch (method) {
    case PaymentMethod::check: return "CHECK";
    case PaymentMethod::bankCard: return "BANK CARD";
    case PaymentMethod::cash: break;
  }
  return "CASH";
}

std::string_view stateWord(char state) {
  switch (state) {
    case 'I': return "IN";
    case 'O': return "OUT";
    case 'o': return "SELL";
    case 'i': return "SOLD";
    default: return "";
  }
}

std::string kindWord(char kind) {
  switch (kind) {
    case 'R': return "RENT";
    case 'S': return "SALE";
    case 'C': return "CRDT";
    default:
      return "  " + numberText(static_cast<Number>(textToNumber(std::string_view(&kind, 1))));
  }
}

std::string halfOfDay(char amPm) {
  if (amPm == 'P') return "PM";
  if (amPm == 'A') return "AM";
  return std::string(1, amPm);
}

std::string itemLine(const RegisterProgram& program, const InvoiceItem& item) {
  ItemDescription described = describeItem(program.items, item);
  std::string_view kind = item.view(item.itemKind), state = item.view(item.itemState);
  return formatMask("##### \\   \\ \\                           \\ \\  \\ ",
                    {static_cast<Number>(item.number(item.itemNumber)), described.shortName,
                     described.description, stateWord(state[0])}) +
         formatMask("\\  \\ \\        \\ \\   \\ \\\\ ####.##",
                    {kindWord(kind[0]), item.view(item.dueDate), item.view(item.dueTime),
                     halfOfDay(item.view(item.dueAmPm)[0]),
                     static_cast<Number>(item.number(item.itemCharge))});
}

// An amount in columns 73 to 79 after a text starting at the given column.
std::string totalLine(int column, std::string_view text, Number value) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text) +
         formatMask(money, value);
}

// A label ending in column 70, or from column 1 when it is longer.
std::string chargeLine(const std::string& label, Number value) {
  std::size_t lead = label.size() < 70 ? 70 - label.size() : 0;
  return std::string(lead, ' ') + label + ": " + formatMask(money, value);
}

std::string taxWord(bool taxable) { return taxable ? " (TAXABLE)" : " (NON-TAXABLE)"; }

std::vector<std::string> totalLines(const ProgramContext& context, const InvoiceRecord& invoice) {
  const Number fee = amount(invoice, invoice.membershipFee);
  const Number sales = amount(invoice, invoice.salesTotal);
  const Number rentals = amount(invoice, invoice.rentalTotal);
  const Number tax = amount(invoice, invoice.salesTax);
  std::vector<std::string> lines;
  lines.push_back(std::string(72, ' ') + "-------");
  lines.push_back(totalLine(55, "     TOTAL SALES: ", static_cast<Number>(double{sales} + fee)));
  lines.push_back(totalLine(55, "   TOTAL RENTALS: ", rentals));
  if (Number late = amount(invoice, invoice.chargeAmount[1]); isNotZero(late))
    lines.push_back(totalLine(60, "  LATE FEES: ", late));
  for (int c = 2; c <= 5; ++c) {
    Number charge = amount(invoice, invoice.chargeAmount[c]);
    if (!isNotZero(charge)) continue;
    std::string label = context.state.companyText[static_cast<std::size_t>(40 + c)];
    lines.push_back(chargeLine(label + taxWord(chargeIsTaxable(invoice, c)), charge));
  }
  for (int i = 1; i <= 2; ++i) {
    Number charge = amount(invoice, invoice.extraChargeAmount[i]);
    if (!isNotZero(charge)) continue;
    std::string label = trimRight(invoice.view(invoice.extraChargeName[i]));
    lines.push_back(chargeLine(label + taxWord(extraChargeIsTaxable(invoice, i)), charge));
  }
  double subTotal = double{fee} + rentals + sales + amount(invoice, invoice.chargesTotal);
  lines.push_back(totalLine(55, "       SUB-TOTAL: ", static_cast<Number>(subTotal)));
  lines.push_back(totalLine(55, "       SALES TAX: ", tax));
  lines.push_back(totalLine(55, "           TOTAL: ", static_cast<Number>(subTotal + tax)));
  return lines;
}

// The store's address file, switched to when the invoice's customer is of another store: each
// store's file is opened at its first customer of the run, and storeNumberText names the
// store switched to, as a reopening would. A customer met before in the run is not read again.
CustomerAddressRecord customerOf(ProgramContext& context, RegisterProgram& program,
                                 const InvoiceRecord& invoice) {
  int store = static_cast<int>(invoice.number(invoice.customerStore));
  if (store < 1 || store > 4) return {};  // a BAD invoice turned to its page: no store to open
  if (program.openStore == 0) {           // a new run: every file afresh
    for (CustomerFiles& files : program.customers) files.close();
    program.recentCustomers.clear();
  }
  CustomerFiles& files = program.customers[static_cast<std::size_t>(store)];
  if (store != program.openStore) {
    if (files.openStore() == store) {
      context.state.storeNumberText = numberText(static_cast<Number>(store));
    } else {
      files.openAddressFile(context.state, store);
    }
    program.openStore = store;
  }
  int number = wholeNumberWithin(invoice.number(invoice.customerNumber), 0, 9999);
  return program.recentCustomers.find(store * 10000 + number,
                                      [&] { return files.readAddress(number); });
}

}  // namespace

std::string titleLine(const RegisterProgram& program, int k, const InvoiceRecord& invoice) {
  return "Inv. No. " + numberText(static_cast<Number>(k)) + " of " +
         numberText(static_cast<Number>(program.invoiceCount)) + "     " +
         program.criteria.reportDate + " (" + program.weekday + ")     " +
         invoice.text(invoice.invoiceTime) + " " + trimRight(invoice.view(invoice.invoiceAmPm)) +
         "    " + statusLabel(invoice);
}

std::vector<std::string> customerLines(ProgramContext& context, RegisterProgram& program,
                                       const InvoiceRecord& invoice) {
  CustomerAddressRecord a = customerOf(context, program, invoice);
  std::string line = "Cust: " + invoice.text(invoice.customerStore) + "-" +
                     numberText(amount(invoice, invoice.customerNumber)) + "  " +
                     trimRight(a.view(a.firstName1)) + " " + trimRight(a.view(a.lastName)) +
                     "  HOME: " + trimRight(a.view(a.homePhone)) +
                     "  WK: " + trimRight(a.view(a.workPhone)) + "  TERMINAL #" +
                     trimRight(invoice.view(invoice.terminalNumber));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < line.size(); at += lineWidth)
    lines.push_back(line.substr(at, lineWidth));
  return lines;
}

std::vector<std::string> cashierLines(const InvoiceRecord& invoice) {
  const double received = double{amount(invoice, invoice.accountPayment)} +
                          amount(invoice, invoice.lateFeePayment) +
                          amount(invoice, invoice.depositReceived);
  const Number cashReceived = static_cast<Number>(received);
  const bool paidInFull =
      std::fabs(double{amount(invoice, invoice.accountPayment)} - invoiceTotal(invoice)) < 0.001;
  std::string_view method = methodWord(paymentMethodOf(invoice));
  std::string line = "Cashier: " + invoice.text(invoice.cashierCode) +
                     "   Salesperson: " + invoice.text(invoice.salespersonCode) + "   ";
  std::vector<std::string> lines;
  if (paidInFull) {
    line += method == "CASH" ? std::string("(CASH SALE)") : "(" + std::string(method) + ")";
  } else if (cashReceived != 0) {
    line += "(ACCOUNT TRANSACTION/" + std::string(method) + ")";
  }
  if (cashReceived == 0 && !paidInFull) line += "(ACCOUNT TRANSACTION)";
  lines.push_back(line);
  if (cashReceived == 0 && paidInFull) lines.emplace_back("(ACCOUNT TRANSACTION)");
  return lines;
}

std::string cashLine(const InvoiceRecord& invoice) {
  return formatMask(
      "CASH RECVD -- ACCT PMTS: ####.##   LATE FEE PMTS: ####.##   DEPOSITS: ####.##",
      {amount(invoice, invoice.accountPayment), amount(invoice, invoice.lateFeePayment),
       amount(invoice, invoice.depositReceived)});
}

void invoiceBlock(ProgramContext& context, RegisterProgram& program, int k,
                  const InvoiceRecord& invoice, const BlockOutput& out) {
  auto gap = [&out] {
    if (out.onPaper) out.line("");
  };
  out.line(doubleRule);
  out.line(titleLine(program, k, invoice));
  out.line(doubleRule);
  out.poll();
  gap();
  for (const std::string& line : customerLines(context, program, invoice)) out.line(line);
  gap();
  for (const std::string& line : cashierLines(invoice)) out.line(line);
  gap();
  out.poll();
  out.line(cashLine(invoice));
  out.poll();
  out.line("");
  out.line("   NO DESCRIPTION                         STAT UNIT  DUE DATE  DUE TIME  CHARGE");
  out.line("----- ----------------------------------- ---- ---- ---------- -------- -------");
  for (int j = 1; j <= usedItemCount(invoice); ++j) {
    out.poll();
    out.line(itemLine(program, invoice.item(j)));
  }
  if (Number fee = amount(invoice, invoice.membershipFee); fee != 0)
    out.line("            MEMBERSHIP FEE     " + std::string(16, ' ') +
             formatMask("                         ####.##", fee));
  for (const std::string& line : totalLines(context, invoice)) out.line(line);
  if (out.onPaper) out.line(std::string(72, ' ') + "=======");
}

void badBlock(const RegisterProgram& program, int k, const BlockOutput& out) {
  out.line(doubleRule);
  out.line("Inv. No. " + numberText(static_cast<Number>(k)) + " of " +
           numberText(static_cast<Number>(program.invoiceCount)) + "     " +
           program.criteria.reportDate + " (" + program.weekday +
           ")                               (BAD)");
  out.line(doubleRule);
  for (int i = 0; i < 4; ++i) out.line("");
  out.line("Occasionally QDN will skip an invoice number and mark it as \"BAD\".  This");
  out.line("invoice is one of these BAD invoices.  The computer will not use this invoice");
  out.line("in any of its reports or calculations.");
  for (int i = 0; i < 4; ++i) out.line("");
}

}  // namespace qdn::invregst
