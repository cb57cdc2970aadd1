// Marking is one shared update of two pieces, the invoice and the header, under the locks of
// the header and of the invoice, taken in that order by every station, so two stations marking
// different invoices never wait on each other in a circle. The status goes first, then the
// count; the journal makes the pair one step.
#include "records/invoice_validity.hpp"

#include <climits>
#include <string>

#include "frame/numbers.hpp"
#include "frame/shared_records.hpp"
#include "platform/held_records.hpp"

namespace qdn {

namespace {

// Decides whether an invoice just read is BAD and, if so, records that in the shared file. The
// caller's copy is tested first without locks, so a sound invoice costs no file access. Only a
// failing one reaches markInvoiceBad, which replaces that copy with the file's current one and may
// find it valid after all.
constexpr int headerRecord = 1;

bool isBad(const InvoiceRecord& invoice) {
  return invoice.view(invoice.invoiceStatus) == InvoiceStatusCode::bad;
}

void countOneMore(std::string& headerBytes) {
  InvoiceFileHeader header(headerBytes);
  const auto& field = header.badInvoiceCount;
  std::string raised = numberText(static_cast<Number>(header.number(field) + 1));
  if (raised.size() > static_cast<std::size_t>(field.width)) return;
  raised.resize(static_cast<std::size_t>(field.width), ' ');
  headerBytes.replace(static_cast<std::size_t>(field.offset), raised.size(), raised);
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
  if (k < 1 || k >= INT_MAX - 1) {
    invoice.setText(invoice.invoiceStatus, InvoiceStatusCode::bad);
    return;
  }
  const int record = k + 1;
  // The header is locked and read as one piece even where the file holds none: the update
  // then changes nothing there.
  const RecordSpan header{records, headerRecord, 1};
  const RecordSpan invoiceSpan{records, record, 1};
  bool held = true;
  updateSharedRecordSet({header, invoiceSpan}, {invoiceSpan, header},
                        [&](std::vector<std::string>& pieces) {
                          held = platform::holdsRecord(records, record);
                          if (!held) return;
                          invoice = InvoiceRecord(pieces[0]);
                          if (isBad(invoice) || !failsInvoiceTest(invoice)) return;
                          const auto& status = invoice.invoiceStatus;
                          invoice.setText(status, InvoiceStatusCode::bad);
                          pieces[0] = invoice.bytes();
                          if (platform::holdsRecord(records, headerRecord)) countOneMore(pieces[1]);
                        });
  if (!held) invoice.setText(invoice.invoiceStatus, InvoiceStatusCode::bad);
}

bool validateInvoice(InvoiceFile& file, int k, InvoiceRecord& invoice) {
  if (isBad(invoice)) return true;
  if (!failsInvoiceTest(invoice)) return false;
  markInvoiceBad(file, k, invoice);
  // Asked again because the re-read may have brought in a valid invoice.
  return isBad(invoice);
}

}  // namespace qdn
