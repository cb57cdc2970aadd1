// Marking is lock, re-read, test again, write the status, re-read the header, write the
// count. The header's lock is always taken before the invoice's, so two stations marking
// different invoices never wait on each other in a circle.
#include "records/invoice_validity.hpp"

#include <climits>
#include <string>

#include "frame/numbers.hpp"
#include "platform/held_records.hpp"
#include "platform/record_lock.hpp"

namespace qdn {

namespace {

using platform::LockMode;
using platform::LockRange;
using platform::RecordLock;

// Decides whether an invoice just read is BAD and, if so, records that in the shared file. The
// caller's copy is tested first without locks, so a sound invoice costs no file access. Only a
// failing one reaches markInvoiceBad, which replaces that copy with the file's current one and may
// find it valid after all.
constexpr int headerRecord = 1;

bool isBad(const InvoiceRecord& invoice) {
  return invoice.view(invoice.invoiceStatus) == InvoiceStatusCode::bad;
}

void countOneMore(platform::RecordFile& file) {
  // Relies on the caller holding the header's lock; otherwise two stations could read the same
  // count and lose one increase.
  InvoiceFileHeader header(file.readRecords(headerRecord, 1));
  const auto& field = header.badInvoiceCount;
  std::string raised = numberText(static_cast<Number>(header.number(field) + 1));
  // A count of 999 stays, as 1000 needs four characters.
  if (raised.size() > static_cast<std::size_t>(field.width)) return;
  // Padded to full width so no old digit survives behind a shorter number.
  raised.resize(static_cast<std::size_t>(field.width), ' ');
  platform::writeWithin(file, headerRecord, static_cast<std::size_t>(field.offset), raised);
}

}  // namespace

bool failsInvoiceTest(const InvoiceRecord& invoice) {
  if (invoice.view(invoice.customerNumber) == "XXXX") return true;
  double store = invoice.number(invoice.customerStore);
  if (store < 1 || store > 4) return true;
  double customer = invoice.number(invoice.customerNumber);
  if (customer < 1 || customer > 9999) return true;
  // Uses the raw number because usedItemCount would turn 12 into 10 and hide the error.
  double items = invoice.number(invoice.itemCount);
  if (items < 0 || items > invoiceSlots) return true;
  return trimRight(invoice.view(invoice.invoiceStatus)).empty();
}

void markInvoiceBad(InvoiceFile& file, int k, InvoiceRecord& invoice) {
  platform::RecordFile& records = file.file();
  // The same limits as readInvoice; k = 0 would aim the status write at the header.
  if (k < 1 || k >= INT_MAX - 1) {
    invoice.setText(invoice.invoiceStatus, InvoiceStatusCode::bad);
    return;
  }
  const int record = k + 1;
  RecordLock headerLock =
      RecordLock::lock(records, LockRange::record(headerRecord), LockMode::exclusive);
  RecordLock invoiceLock =
      RecordLock::lock(records, LockRange::record(record), LockMode::exclusive);
  if (!platform::holdsRecord(records, record)) {
    invoice.setText(invoice.invoiceStatus, InvoiceStatusCode::bad);
    return;
  }
  invoice = InvoiceRecord(records.readRecords(record, 1));
  // Another station may have marked or rewritten the invoice before the locks were granted;
  // returning here keeps it from being counted twice.
  if (isBad(invoice) || !failsInvoiceTest(invoice)) return;
  const auto& status = invoice.invoiceStatus;
  platform::writeWithin(records, record, static_cast<std::size_t>(status.offset),
                        InvoiceStatusCode::bad);
  invoice.setText(status, InvoiceStatusCode::bad);
  countOneMore(records);
}

bool validateInvoice(InvoiceFile& file, int k, InvoiceRecord& invoice) {
  if (isBad(invoice)) return true;
  if (!failsInvoiceTest(invoice)) return false;
  markInvoiceBad(file, k, invoice);
  // Asked again because the re-read may have brought in a valid invoice.
  return isBad(invoice);
}

}  // namespace qdn
