// Invoices of a range of days: a row per invoice (its day and number, then the invoice's
// fields), or with --items a row per used item slot (the invoice's day and number, the slot,
// the item's fields and those of its return). Every invoice the file holds is shown, BAD ones
// too, with their status: the register's repair is not the exporter's to make.
#include <algorithm>

#include "platform/record_lock.hpp"
#include "records/invoice_record.hpp"
#include "tools/export/export_tables_internal.hpp"

namespace qdn::exporting {

namespace {

// "XXXX" as the customer: an invoice of no customer, shown with that cell empty.
constexpr std::string_view noCustomer = "XXXX";

// The invoices the day's file holds whole: its header's count, never past the file's end (a
// header counting more would make up invoices of blanks). The header is read under a shared
// lock, so a station adding an invoice is not caught half-way through its count.
int invoicesHeld(InvoiceFile& file, DamageCount& damage) {
  InvoiceFileHeader header;
  {
    platform::RecordLock lock = platform::RecordLock::lock(
        file.file(), platform::LockRange::record(1), platform::LockMode::shared);
    header = file.readInvoiceHeader();
  }
  int records = file.file().recordCount();
  if (records == 0) return 0;
  if (!hasValidSignature(header)) ++damage.values;
  return std::min(invoiceCountOf(header), records - 1);
}

std::string invoiceBytes(const InvoiceRecord& invoice) {
  std::string bytes = invoice.bytes();
  if (invoice.view(invoice.customerNumber) == noCustomer)
    bytes.replace(static_cast<std::size_t>(invoice.customerNumber.offset), noCustomer.size(),
                  noCustomer.size(), ' ');
  return bytes;
}

struct InvoiceSheet : TableRun {
  explicit InvoiceSheet(const TableRun& run) : TableRun(run) {}

  std::vector<FieldSpec> invoiceFields = shownFields(
      InvoiceLayout::table, {InvoiceLayout::items.name, InvoiceLayout::itemReturns.name});
  std::vector<FieldSpec> itemFields = shownFields(InvoiceItemLayout::table);
  std::vector<FieldSpec> returnFields = shownFields(ItemReturnLayout::table);
  Row row;

  void header() {
    std::vector<Column> columns;
    addColumn(columns, "date", FieldKind::date, 11);
    addColumn(columns, "invoice", FieldKind::count, 8);
    if (request.items) {
      addColumn(columns, "slot", FieldKind::count, 5);
      addColumns(columns, itemFields);
      addColumns(columns, returnFields);
    } else {
      addColumns(columns, invoiceFields);
    }
    sheet.header(columns);
  }

  void startRow(const std::string& day, int k) {
    row.clear();
    row.push_back(dateCell(day));
    row.push_back(numberCell(k));
  }

  void invoiceRow(const std::string& day, int k, const InvoiceRecord& invoice) {
    startRow(day, k);
    addCells(row, invoiceFields, invoiceBytes(invoice), state, tally.damage);
    sheet.row(row);
    ++tally.rows;
  }

  void itemRows(const std::string& day, int k, const InvoiceRecord& invoice) {
    for (int slot = 1; slot <= usedItemCount(invoice); ++slot) {
      startRow(day, k);
      row.push_back(numberCell(slot));
      addCells(row, itemFields, invoice.item(slot).bytes(), state, tally.damage);
      addCells(row, returnFields, invoice.itemReturn(slot).bytes(), state, tally.damage);
      sheet.row(row);
      ++tally.rows;
    }
  }

  void day(const std::string& dateText) {
    if (!isPresent(invoiceFileName(state, dateText))) return;
    InvoiceFile file;
    file.openInvoiceFile(state, dateText);
    int count = invoicesHeld(file, tally.damage);
    file.file().setReadAhead(64);
    for (int k = 1; k <= count; ++k) {
      InvoiceRecord invoice = file.readInvoice(k);
      if (request.items)
        itemRows(dateText, k, invoice);
      else
        invoiceRow(dateText, k, invoice);
    }
  }
};

}  // namespace

void writeInvoices(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
                   ExportTally& tally) {
  InvoiceSheet invoices({state, request, sheet, tally});
  invoices.header();
  for (const std::string& day : daysFrom(state, request.from, request.to)) invoices.day(day);
}

}  // namespace qdn::exporting
