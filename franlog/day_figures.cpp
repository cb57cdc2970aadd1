// How one invoice adds to the day: BAD and voided invoices are transactions only; items count
// by their catalogue, merchandise always as a sale; the fee counts a member above 0 but adds
// to the takings only from a cent.
#include "franlog/day_figures.hpp"

#include "frame/numbers.hpp"

namespace qdn::franlog {

namespace {

// Narrows each field before it is added, so every addition is done in Number's precision.
Number amount(const auto& record, auto field) { return static_cast<Number>(record.number(field)); }

}  // namespace

void DayAccumulators::addHeader(const InvoiceFileHeader& header) {
  taxTotal_ += amount(header, header.dayOtherTax);
  cashIn_ += amount(header, header.dayOtherPayment);
  cashIn_ += amount(header, header.dayOtherLateFeePayment);
  cashIn_ += amount(header, header.dayOtherDeposit);
}

void DayAccumulators::addItem(const InvoiceItem& item) {
  ItemCatalog catalog = catalogEntryOf(item.number(item.itemNumber)).catalog;
  Number charge = amount(item, item.itemCharge);
  Number cost = amount(item, item.itemCost);
  // Returns before the kind is looked at, so merchandise of kind C still adds its charge and cost.
  if (catalog == ItemCatalog::merchandise) {
    merchSalesAmount_ += charge;
    costOfGoods_ += cost;
    return;
  }
  std::string_view kind = item.view(item.itemKind);
  if (kind == "S") {
    Number& sales = catalog == ItemCatalog::movies    ? movieSalesAmount_
                    : catalog == ItemCatalog::players ? playerSalesAmount_
                                                      : miscSalesAmount_;
    sales += charge;
    costOfGoods_ += cost;
  } else if (kind != "C") {
    // Reached by every kind except S and C, a blank one included. Rentals add nothing to the cost
    // of goods, and miscellaneous ones have no count.
    if (catalog == ItemCatalog::movies) movieRentalCount_ += 1;
    if (catalog == ItemCatalog::players) playerRentalCount_ += 1;
    Number& rentals = catalog == ItemCatalog::movies    ? movieRentalAmount_
                      : catalog == ItemCatalog::players ? playerRentalAmount_
                                                        : miscRentalAmount_;
    rentals += charge;
  }
}

void DayAccumulators::addInvoice(const InvoiceRecord& invoice, bool bad) {
  transactionCount_ += 1;
  // The transaction is counted before this return; items, fee, tax and cash are left out.
  if (bad || trimRight(invoice.view(invoice.invoiceStatus)) == "V") return;
  for (int j = 1; j <= usedItemCount(invoice); ++j) addItem(invoice.item(j));
  Number fee = amount(invoice, invoice.membershipFee);
  if (fee > 0) membersAdded_ += 1;
  // The F suffix matters: one cent in single precision lies slightly below the double 0.01 and
  // would fail against it.
  if (fee >= 0.01F) membershipAmount_ += fee;
  taxTotal_ += amount(invoice, invoice.salesTax);
  cashIn_ += amount(invoice, invoice.accountPayment);
  cashIn_ += amount(invoice, invoice.lateFeePayment);
  cashIn_ += amount(invoice, invoice.depositReceived);
}

void DayAccumulators::addTransactions(double count) {
  if (count > 0) transactionCount_ += static_cast<Number>(count);
}

DayFigures DayAccumulators::figures() const {
  // Single precision addition depends on its order, so regrouping these terms can change the last
  // digits.
  Number rentals = movieRentalAmount_ + playerRentalAmount_ + miscRentalAmount_;
  Number sales = movieSalesAmount_ + playerSalesAmount_ + miscSalesAmount_ + merchSalesAmount_;
  // Starts every line at 0; lines not set below stay so.
  DayFigures lines{};
  lines[1] = movieRentalAmount_;
  lines[2] = playerRentalAmount_ + miscRentalAmount_;
  lines[3] = membershipAmount_;
  lines[4] = movieSalesAmount_ + playerSalesAmount_ + miscSalesAmount_;
  lines[6] = merchSalesAmount_;
  // Cash 50 with rentals 30, sales 10, memberships 5 and tax 3 leaves 2. The result is negative
  // when the charges exceed the cash received.
  lines[7] = cashIn_ - rentals - sales - membershipAmount_ - taxTotal_;
  lines[9] = taxTotal_;
  lines[23] = membersAdded_;
  lines[26] = movieRentalCount_;
  lines[27] = playerRentalCount_;
  lines[31] = transactionCount_;
  lines[36] = costOfGoods_;
  return lines;
}

}  // namespace qdn::franlog
