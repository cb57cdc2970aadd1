// Invoice file: its name, opening, header and invoice records, and the values derived from an
// invoice's fields.
#include "records/invoice_record.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/directory.hpp"

namespace qdn {

namespace {

// Turns the text fields of invoice records into values callers can act on, and reads and writes a
// day's invoice file through a LayoutFile. Counts and catalog record numbers are limited to a
// range before use, so damaged text cannot become an index outside the file or the slots. The
// header occupies record 1, which is why invoice k is reached as record k + 1 and why the upper
// limits here stop short of the largest int.
constexpr int largestRecordNumber = std::numeric_limits<int>::max() - 1;
constexpr int playersBelow = 501, miscItemsBelow = 1001, moviesBelow = 18001;

// Character position (1-based) of taxFlags; "N" marks the amount as not taxable.
bool taxableAt(const InvoiceRecord& invoice, std::size_t position) {
  return invoice.view(invoice.taxFlags)[position - 1] != 'N';
}

}  // namespace

bool hasValidSignature(const InvoiceFileHeader& header) {
  return header.number(header.fileSignature) == invoiceFileSignature;
}

int invoiceCountOf(const InvoiceFileHeader& header) {
  // The limit is one below largestRecordNumber so that adding 1 for the header record still gives
  // a valid record number.
  return wholeNumberWithin(header.number(header.invoiceCount), 0, largestRecordNumber - 1);
}

int usedItemCount(const InvoiceRecord& invoice) {
  return wholeNumberWithin(invoice.number(invoice.itemCount), 0, invoiceSlots);
}

Number invoiceTotal(const InvoiceRecord& invoice) {
  // Account payments, late fee payments and deposits received are separate fields and are not part
  // of this sum.
  double total = invoice.number(invoice.membershipFee) + invoice.number(invoice.rentalTotal) +
                 invoice.number(invoice.salesTotal) + invoice.number(invoice.chargesTotal) +
                 invoice.number(invoice.salesTax);
  return toNumber(total);
}

PaymentMethod paymentMethodOf(const InvoiceRecord& invoice) {
  switch (invoice.view(invoice.paymentInfo).front()) {
    case '2':
      return PaymentMethod::check;
    case '3':
      return PaymentMethod::bankCard;
    default:
      return PaymentMethod::cash;
  }
}

bool chargeIsTaxable(const InvoiceRecord& invoice, int category) {
  // Category 1, the late fee, has no flag and is refused along with numbers outside 1 to 5.
  if (category < 2 || category > 5) throw std::out_of_range("no tax flag for that charge");
  return taxableAt(invoice, static_cast<std::size_t>(category));
}

bool extraChargeIsTaxable(const InvoiceRecord& invoice, int k) {
  if (k < 1 || k > 2) throw std::out_of_range("no tax flag for that free charge");
  // The two extra charges follow category 5 in taxFlags: k = 2 gives position 7, the last
  // character of the field.
  return taxableAt(invoice, static_cast<std::size_t>(5 + k));
}

bool isStillOut(const ItemReturn& itemReturn) {
  return textToNumber(itemReturn.view(itemReturn.returnDate).substr(0, 2)) == 0;
}

CatalogEntry catalogEntryOf(double itemNumber) {
  // Subtracting the base makes each catalog's records start at 1: 500 is player record 500, 501 is
  // miscellaneous record 1, 1001 is movie record 1 and 18001 is merchandise record 1. Zero or a
  // negative number ends as record 0, which names no record.
  auto recordOf = [itemNumber](int base) {
    return wholeNumberWithin(itemNumber - base, 0, largestRecordNumber);
  };
  if (itemNumber < playersBelow) return {ItemCatalog::players, recordOf(0)};
  if (itemNumber < miscItemsBelow) return {ItemCatalog::miscItems, recordOf(500)};
  if (itemNumber < moviesBelow) return {ItemCatalog::movies, recordOf(1000)};
  return {ItemCatalog::merchandise, recordOf(18000)};
}

std::string_view catalogShortName(ItemCatalog catalog) {
  switch (catalog) {
    case ItemCatalog::players:
      return "PLR";
    case ItemCatalog::miscItems:
      return "MISC";
    case ItemCatalog::movies:
      return "MOV";
    case ItemCatalog::merchandise:
      return "MERCH";
  }
  return "";
}

std::string dayFileName(std::string_view directory, std::string_view dateText,
                        std::string_view extension) {
  // A date shorter than two characters is taken whole, since the subtraction would otherwise wrap
  // around and substr would throw.
  std::string_view lastTwo = dateText.substr(dateText.size() < 2 ? 0 : dateText.size() - 2);
  std::string name(directory);
  name.append(dateText.substr(0, 6)).append(lastTwo).append(extension);
  return name;
}

std::string invoiceFileName(const HandOverState& state, std::string_view dateText) {
  return dayFileName(state.dataDirectory, dateText, ".INV");
}

void InvoiceFile::openInvoiceFile(const HandOverState& state, std::string_view dateText) {
  file_.open(state, invoiceFileName(state, dateText));
}

void InvoiceFile::openInvoiceFile(const HandOverState& state, std::string_view directory,
                                  std::string_view dateText) {
  file_.open(state, dayFileName(directory, dateText, ".INV"));
}

void InvoiceFile::openInvoiceFilePlain(const HandOverState& state, std::string_view dateText) {
  file_.openPlain(invoiceFileName(state, dateText));
}

InvoiceFileHeader InvoiceFile::readInvoiceHeader() const {
  // Goes to the underlying file because file_ itself hands out InvoiceRecord; both layouts have
  // the same length.
  return InvoiceFileHeader(file_.file().read(1));
}

void InvoiceFile::writeInvoiceHeader(const InvoiceFileHeader& header) {
  file_.file().write(1, header.bytes());
}

InvoiceRecord InvoiceFile::readInvoice(int k) const {
  // Without this check k = 0 would return the header as if it were an invoice.
  if (k < 1 || k > largestRecordNumber - 1) return InvoiceRecord();
  return file_.read(k + 1);
}

int InvoiceFile::heldInvoiceCount(const InvoiceFileHeader& header) const {
  // The division drops a cut last record, and one more is taken off for the header: 5000 bytes
  // hold 4 whole records, so at most 3 invoices. An empty file gives 0.
  long long whole = platform::fileStamp(file_.file().path()).size / InvoiceLayout::length;
  return static_cast<int>(std::min<long long>(invoiceCountOf(header), std::max(whole - 1, 0LL)));
}

void InvoiceFile::writeInvoice(int k, const InvoiceRecord& invoice) {
  // Throws where readInvoice returns blanks, because writing k = 0 would overwrite the header.
  if (k < 1 || k > largestRecordNumber - 1)
    throw std::out_of_range("there is no invoice " + std::to_string(k));
  file_.write(k + 1, invoice);
}

}  // namespace qdn
