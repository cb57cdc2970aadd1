// An invoice plan written into its record, and the day's file around it: header first (the
// signature, the count, the BAD invoices already marked, the day figures taken outside any
// invoice), then the invoices in the order of their times.
#include "tools/demo/demo_invoices.hpp"

#include <algorithm>
#include <optional>

#include "tools/demo/demo_invoice_plan.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

// Minutes since midnight, 600 and 1320; makeInvoiceDay spreads a day's invoices over the 720
// between them.
constexpr int openingMinutes = 10 * 60, closingMinutes = 22 * 60;
// Rentals, sales and the charges 2 to 5 and free charges marked taxable carry this tax.
constexpr long long taxPercent = 6;
// taxFlags: character 1 not interpreted, 2 to 5 the charge categories 2 to 5.
constexpr std::string_view categoryTaxFlags = "YYNNY";

// Adding 50 before the division rounds a half cent up for amounts of zero or more: 75 cents give
// 450 + 50 = 500, so 5 cents of tax.
long long taxOf(long long cents) { return (cents * taxPercent + 50) / 100; }

struct Totals {
  long long rental = 0, sales = 0, charges = 0, taxable = 0, tax = 0, total = 0;
};

// Adds up the plan in whole cents. Deposit, late fee payment and account payment stay out of the
// total, since they are money received and not charges of this invoice.
Totals totalsOf(const InvoicePlan& plan) {
  Totals totals;
  for (const PlannedLine& line : plan.lines) {
    (line.rental ? totals.rental : totals.sales) += line.chargeCents;
    if (line.taxed) totals.taxable += line.chargeCents;
  }
  for (int c = 1; c <= 5; ++c) {
    totals.charges += plan.chargeCents[static_cast<std::size_t>(c)];
    // Category c has its flag at index c - 1. With "YYNNY" categories 2 and 5 are taxed, 3 and 4
    // are not, and category 1 is left out whatever its flag says.
    if (c > 1 && categoryTaxFlags[static_cast<std::size_t>(c - 1)] != 'N')
      totals.taxable += plan.chargeCents[static_cast<std::size_t>(c)];
  }
  for (std::size_t k = 1; k <= 2; ++k) {
    totals.charges += plan.extraCents[k];
    if (plan.extraTaxed[k]) totals.taxable += plan.extraCents[k];
  }
  // Tax is taken once on the sum, not line by line: two taxed lines of 75 cents give 9 cents,
  // where rounding each would give 10.
  totals.tax = taxOf(totals.taxable);
  totals.total = plan.membershipCents + totals.rental + totals.sales + totals.charges + totals.tax;
  return totals;
}

std::string dateOf(const DemoWorld& world, double day) { return world.calendar.text(day); }

// minutes is the time of the invoice, so a rental falls due at the same time of day it went out.
// Due fields are set only for rentals and credits, a cost only for sold items.
InvoiceItem itemOf(const PlannedLine& line, const DemoWorld& world, int minutes) {
  InvoiceItem item;
  item.setText(item.itemNumber, std::to_string(line.itemNumber));
  item.setText(item.itemKind, std::string(1, line.kind));
  item.setText(item.itemCharge, moneyText(line.chargeCents));
  if (line.rental) {
    item.setText(item.dueDate, dateOf(world, line.dueDay));
    item.setText(item.dueTime, clockText(minutes));
    item.setText(item.dueAmPm, std::string(1, halfOfDay(minutes)));
  }
  item.setText(item.itemState, std::string(1, line.state));
  if (!line.rental) item.setText(item.itemCost, moneyText(line.costCents));
  return item;
}

// A rental still out has no return; now and then its date is written as zeros.
ItemReturn returnOf(const PlannedLine& line, const DemoWorld& world, DemoRandom& random) {
  ItemReturn slot;
  // Must come before the dereference of back below.
  if (!line.back) {
    if (random.chance(20)) slot.setText(slot.returnDate, "00-00-0000");
    return slot;
  }
  const PlannedReturn& back = *line.back;
  slot.setText(slot.returnCashier, std::to_string(random.between(1, 4)));
  slot.setText(slot.returnTerminal, std::to_string(random.between(1, 2)));
  slot.setText(slot.returnDate, dateOf(world, back.day));
  slot.setText(slot.returnTime, clockText(back.minutes));
  slot.setText(slot.returnAmPm, std::string(1, halfOfDay(back.minutes)));
  slot.setText(slot.returnTax, moneyText(0));
  slot.setText(slot.returnFees, moneyText(back.feeCents));
  // An unpaid late fee still stands in returnFees, but brings in no cash here.
  slot.setText(slot.returnCashIn, moneyText(back.feePaid ? back.feeCents : 0));
  slot.setText(slot.returnCashOut, moneyText(0));
  slot.setText(slot.returnDeposit, moneyText(0));
  return slot;
}

// Voided wins over the state of the rentals. Otherwise only rental lines count: one back out of
// three gives partiallyIn, and an invoice with no rentals at all has nothing out and so is
// checkedIn.
std::string statusOf(const InvoicePlan& plan) {
  if (plan.voided) return std::string(InvoiceStatusCode::voided);
  int out = 0, back = 0;
  for (const PlannedLine& line : plan.lines) {
    if (!line.rental) continue;
    (line.back ? back : out) += 1;
  }
  if (out == 0) return std::string(InvoiceStatusCode::checkedIn);
  return std::string(back == 0 ? InvoiceStatusCode::checkedOut : InvoiceStatusCode::partiallyIn);
}

// The leading digit is the payment method. Check and card add four digits, padded so that 42
// becomes "0042"; any other method gives a bare "1".
std::string paymentInfoOf(const InvoicePlan& plan, DemoRandom& random) {
  std::string last4 = zeroPadded(random.below(10000), 4);
  if (plan.method == '2') return "2CK#" + last4;
  if (plan.method == '3') return std::string("3") + (random.chance(60) ? "VISA " : "MC ") + last4;
  return "1";
}

// An account payment above zero takes precedence over the payment mode. A part payment is 20 to 80
// percent of the total, cut to whole cents: 33 percent of 1999 is 659.
long long paymentOf(const InvoicePlan& plan, const Totals& totals, DemoRandom& random) {
  if (plan.accountPaymentCents > 0) return plan.accountPaymentCents;
  switch (plan.payment) {
    case Payment::inFull:
      return totals.total;
    case Payment::onAccount:
      return 0;
    case Payment::inPart:
      return totals.total * random.between(20, 80) / 100;
  }
  // Reached only if payment holds none of the three enumerators.
  return totals.total;
}

void setMoney(InvoiceRecord& invoice, InvoiceRecord::Handle field, long long cents) {
  invoice.setText(field, moneyText(cents));
}

void setCharges(InvoiceRecord& invoice, const InvoicePlan& plan) {
  for (int c = 1; c <= 5; ++c)
    setMoney(invoice, invoice.chargeAmount[c], plan.chargeCents[static_cast<std::size_t>(c)]);
  // Grows to seven characters: five for the categories, then one for each free charge in order.
  // With only the first free charge taxed it ends as "YYNNYYN".
  std::string flags(categoryTaxFlags);
  for (int k = 1; k <= 2; ++k) {
    auto i = static_cast<std::size_t>(k);
    invoice.setText(invoice.extraChargeName[k], plan.extraNames[i]);
    setMoney(invoice, invoice.extraChargeAmount[k], plan.extraCents[i]);
    flags += plan.extraTaxed[i] ? 'Y' : 'N';
  }
  invoice.setText(invoice.taxFlags, flags);
}

// The grand total gets no field of its own here; it reaches the record only through paymentOf, as
// the full amount or a part of it.
void setTotals(InvoiceRecord& invoice, const InvoicePlan& plan, const Totals& totals,
               DemoRandom& random) {
  setMoney(invoice, invoice.membershipFee, plan.membershipCents);
  setMoney(invoice, invoice.accountPayment, paymentOf(plan, totals, random));
  setMoney(invoice, invoice.lateFeePayment, plan.lateFeePaymentCents);
  setMoney(invoice, invoice.depositReceived, plan.depositCents);
  setMoney(invoice, invoice.rentalTotal, totals.rental);
  setMoney(invoice, invoice.salesTotal, totals.sales);
  setMoney(invoice, invoice.chargesTotal, totals.charges);
  setMoney(invoice, invoice.salesTax, totals.tax);
}

// The helpers share one random generator, so the order of the calls is part of the result: moving
// or adding a draw changes the values drawn after it, in this and later invoices.
InvoiceRecord recordOf(const InvoicePlan& plan, const DemoWorld& world, DemoRandom& random) {
  InvoiceRecord invoice;
  invoice.setText(invoice.cashierCode, std::to_string(random.between(1, 4)));
  invoice.setText(invoice.salespersonCode, std::to_string(random.between(1, 9)));
  invoice.setText(invoice.customerStore, std::to_string(plan.store));
  invoice.setText(invoice.customerNumber, std::to_string(plan.customer));
  invoice.setText(invoice.invoiceTime, clockText(plan.minutes));
  invoice.setText(invoice.invoiceAmPm, halfOfDay(plan.minutes) == 'A' ? "AM" : "PM");
  invoice.setText(invoice.invoiceStatus, statusOf(plan));
  for (std::size_t j = 0; j < plan.lines.size(); ++j) {
    // Record slots count from 1, plan lines from 0. An item and its return share the same slot
    // number.
    int k = static_cast<int>(j) + 1;
    invoice.setItem(k, itemOf(plan.lines[j], world, plan.minutes));
    if (plan.lines[j].rental) invoice.setItemReturn(k, returnOf(plan.lines[j], world, random));
  }
  setCharges(invoice, plan);
  setTotals(invoice, plan, totalsOf(plan), random);
  invoice.setText(invoice.itemCount, std::to_string(plan.lines.size()));
  invoice.setText(invoice.paymentInfo, paymentInfoOf(plan, random));
  invoice.setText(invoice.terminalNumber, std::to_string(random.between(1, 2)));
  return invoice;
}

// The BAD invoices of a day: one skipped number, already marked and counted, and records
// that the validity test will find damaged.
enum class Damage { storeZero, noCustomer, elevenItems, blankStatus };
// Must equal the number of Damage enumerators, because damageAt casts a slot below it straight to
// Damage.
constexpr int damageKinds = 4;
constexpr int skippedInvoice = 20;       // the one BAD invoice already marked in a file
// With four kinds this gives invoices 22, 24, 26 and 28, past the line-up and within
// minimumInvoices.
constexpr int firstDamagedInvoice = 22;  // then every second one

InvoiceRecord skippedNumber(int minutes) {
  InvoiceRecord invoice;
  invoice.setText(invoice.invoiceTime, clockText(minutes));
  invoice.setText(invoice.invoiceStatus, InvoiceStatusCode::bad);
  return invoice;
}

// Spoils a single field of a finished record and leaves the rest plausible, so each kind fails the
// test in isBadOrDamaged for one reason.
void damage(InvoiceRecord& invoice, Damage kind) {
  switch (kind) {
    case Damage::storeZero:
      invoice.setText(invoice.customerStore, "0");
      break;
    case Damage::noCustomer:
      invoice.setText(invoice.customerNumber, "XXXX");
      break;
    case Damage::elevenItems:
      invoice.setText(invoice.itemCount, "11");
      break;
    case Damage::blankStatus:
      invoice.setText(invoice.invoiceStatus, "");
      break;
  }
}

// Today's file holds every kind of damage; an earlier day one kind, in turn.
std::optional<Damage> damageAt(int k, int offset) {
  // Invoice 26 gives slot 2, elevenItems. Below 22 the slot means nothing, and the next test
  // rejects it: invoice 20 is an even distance away, so only the lower bound keeps it out.
  int slot = (k - firstDamagedInvoice) / 2;
  if (k < firstDamagedInvoice || (k - firstDamagedInvoice) % 2 != 0 || slot >= damageKinds)
    return std::nullopt;
  // offset is zero or negative. Five days ago, 5 % 4 = 1 leaves only slot 1, so invoice 24 has no
  // customer.
  if (offset != 0 && slot != (-offset) % damageKinds) return std::nullopt;
  return static_cast<Damage>(slot);
}

// The order of the Feature enumerators is the order of the line-up: invoice 1 is playerRental, 18
// is voided, and from 19 on the plan gets none.
Feature featureAt(int k) {
  return k < static_cast<int>(Feature::count) ? static_cast<Feature>(k) : Feature::none;
}

InvoiceFileHeader headerOf(int count, int bad, DemoRandom& random) {
  InvoiceFileHeader header;
  header.setText(header.fileSignature, std::to_string(invoiceFileSignature));
  header.setText(header.badInvoiceCount, std::to_string(bad));
  header.setText(header.invoiceCount, std::to_string(count));
  long long payment = random.chance(40) ? random.between(250, 4000) : 0;
  header.setText(header.dayOtherPayment, moneyText(payment));
  header.setText(header.dayOtherLateFeePayment,
                 moneyText(random.chance(30) ? random.between(100, 1200) : 0));
  header.setText(header.dayOtherDeposit, moneyText(random.chance(10) ? 5000 : 0));
  // Tax follows the payment drawn above, so a day without one has zero tax here too.
  header.setText(header.dayOtherTax, moneyText(taxOf(payment)));
  return header;
}

}  // namespace

// Hours 0 and 12 both leave remainder 0 and are written as 12: 725 minutes give "12:05", 780 give
// "01:00".
std::string clockText(int minutes) {
  int hour = minutes / 60 % 12;
  return zeroPadded(hour == 0 ? 12 : hour, 2) + ":" + zeroPadded(minutes % 60, 2);
}

// The remainder by 24 keeps times past midnight right: 1500 minutes is hour 1, so 'A'.
char halfOfDay(int minutes) { return minutes / 60 % 24 < 12 ? 'A' : 'P'; }

InvoiceDay makeInvoiceDay(const DemoWorld& world, int offset, int count, DemoRandom random) {
  count = std::max(count, minimumInvoices);
  double day = world.calendar.todayNumber() + offset;
  InvoiceDay result{world.calendar.text(day), {}, {}};
  const int open = closingMinutes - openingMinutes, gap = std::max(1, open / count);
  for (int k = 1; k <= count; ++k) {
    // Each invoice has its own stretch of the day, and the draw stays below the stretch's length,
    // which keeps the times in order. With 32 invoices gap is 22, so invoice 2 falls from minute
    // 622 to 643. Above 720 invoices gap is 1 and some share a minute.
    int minutes = openingMinutes + (k - 1) * open / count + random.below(gap);
    InvoicePlan plan = planInvoice(world, day, minutes, featureAt(k), random);
    InvoiceRecord invoice = recordOf(plan, world, random);
    if (auto kind = damageAt(k, offset)) damage(invoice, *kind);
    // The skipped number is planned and drawn like the others and only then replaced, so it takes
    // its place in the list and its share of the draws.
    result.invoices.push_back(k == skippedInvoice ? skippedNumber(minutes) : invoice);
  }
  // Drawn last although it is written first. The bad count covers the skipped number alone; the
  // damaged records are not yet counted.
  result.header = headerOf(count, /*bad=*/1, random);
  return result;
}

void writeInvoiceDay(const std::string& directory, const InvoiceDay& day) {
  std::string bytes = day.header.bytes();
  // One record more than the invoices, for the header. It goes first, so invoice k is record k + 1
  // of the file.
  bytes.reserve((day.invoices.size() + 1) * InvoiceRecord::length);
  for (const InvoiceRecord& invoice : day.invoices) bytes += invoice.bytes();
  writeRecordFile(directory + dayFileName(day.date, ".INV"), InvoiceRecord::length, bytes);
}

}  // namespace qdn::demo
