// The proposed figures follow the franchise log's reading of an invoice file: invoices that
// fail the validity test or are BAD or voided count as transactions and nothing else; items
// are summed by catalogue and kind; "other takings" is the cash the itemised takings leave
// unexplained.
#include "tools/demo/demo_logs.hpp"

#include "frame/numbers.hpp"
#include "tools/demo/demo_configuration.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

using Figures = std::array<Number, logLines + 1>;

// Any one failure is enough. The limits themselves pass: stores 1 and 4, customer 9999, and 0 or
// 10 items; 11 items fail.
bool isBadOrDamaged(const InvoiceRecord& invoice) {
  std::string_view status = invoice.view(invoice.invoiceStatus);
  if (status == InvoiceStatusCode::bad) return true;
  if (invoice.view(invoice.customerNumber) == "XXXX") return true;
  double store = invoice.number(invoice.customerStore);
  double customer = invoice.number(invoice.customerNumber);
  double items = invoice.number(invoice.itemCount);
  return store < 1 || store > 4 || customer < 1 || customer > 9999 || items < 0 || items > 10 ||
         trimRight(status).empty();
}

Number money(const InvoiceRecord& invoice, InvoiceRecord::Handle field) {
  return static_cast<Number>(invoice.number(field));
}

// Running sums of one day, filled by addInvoice and addItem. The arrays are indexed by the
// ItemCatalog value, so it must stay within 0 to 3.
struct Accumulators {
  Number movieRentals = 0, playerRentals = 0;
  std::array<Number, 4> rentalAmount{}, salesAmount{};  // by ItemCatalog
  Number members = 0, membership = 0, tax = 0, cashIn = 0, costOfGoods = 0, transactions = 0;
};

void addItem(Accumulators& sums, const InvoiceItem& item) {
  CatalogEntry entry = catalogEntryOf(item.number(item.itemNumber));
  auto catalog = static_cast<std::size_t>(entry.catalog);
  auto charge = static_cast<Number>(item.number(item.itemCharge));
  auto cost = static_cast<Number>(item.number(item.itemCost));
  std::string_view kind = item.view(item.itemKind);
  // Merchandise is a sale whatever its kind, since its kind may be a quantity digit. For the other
  // catalogues "S" marks a sale.
  if (entry.catalog == ItemCatalog::merchandise || kind == "S") {
    sums.salesAmount[catalog] += charge;
    sums.costOfGoods += cost;
  } else if (kind != "C") {
    // Credits, kind "C", add nothing at all. What remains is a rental; misc. items add to the
    // amount but have no count of their own.
    if (entry.catalog == ItemCatalog::movies) sums.movieRentals += 1;
    if (entry.catalog == ItemCatalog::players) sums.playerRentals += 1;
    sums.rentalAmount[catalog] += charge;
  }
}

void addInvoice(Accumulators& sums, const InvoiceRecord& invoice) {
  sums.transactions += 1;
  if (isBadOrDamaged(invoice) || trimRight(invoice.view(invoice.invoiceStatus)) == "V") return;
  for (int j = 1; j <= usedItemCount(invoice); ++j) addItem(sums, invoice.item(j));
  Number fee = money(invoice, invoice.membershipFee);
  if (fee > 0) sums.members += 1;
  if (fee >= 0.01F) sums.membership += fee;
  sums.tax += money(invoice, invoice.salesTax);
  for (auto field : {invoice.accountPayment, invoice.lateFeePayment, invoice.depositReceived})
    sums.cashIn += money(invoice, field);
}

Number sum(const std::array<Number, 4>& amounts, std::initializer_list<ItemCatalog> catalogs) {
  Number total = 0;
  for (ItemCatalog catalog : catalogs) total += amounts[static_cast<std::size_t>(catalog)];
  return total;
}

}  // namespace

Figures proposedFigures(const InvoiceDay& day) {
  Accumulators sums;
  const InvoiceFileHeader& header = day.header;
  sums.tax += static_cast<Number>(header.number(header.dayOtherTax));
  for (auto field : {header.dayOtherPayment, header.dayOtherLateFeePayment, header.dayOtherDeposit})
    sums.cashIn += static_cast<Number>(header.number(field));
  for (const InvoiceRecord& invoice : day.invoices) addInvoice(sums, invoice);
  using C = ItemCatalog;
  Number rentals = sum(sums.rentalAmount, {C::movies, C::players, C::miscItems});
  Number sales = sum(sums.salesAmount, {C::movies, C::players, C::miscItems, C::merchandise});
  Figures figures{};
  figures[1] = sums.rentalAmount[static_cast<std::size_t>(C::movies)];
  figures[2] = sum(sums.rentalAmount, {C::players, C::miscItems});
  figures[3] = sums.membership;
  figures[4] = sum(sums.salesAmount, {C::movies, C::players, C::miscItems});
  figures[6] = sums.salesAmount[static_cast<std::size_t>(C::merchandise)];
  figures[7] = sums.cashIn - rentals - sales - sums.membership - sums.tax;
  // Cash of 50.00 with rentals 20.00, sales 10.00, membership 5.00 and tax 2.00 leaves 13.00.
  // Charge categories, late fees and deposits are not itemised above, so their cash ends up here.
  // Sales on account bring no cash and can make the figure negative.
  figures[9] = sums.tax;
  figures[23] = sums.members;
  figures[26] = sums.movieRentals;
  figures[27] = sums.playerRentals;
  figures[31] = sums.transactions;
  figures[36] = sums.costOfGoods;
  return figures;
}

namespace {

// The bounds are in cents, the result in dollars: a draw of 199 gives 1.99.
Number cents(DemoRandom& random, int low, int high) {
  return static_cast<Number>(random.between(low, high)) / 100.0F;
}

// What the manager typed: the cash count, pay-outs now and then, the day's counts.
void enterFigures(Figures& lines, DemoRandom& random) {
  // The amount is drawn only when the chance hits, so a miss leaves zero and uses no draw for an
  // amount.
  auto sometimes = [&](int percent, int low, int high) {
    return random.chance(percent) ? cents(random, low, high) : 0.0F;
  };
  lines[11] = static_cast<Number>(textToNumber(demoOpeningCash));
  lines[13] = sometimes(30, 199, 1999);
  lines[14] = sometimes(10, 1500, 4500);
  lines[15] = sometimes(10, 450, 1250);
  lines[16] = sometimes(20, 100, 900);
  lines[17] = sometimes(15, 599, 2495);
  // The drawer is left with the same cash it opened with, which cancels out when the deposit is
  // computed.
  lines[20] = lines[11];
  // Each entry is a log line with its lowest and highest count.
  const int counts[][3] = {{24, 0, 12}, {25, 0, 1}, {28, 0, 3}, {29, 0, 4},
                           {30, 0, 8},  {32, 0, 2}, {33, 0, 1}, {35, 0, 15}};
  for (const auto& count : counts)
    lines[static_cast<std::size_t>(count[0])] =
        static_cast<Number>(random.between(count[1], count[2]));
}

Number sumOf(const Figures& lines, int first, int last) {
  Number total = 0;
  for (int i = first; i <= last; ++i) total += lines[static_cast<std::size_t>(i)];
  return total;
}

// Lines 10, 12, 18, 21 and 22 from the others; the deposit leaves the drawer a little over
// or short, as counted cash does.
void computeTotals(Figures& lines, DemoRandom& random) {
  lines[10] = sumOf(lines, 1, 9);
  lines[12] = lines[10] + lines[11];
  lines[18] = sumOf(lines, 13, 17);
  Number overShort = random.chance(60) ? 0.0F : cents(random, -300, 150);
  lines[19] = roundCents(lines[12] - lines[18] - lines[20] + overShort);
  lines[21] = lines[18] + lines[19] + lines[20];
  lines[22] = roundCents(lines[21] - lines[12]);
}

}  // namespace

// The entered figures must be in place before computeTotals, which sums them. The generator is a
// copy, so the caller's is not advanced by the draws made here.
void writeLog(const std::string& directory, const InvoiceDay& day, DemoRandom random) {
  Figures lines = proposedFigures(day);
  enterFigures(lines, random);
  // Rounding comes before the totals, so that they are added from the same cents the log shows.
  for (Number& value : lines) value = roundCents(value);
  computeTotals(lines, random);
  std::vector<std::string> texts;
  // Entry 0 is only there to make index and log line agree, and is not written. Lines that nothing
  // has set go out as zero.
  for (int i = 1; i <= logLines; ++i)
    texts.push_back(numberText(roundCents(lines[static_cast<std::size_t>(i)])));
  writeLineFile(directory + dayFileName(day.date, ".LOG"), texts);
}

}  // namespace qdn::demo
