// The invoice file of one business day, MM-DD-YY.INV: 1112-byte records, record 1 the file's
// header, invoice k in record k + 1. Other programs of the suite write the invoices; the
// register and the franchise log read them and may mark one BAD, rewriting it whole, so every
// field they do not interpret is kept byte for byte. An invoice carries ten item slots
// (InvoiceItem) and ten return slots (ItemReturn), return slot k belonging to item slot k.
#pragma once

#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"
#include "records/layout_file.hpp"
#include "records/record_layout.hpp"

namespace qdn {

struct InvoiceItemLayout {
  using L = InvoiceItemLayout;
  static constexpr int length = 39;
  static constexpr Field<L> itemNumber{"itemNumber", 0, 5, FieldKind::count};
  // R rental, S sale, C credit; for merchandise a digit, the quantity sold.
  static constexpr Field<L> itemKind{"itemKind", 5, 1};
  static constexpr Field<L> itemCharge{"itemCharge", 8, 7, FieldKind::money};
  static constexpr Field<L> dueDate{"dueDate", 15, 10, FieldKind::date};
  static constexpr Field<L> dueTime{"dueTime", 25, 5};
  static constexpr Field<L> dueAmPm{"dueAmPm", 30, 1};
  // I in, O out, o being sold, i sold.
  static constexpr Field<L> itemState{"itemState", 31, 1};
  static constexpr Field<L> itemCost{"itemCost", 32, 7, FieldKind::money};

  static constexpr auto table = tableOf(itemNumber, itemKind, keptField(6, 2), itemCharge, dueDate,
                                        dueTime, dueAmPm, itemState, itemCost);
};

struct ItemReturnLayout {
  using L = ItemReturnLayout;
  static constexpr int length = 52;
  static constexpr Field<L> returnCashier{"returnCashier", 0, 2, FieldKind::count};
  static constexpr Field<L> returnTerminal{"returnTerminal", 2, 1, FieldKind::count};
  static constexpr Field<L> returnDate{"returnDate", 3, 10, FieldKind::date};
  static constexpr Field<L> returnTime{"returnTime", 13, 5};
  static constexpr Field<L> returnAmPm{"returnAmPm", 18, 1};
  static constexpr Field<L> returnTax{"returnTax", 19, 5, FieldKind::money};
  static constexpr Field<L> returnFees{"returnFees", 24, 7, FieldKind::money};
  static constexpr Field<L> returnCashIn{"returnCashIn", 31, 7, FieldKind::money};
  static constexpr Field<L> returnCashOut{"returnCashOut", 38, 7, FieldKind::money};
  static constexpr Field<L> returnDeposit{"returnDeposit", 45, 7, FieldKind::money};

  static constexpr auto table =
      tableOf(returnCashier, returnTerminal, returnDate, returnTime, returnAmPm, returnTax,
              returnFees, returnCashIn, returnCashOut, returnDeposit);
};

using InvoiceItem = Record<InvoiceItemLayout>;
using ItemReturn = Record<ItemReturnLayout>;
static_assert(isTiledLayout<InvoiceItemLayout>() && isTiledLayout<ItemReturnLayout>());

inline constexpr int invoiceSlots = 10;

struct InvoiceLayout {
  using L = InvoiceLayout;
  static constexpr int length = 1112;
  static constexpr Field<L> cashierCode{"cashierCode", 0, 3};
  static constexpr Field<L> salespersonCode{"salespersonCode", 3, 3};
  static constexpr Field<L> customerStore{"customerStore", 6, 1, FieldKind::count};
  static constexpr Field<L> customerNumber{"customerNumber", 7, 4,
                                           FieldKind::count};  // "XXXX": no customer
  static constexpr Field<L> membershipFee{"membershipFee", 11, 7, FieldKind::money};
  static constexpr Field<L> invoiceTime{"invoiceTime", 19, 5};
  static constexpr Field<L> invoiceAmPm{"invoiceAmPm", 24, 6};
  static constexpr Field<L> invoiceStatus{"invoiceStatus", 30, 2};
  static constexpr FieldRun<L, invoiceSlots> items{"items", 32, InvoiceItemLayout::length};
  // Category 1 is the late fee; 2 to 5 are named by companyText 42 to 45.
  static constexpr FieldRun<L, 5> chargeAmount{"chargeAmount", 422, 7, 0, FieldKind::money};
  static constexpr FieldRun<L, 2> extraChargeName{"extraChargeName", 457, 20};
  static constexpr FieldRun<L, 2> extraChargeAmount{"extraChargeAmount", 497, 7, 0,
                                                    FieldKind::money};
  static constexpr Field<L> accountPayment{"accountPayment", 511, 7, FieldKind::money};
  static constexpr Field<L> lateFeePayment{"lateFeePayment", 518, 7, FieldKind::money};
  static constexpr Field<L> depositReceived{"depositReceived", 525, 7, FieldKind::money};
  static constexpr Field<L> rentalTotal{"rentalTotal", 532, 7, FieldKind::money};
  static constexpr Field<L> salesTotal{"salesTotal", 539, 7, FieldKind::money};
  static constexpr Field<L> chargesTotal{"chargesTotal", 546, 7, FieldKind::money};
  static constexpr Field<L> salesTax{"salesTax", 553, 7, FieldKind::money};
  static constexpr Field<L> itemCount{"itemCount", 567, 2, FieldKind::count};
  static constexpr Field<L> paymentInfo{"paymentInfo", 569, 13};
  static constexpr Field<L> terminalNumber{"terminalNumber", 582, 1};
  static constexpr Field<L> taxFlags{"taxFlags", 583, 7};
  static constexpr FieldRun<L, invoiceSlots> itemReturns{"itemReturns", 590,
                                                         ItemReturnLayout::length};

  static constexpr auto table =
      tableOf(cashierCode, salespersonCode, customerStore, customerNumber, membershipFee,
              keptField(18, 1), invoiceTime, invoiceAmPm, invoiceStatus, items, chargeAmount,
              extraChargeName, extraChargeAmount, accountPayment, lateFeePayment, depositReceived,
              rentalTotal, salesTotal, chargesTotal, salesTax, keptField(560, 7), itemCount,
              paymentInfo, terminalNumber, taxFlags, itemReturns, keptField(1110, 2));
  static_assert(table.size() == 51);
};

// Record 1 of the file, the same bytes read with the header's meaning. The day figures are
// money taken outside any invoice: each is the number its 39-byte item slot begins with.
struct InvoiceFileHeaderLayout {
  using L = InvoiceFileHeaderLayout;
  static constexpr int length = InvoiceLayout::length;
  static constexpr Field<L> fileSignature{"fileSignature", 0, 3};
  static constexpr Field<L> badInvoiceCount{"badInvoiceCount", 3, 3};
  static constexpr Field<L> invoiceCount{"invoiceCount", 11, 7};
  static constexpr Field<L> dayOtherPayment{"dayOtherPayment", 71, 39};
  static constexpr Field<L> dayOtherLateFeePayment{"dayOtherLateFeePayment", 110, 39};
  static constexpr Field<L> dayOtherDeposit{"dayOtherDeposit", 149, 39};
  static constexpr Field<L> dayOtherTax{"dayOtherTax", 227, 39};

  static constexpr auto table =
      tableOf(fileSignature, badInvoiceCount, keptField(6, 5), invoiceCount, keptField(18, 53),
              dayOtherPayment, dayOtherLateFeePayment, dayOtherDeposit, keptField(188, 39),
              dayOtherTax, keptField(266, 846));
};

using InvoiceFileHeader = Record<InvoiceFileHeaderLayout>;
static_assert(isTiledLayout<InvoiceLayout>() && isTiledLayout<InvoiceFileHeaderLayout>());

class InvoiceRecord : public Record<InvoiceLayout> {
 public:
  using Record::Record;

  // Item slot or return slot k, 1..10.
  InvoiceItem item(int k) const { return InvoiceItem(view(items[k])); }
  void setItem(int k, const InvoiceItem& item) { setText(items[k], item.bytes()); }
  ItemReturn itemReturn(int k) const { return ItemReturn(view(itemReturns[k])); }
  void setItemReturn(int k, const ItemReturn& r) { setText(itemReturns[k], r.bytes()); }
};

// invoiceStatus: two characters, the second a blank.
struct InvoiceStatusCode {
  static constexpr std::string_view checkedOut = "O ";
  static constexpr std::string_view partiallyIn = "S ";
  static constexpr std::string_view checkedIn = "I ";
  static constexpr std::string_view voided = "V ";
  static constexpr std::string_view bad = "B ";
};

// The signature a valid file's header reads as.
inline constexpr int invoiceFileSignature = 321;

bool hasValidSignature(const InvoiceFileHeader& header);
// invoiceCount as a whole number, 0 when it reads below 0.
int invoiceCountOf(const InvoiceFileHeader& header);
// The item slots the invoice uses: itemCount held to 0..10.
int usedItemCount(const InvoiceRecord& invoice);
// membershipFee + rentalTotal + salesTotal + chargesTotal + salesTax.
Number invoiceTotal(const InvoiceRecord& invoice);

enum class PaymentMethod { cash, check, bankCard };
// "2" check, "3" bank card, any other first character of paymentInfo cash.
PaymentMethod paymentMethodOf(const InvoiceRecord& invoice);
// By the taxFlags character of chargeAmount 2..5 or extraChargeAmount 1..2: "N" is not taxable.
bool chargeIsTaxable(const InvoiceRecord& invoice, int category);
bool extraChargeIsTaxable(const InvoiceRecord& invoice, int k);
// A return date whose month reads 0 (blank too): the item has not come back.
bool isStillOut(const ItemReturn& itemReturn);

// Which file and record describe an item, by its item number.
enum class ItemCatalog { players, miscItems, movies, merchandise };
struct CatalogEntry {
  ItemCatalog catalog;
  int record;  // below 1 when the number names no record (reads as blanks)
};
CatalogEntry catalogEntryOf(double itemNumber);
// "PLR", "MISC", "MOV", "MERCH".
std::string_view catalogShortName(ItemCatalog catalog);

// The name of a day's file: directory + the first six and the last two characters of the
// date + the extension, so 12-25-1988 and ".LOG" give 12-25-88.LOG.
std::string dayFileName(std::string_view directory, std::string_view dateText,
                        std::string_view extension);
// dataDirectory + the day's name with ".INV": 12-25-1988 gives 12-25-88.INV.
std::string invoiceFileName(const HandOverState& state, std::string_view dateText);

class InvoiceFile {
 public:
  // The register opens the file by the network rule; the franchise log always plainly.
  void openInvoiceFile(const HandOverState& state, std::string_view dateText);
  void openInvoiceFilePlain(const HandOverState& state, std::string_view dateText);
  // The day's file in another directory, by the network rule.
  void openInvoiceFile(const HandOverState& state, std::string_view directory,
                       std::string_view dateText);
  void close() { file_.close(); }
  bool isOpen() const { return file_.isOpen(); }

  // Record 1; blanks for an empty file (its signature then is not valid, its count 0).
  InvoiceFileHeader readInvoiceHeader() const;
  void writeInvoiceHeader(const InvoiceFileHeader& header);
  // Invoice k, record k + 1; blanks for k below 1 or past the end.
  InvoiceRecord readInvoice(int k) const;
  void writeInvoice(int k, const InvoiceRecord& invoice);
  // The header's count taken as at most the invoices the file holds whole: a count past the
  // end (a damaged header, an invoice still being written) never walks records that are not
  // there.
  int heldInvoiceCount(const InvoiceFileHeader& header) const;

  platform::RecordFile& file() { return file_.file(); }

 private:
  LayoutFile<InvoiceRecord> file_;
};

}  // namespace qdn
