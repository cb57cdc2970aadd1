// The invoice files of the last 60 days: the header's signature and count against the records
// the file holds, a partial last record, and the invoices the register's validity test would
// mark BAD (counted, not marked: the check only reads). An empty file is what a look-up of a
// day without invoices leaves; it may go.
#include <string>

#include "look/checks.hpp"
#include "look/day_texts.hpp"
#include "look/record_scan.hpp"
#include "platform/file_facts.hpp"
#include "records/invoice_record.hpp"
#include "records/invoice_validity.hpp"

namespace qdn::look {

namespace {

constexpr int daysChecked = 60;
// The ellipsis test in checkDay compares with a literal 3, so the two must change together.
constexpr std::size_t namedInvoices = 3;
constexpr int length = InvoiceLayout::length;

// The count covers every failing invoice, the names only the first few: if 2, 5, 9 and 11 fail,
// failing is 4 and named is "2, 5, 9".
struct Invoices {
  int failing = 0;
  std::string named;
};

// Record 1 is the header, so invoice k sits in record k + 1. The range test drops the header and
// the records past the header's count.
Invoices failingInvoices(const std::string& path, int counted) {
  Invoices found;
  forEachRecord(path, length, [&](int record, std::string_view bytes) {
    int k = record - 1;
    if (k < 1 || k > counted) return;
    InvoiceRecord invoice(bytes);
    // An invoice already marked BAD is left out, so the figure covers only those still to be
    // marked.
    if (invoice.view(invoice.invoiceStatus) == InvoiceStatusCode::bad) return;
    if (!failsInvoiceTest(invoice)) return;
    if (++found.failing <= static_cast<int>(namedInvoices))
      found.named += (found.failing == 1 ? "" : ", ") + std::to_string(k);
  });
  return found;
}

// Each early return stops where the later steps would have nothing to work on: an empty file has
// no header, and a header without its signature gives no count to rely on.
void checkDay(CheckLines& lines, const std::string& path, const std::string& name, bool isToday) {
  RecordFileSize size = recordFileSize(path, length);
  if (size.bytes == 0) {
    CheckLine line{Mark::note, name, "", "empty: a look-up of a day without invoices made it"};
    // Today's empty file gets the note but no mend, so its removal is offered only for earlier
    // days.
    if (!isToday) line.mend = {MendKind::removeEmptyInvoice, path};
    lines.push_back(line);
    return;
  }
  // A partial last record is reported without ending the check; the comparisons below use whole
  // records only.
  if (auto partial = partialRecordLine(name, path, length, size)) lines.push_back(*partial);
  InvoiceFileHeader header(platform::ReadOnlyFile(path).readAt(0, length));
  if (!hasValidSignature(header)) {
    lines.push_back(
        {Mark::fault, name, "record 1",
         "the header's signature is not 321: \"" + header.text(header.fileSignature) + "\""});
    return;
  }
  // The header takes one record, so 41 whole records hold 40 invoices. A count of 42 is then a
  // fault, and a count of 38 a note of 2 records past it.
  const int held = size.wholeRecords - 1, counted = invoiceCountOf(header);
  if (counted > held)
    lines.push_back({Mark::fault, name, "record 1",
                     "the header counts " + std::to_string(counted) + " invoices, the file holds " +
                         std::to_string(held)});
  else if (counted < held)
    lines.push_back({Mark::note, name, "record 1",
                     "the file holds " + std::to_string(held - counted) +
                         " records past the header's count of " + std::to_string(counted)});
  Invoices failing = failingInvoices(path, counted);
  if (failing.failing > 0)
    lines.push_back({Mark::note, name, "",
                     std::to_string(failing.failing) +
                         (failing.failing == 1 ? " invoice fails" : " invoices fail") +
                         " the validity test (the register marks it BAD): " + failing.named +
                         (failing.failing > 3 ? ", ..." : "")});
  else if (counted <= held)
    lines.push_back({Mark::ok, name, "", std::to_string(counted) + " invoices, header agrees"});
}

}  // namespace

CheckLines checkInvoices(const Store& store) {
  CheckLines lines;
  std::vector<std::string> days = daysUpTo(store.todayText, daysChecked);
  // Without a valid today there are no days to look up, so this one fault is the whole result.
  if (days.empty()) return {{Mark::fault, "invoice files", "", "today's date is no date"}};
  int found = 0;
  for (const std::string& day : days) {
    std::string path = dayFileName(store.dataDirectory, day, ".INV");
    if (!platform::fileFacts(path).exists) continue;
    ++found;
    // The last entry of days is taken as today, which decides whether an empty file gets a mend.
    checkDay(lines, path, dayFileName("", day, ".INV"), day == days.back());
  }
  // Days without a file pass silently; only when all of them lack one does a note stand in for the
  // list.
  if (found == 0) lines.push_back({Mark::note, "invoice files", "", "none of the last 60 days"});
  return lines;
}

}  // namespace qdn::look
