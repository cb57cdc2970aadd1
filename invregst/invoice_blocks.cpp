// The lines of the blocks. Amounts are single-precision values, as the writing program keeps
// them; sums are taken in double and then held as one, as invoiceTotal does.
#include "invregst/invoice_blocks.hpp"

#include <array>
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

// Anything within a tenth of a cent of zero counts as zero, so a leftover of single-precision
// arithmetic such as 0.0004 does not print a charge line of its own.
bool isNotZero(Number value) { return value < -0.001F || value > 0.001F; }

// A code other than I, V or S, a blank one included, reads as checked out.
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

// Upper and lower case are different states, so the letter must not be folded: 'O' is OUT but 'o'
// is SELL.
std::string_view stateWord(char state) {
  switch (state) {
    case 'I': return "IN";
    case 'O': return "OUT";
    case 'o': return "SELL";
    case 'i': return "SOLD";
    default: return "";
  }
}

// A kind that is none of the three letters is shown as a number after two blanks, so '3' prints as
// the number 3.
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

// The item line's two masks, read once.
const EditMask& itemMask() {
  // A pair of backslashes marks a text field, as wide as the pair and the blanks between. This
  // mask fills 47 columns and dueMask 32, together the 79 of the dashed rule in invoiceBlock; a
  // width changed in one place must be changed in the others.
  static const EditMask mask("##### \\   \\ \\                           \\ \\  \\ ");
  return mask;
}
const EditMask& dueMask() {
  static const EditMask mask("\\  \\ \\        \\ \\   \\ \\\\ ####.##");
  return mask;
}
const EditMask& moneyMask() {
  static const EditMask mask(money);
  return mask;
}

void appendItemLine(std::string& line, const RegisterProgram& program, const InvoiceItem& item) {
  // described has to stay alive until the mask is filled, because itemValues holds only views of
  // its two texts.
  ItemDescription described = describeItem(program.items, item);
  std::string_view kind = item.view(item.itemKind), state = item.view(item.itemState);
  const std::array<MaskValue, 4> itemValues{
      static_cast<Number>(item.number(item.itemNumber)), std::string_view(described.shortName),
      std::string_view(described.description), stateWord(state[0])};
  itemMask().appendTo(line, itemValues);
  // Both texts are kept in named strings since dueValues stores views of them; views of
  // temporaries would dangle by the time appendTo reads them.
  const std::string kindText = kindWord(kind[0]), half = halfOfDay(item.view(item.dueAmPm)[0]);
  const std::array<MaskValue, 5> dueValues{std::string_view(kindText), item.view(item.dueDate),
                                           item.view(item.dueTime), std::string_view(half),
                                           static_cast<Number>(item.number(item.itemCharge))};
  dueMask().appendTo(line, dueValues);
}

// An amount in columns 73 to 79 after a text starting at the given column.
void appendTotalLine(std::string& line, int column, std::string_view text, Number value) {
  // The column and the length of the text must agree for the amount to start in column 73: from
  // column 55, 54 blanks and 18 characters make 72; from column 60, 59 blanks and 13 characters
  // do.
  line.append(static_cast<std::size_t>(column - 1), ' ').append(text);
  moneyMask().appendTo(line, value);
}

// A label ending in column 70, or from column 1 when it is longer.
void appendChargeLine(std::string& line, std::string_view label, std::string_view tax,
                      Number value) {
  std::size_t length = label.size() + tax.size();
  // The lengths are unsigned, so the subtraction must not run when the label is longer than 70: it
  // would wrap to a huge count. A label and tax word of 18 characters get 52 blanks, and ": " then
  // brings the amount to column 73. A longer label pushes the amount to the right.
  line.append(length < 70 ? 70 - length : 0, ' ').append(label).append(tax).append(": ");
  moneyMask().appendTo(line, value);
}

std::string_view taxWord(bool taxable) { return taxable ? " (TAXABLE)" : " (NON-TAXABLE)"; }

// The lines from the rule over the totals to the total, each built in line and then sent.
void totalLines(const ProgramContext& context, const InvoiceRecord& invoice, std::string& line,
                const BlockOutput& out) {
  // Each build only appends to the shared line, which is cleared first; the buffer is reused from
  // one line to the next.
  auto send = [&](auto build) {
    line.clear();
    build();
    out.line(line);
  };
  const Number fee = amount(invoice, invoice.membershipFee);
  const Number sales = amount(invoice, invoice.salesTotal);
  const Number rentals = amount(invoice, invoice.rentalTotal);
  const Number tax = amount(invoice, invoice.salesTax);
  send([&] { line.append(72, ' ').append("-------"); });
  // The membership fee is counted in the sales shown here, so the sub-total below adds the fee and
  // the sales separately and not this figure.
  send([&] {
    appendTotalLine(line, 55, "     TOTAL SALES: ", static_cast<Number>(double{sales} + fee));
  });
  send([&] { appendTotalLine(line, 55, "   TOTAL RENTALS: ", rentals); });
  // chargeAmount[1] is the late fee and has a fixed label without a tax word. The loop after it
  // starts at 2 and takes its labels from companyText[42] to companyText[45].
  if (Number late = amount(invoice, invoice.chargeAmount[1]); isNotZero(late))
    send([&] { appendTotalLine(line, 60, "  LATE FEES: ", late); });
  for (int c = 2; c <= 5; ++c) {
    Number charge = amount(invoice, invoice.chargeAmount[c]);
    if (!isNotZero(charge)) continue;
    const std::string& label = context.state.companyText[static_cast<std::size_t>(40 + c)];
    send([&] { appendChargeLine(line, label, taxWord(chargeIsTaxable(invoice, c)), charge); });
  }
  for (int i = 1; i <= 2; ++i) {
    Number charge = amount(invoice, invoice.extraChargeAmount[i]);
    if (!isNotZero(charge)) continue;
    std::string label = trimRight(invoice.view(invoice.extraChargeName[i]));
    send([&] { appendChargeLine(line, label, taxWord(extraChargeIsTaxable(invoice, i)), charge); });
  }
  // The charges enter through the record's chargesTotal, not by adding up the lines printed above.
  // Starting with double{fee} makes the whole sum double, and the total adds the tax to that
  // unrounded value; only the printed figures are narrowed.
  double subTotal = double{fee} + rentals + sales + amount(invoice, invoice.chargesTotal);
  send([&] { appendTotalLine(line, 55, "       SUB-TOTAL: ", static_cast<Number>(subTotal)); });
  send([&] { appendTotalLine(line, 55, "       SALES TAX: ", tax); });
  send([&] {
    appendTotalLine(line, 55, "           TOTAL: ", static_cast<Number>(subTotal + tax));
  });
}

// The store's address file, switched to when the invoice's customer is of another store: each
// store's file is opened at its first customer of the run, and storeNumberText names the
// store switched to, as a reopening would. A customer met before in the run is not read again.
const CustomerAddressRecord& customerOf(ProgramContext& context, RegisterProgram& program,
                                        const InvoiceRecord& invoice) {
  // The function returns a reference, so the blank record must be static to outlive the call.
  static const CustomerAddressRecord noCustomer;
  int store = static_cast<int>(invoice.number(invoice.customerStore));
  if (store < 1 || store > 4) return noCustomer;  // a BAD invoice turned to its page: no store
  // openStore 0 marks the start of a run. Files and remembered customers are dropped together, so
  // that no address from an earlier run is shown.
  if (program.openStore == 0) {                   // a new run: every file afresh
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
  // With the number held to 0 to 9999 the keys of two stores cannot meet: customer 37 of store 2
  // is 20037, of store 3 it is 30037.
  return program.recentCustomers.find(store * 10000 + number,
                                      [&] { return files.readAddress(number); });
}

}  // namespace

std::string titleLine(const RegisterProgram& program, int k, const InvoiceRecord& invoice) {
  std::string line;
  line.reserve(lineWidth);
  line.append("Inv. No. ")
      .append(numberText(static_cast<Number>(k)))
      .append(" of ")
      .append(numberText(static_cast<Number>(program.invoiceCount)))
      .append("     ")
      .append(program.criteria.reportDate)
      .append(" (")
      .append(program.weekday)
      .append(")     ")
      .append(invoice.view(invoice.invoiceTime))
      .append(" ")
      .append(trimmedRight(invoice.view(invoice.invoiceAmPm)))
      .append("    ")
      .append(statusLabel(invoice));
  return line;
}

std::vector<std::string> customerLines(ProgramContext& context, RegisterProgram& program,
                                       const InvoiceRecord& invoice) {
  const CustomerAddressRecord& a = customerOf(context, program, invoice);
  std::string line;
  line.reserve(2 * lineWidth);
  line.append("Cust: ")
      .append(invoice.view(invoice.customerStore))
      .append("-")
      .append(numberText(amount(invoice, invoice.customerNumber)))
      .append("  ")
      .append(trimmedRight(a.view(a.firstName1)))
      .append(" ")
      .append(trimmedRight(a.view(a.lastName)))
      .append("  HOME: ")
      .append(trimmedRight(a.view(a.homePhone)))
      .append("  WK: ")
      .append(trimmedRight(a.view(a.workPhone)))
      .append("  TERMINAL #")
      .append(trimmedRight(invoice.view(invoice.terminalNumber)));
  std::vector<std::string> lines;
  // The line is cut every 80 characters, even within a word: 170 characters give pieces of 80, 80
  // and 10.
  for (std::size_t at = 0; at < line.size(); at += lineWidth)
    lines.push_back(line.substr(at, lineWidth));
  return lines;
}

std::vector<std::string> cashierLines(const InvoiceRecord& invoice) {
  const double received = double{amount(invoice, invoice.accountPayment)} +
                          amount(invoice, invoice.lateFeePayment) +
                          amount(invoice, invoice.depositReceived);
  const Number cashReceived = static_cast<Number>(received);
  // Only the account payment is compared with the total; late fees and deposits count as received
  // but not towards paid in full. The tolerance absorbs single-precision rounding.
  const bool paidInFull =
      std::fabs(double{amount(invoice, invoice.accountPayment)} - invoiceTotal(invoice)) < 0.001;
  std::string_view method = methodWord(paymentMethodOf(invoice));
  std::string line = "Cashier: " + invoice.text(invoice.cashierCode) +
                     "   Salesperson: " + invoice.text(invoice.salespersonCode) + "   ";
  std::vector<std::string> lines;
  // For a total of 12.50: 12.50 in cash gives "(CASH SALE)"; 5.00 by check gives "(ACCOUNT
  // TRANSACTION/CHECK)"; nothing received gives "(ACCOUNT TRANSACTION)" on the same line. A total
  // of 0 with nothing received counts as paid in full, so it gets the payment word here and the
  // account words on a second line.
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
  // gap is for the empty lines that only paper has; the one before the item headings is sent with
  // out.line, since the screen shows it too.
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
  std::string line;  // each line of the items and totals is built here in turn
  line.reserve(lineWidth * 2);
  // Items are numbered from 1, and an invoice without items goes straight on to the fee and the
  // totals.
  for (int j = 1; j <= usedItemCount(invoice); ++j) {
    out.poll();
    line.clear();
    appendItemLine(line, program, invoice.item(j));
    out.line(line);
  }
  // The fee is printed like an item: 12 blanks put its name under the descriptions, and 31 + 16 +
  // 25 columns bring the amount to column 73, under CHARGE.
  if (Number fee = amount(invoice, invoice.membershipFee); fee != 0)
    out.line("            MEMBERSHIP FEE     " + std::string(16, ' ') +
             formatMask("                         ####.##", fee));
  totalLines(context, invoice, line, out);
  if (out.onPaper) out.line(std::string(72, ' ') + "=======");
}

// Takes no invoice record: the title is built from k and the day alone, with "(BAD)" where
// titleLine has the status.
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
