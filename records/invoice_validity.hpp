// The test every invoice passes as the register or the franchise log reads it, and the repair
// of one that fails: its status becomes BAD in the file and the header counts it. Stations
// share the day's file, and the program that writes invoices keeps writing the header while
// we read, so the repair is a locked re-read and two small writes: the 2 status bytes of the
// invoice and the 3 bytes of the count, nothing else. A record the file does not hold whole
// (a header counting more invoices than there are, a cut last record) is BAD for this run
// only: writing there would grow the file with made-up invoices.
#pragma once

#include "records/invoice_record.hpp"

namespace qdn {

// Whether invoice k, as just read into invoice, is BAD. A status of "B " is BAD as it stands;
// an invoice failing the test is marked (markInvoiceBad) and then reads "B ". Throws
// PlatformError, a refused lock among them.
bool validateInvoice(InvoiceFile& file, int k, InvoiceRecord& invoice);

// The first test the invoice fails: XXXX for a customer, a store outside 1..4, a customer
// number outside 1..9999, an item count outside 0..10, a blank status. A BAD status is none
// of them.
bool failsInvoiceTest(const InvoiceRecord& invoice);

// Under the locks of the header and of record k + 1: re-reads the invoice from the file and,
// when it still fails, writes "B " over its status and raises badInvoiceCount by 1 (left as
// it stands when the raised count would not fit its 3 characters). An invoice already BAD
// is left and not counted; one valid now is handed back fresh. invoice ends as the file's copy,
// or reads "B " when the file does not hold the record whole.
void markInvoiceBad(InvoiceFile& file, int k, InvoiceRecord& invoice);

}  // namespace qdn
