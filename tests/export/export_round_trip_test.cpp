// The demo store exported and read back by independent readers (Python's csv module and
// openpyxl, in read_back.py): every value of every row against what the record readers give,
// and a table of tricky records against the values a spreadsheet must show for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "export/export_fixture.hpp"
#include "export/read_back.hpp"
#include "frame/keys_file.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "records/option_lists.hpp"
#include "tools/export/export_fields.hpp"

namespace qdn::exporting::testing {
namespace {

// Reads the store as it is at the moment of the call, so tricky records must be written before it.
// Rows come by store, then by customer number, and the read-back compares them with the sheets'
// rows.
Expected expectedCustomers(const DemoExport& demo) {
  Expected expected;
  expected.header = {"store", "number"};
  std::vector<FieldSpec> address = shownFields(CustomerAddressLayout::table);
  std::vector<FieldSpec> account = shownFields(CustomerAccountLayout::table);
  expected.addColumns(address);
  expected.addColumns(account);
  KeysFile keys;
  keys.open(demo.state);
  for (int store = firstStore; store <= lastStore; ++store) {
    // The keys file tells how far each store's numbers go; gaps below that are skipped by the next
    // check.
    for (int n = 1; n <= highestCustomerNumber(keys, store); ++n) {
      CustomerAddressRecord a = demo.address(store, n);
      // The address record alone decides whether there is a customer, and the account record is
      // not read for a number that has none.
      if (isEmptyCell(a) || isBlank(a.bytes())) continue;
      CustomerAccountRecord b = demo.account(store, n);
      std::string row = "[" + countCell(store) + "," + countCell(n);
      // Address fields before account fields, the order in which addColumns was called; swapping
      // one without the other would put values under the wrong headings.
      for (const FieldSpec& f : address) row += "," + expectedCell(demo.state, f, a.bytes());
      for (const FieldSpec& f : account) row += "," + expectedCell(demo.state, f, b.bytes());
      expected.rows.push_back(row + "]");
    }
  }
  return expected;
}

// What a spreadsheet must show for a tricky value: the CSV field and the XLSX cell (a date as
// ISO text, a number as its text), at a customer of store 1 and a column.
struct Spot {
  int customer;
  std::string column;
  std::string csv;
  std::string xlsx;
};

// change is a plain function pointer, which a lambda converts to only if it captures nothing. It
// gets both records, though most entries touch just one.
struct TrickyCustomer {
  int customer;
  void (*change)(CustomerAddressRecord&, CustomerAccountRecord&);
};

// The customer numbers here are the ones spots refers to, so an entry added or renumbered needs
// its spots changed with it.
const TrickyCustomer trickyCustomers[] = {
    {1, [](CustomerAddressRecord& a,
           CustomerAccountRecord&) { a.setText(a.lastName, "O'NEIL, \"BO\""); }},
    {2,
     [](CustomerAddressRecord& a, CustomerAccountRecord&) {
       // A \x escape takes in every hex digit that follows. These end at L, R and M; before a
       // letter from A to F the literal would have to be split.
       a.setText(a.lastName, "M\x81LLER");       // code page 437: u with diaeresis
       a.setText(a.firstName1, "J\x82R\x93ME");  // e acute, o circumflex
     }},
    {3, [](CustomerAddressRecord&,
           CustomerAccountRecord& b) { b.setText(b.accountCharges, "-12.5"); }},
    {4,
     [](CustomerAddressRecord& a, CustomerAccountRecord& b) {
       a.setText(a.birthDate1, "");
       b.setText(b.firstVisitDate, "");
     }},
    {5, [](CustomerAddressRecord& a, CustomerAccountRecord&) { a.setText(a.cityCode, "30"); }},
    {6,
     [](CustomerAddressRecord& a, CustomerAccountRecord&) {
       // 1984 is a leap year, so this is a real day and must come out as a date, not as its text.
       a.setText(a.birthDate1, "02-29-1984");
       a.setText(a.birthDate2, "07-04-1850");  // before a workbook's first day
     }},
};

// The two formats part for amounts: the CSV field has two decimals, "-12.50", while the workbook
// holds a number whose text is "-12.5". City code 30 goes out as it stands with an empty "cityCode
// text" beside it.
const Spot spots[] = {
    {1, "lastName", "O'NEIL, \"BO\"", "O'NEIL, \"BO\""},
    {2, "lastName", "M\u00fcLLER", "M\u00fcLLER"},
    {2, "firstName1", "J\u00e9R\u00f4ME", "J\u00e9R\u00f4ME"},
    {3, "accountCharges", "-12.50", "-12.5"},
    {4, "birthDate1", "", ""},
    {4, "firstVisitDate", "", ""},
    {5, "cityCode", "30", "30"},
    {5, "cityCode text", "", ""},
    {6, "birthDate1", "1984-02-29", "1984-02-29"},
    {6, "birthDate2", "1850-07-04", "1850-07-04"},
};

// Must run before the exports and before expectedCustomers. It returns void because ASSERT_FALSE
// leaves the function with a bare return; that ends this helper, not the test that called it.
void writeTrickyCustomers(const DemoExport& demo) {
  for (const TrickyCustomer& tricky : trickyCustomers) {
    CustomerAddressRecord a = demo.address(1, tricky.customer);
    CustomerAccountRecord b = demo.account(1, tricky.customer);
    ASSERT_FALSE(isEmptyCell(a)) << "the demo's customer " << tricky.customer << " is a customer";
    tricky.change(a, b);
    demo.write(1, tricky.customer, a);
    demo.write(1, tricky.customer, b);
  }
}

// Starts with a comma because it is appended to the object json() leaves open; the caller adds the
// closing brace after it.
std::string spotsJson() {
  std::string out = ",\"spots\":[";
  bool first = true;
  for (const Spot& s : spots) {
    // The store is fixed at 1, where writeTrickyCustomers puts its records. The texts go through
    // jsonText since some hold quotes, which would end a JSON string early.
    out += std::string(first ? "" : ",") + "{\"store\":1,\"number\":" + std::to_string(s.customer) +
           ",\"column\":" + jsonText(s.column) + ",\"csv\":" + jsonText(s.csv) +
           ",\"xlsx\":" + jsonText(s.xlsx) + "}";
    first = false;
  }
  return out + "]";
}

TEST(ExportRoundTrip, CustomersReadBackFromCsvAndXlsxAsTheRecordReadersGiveThem) {
  DemoExport demo;
  writeTrickyCustomers(demo);
  ExportRequest request;
  request.kind = ExportKind::customers;
  ExportResult csv = demo.run(request, "customers.csv");
  request.format = SheetFormat::xlsx;
  ExportResult xlsx = demo.run(request, "customers.xlsx");
  // The expected rows come from the records and not from either sheet, so a fault shared by both
  // formats still shows.
  Expected expected = expectedCustomers(demo);
  EXPECT_EQ(csv.tally.rows, static_cast<long long>(expected.rows.size()));
  EXPECT_EQ(xlsx.tally.rows, csv.tally.rows);
  expectReadBack(demo, expected.json() + spotsJson() + "}", csv.path, xlsx.path);
  // The reader takes quotes either way; the file itself must quote and double them.
  std::ifstream in(csv.path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Customer 1 of store 1 in raw bytes: the name holds a comma and quotes, so the field is wrapped
  // in quotes and each inner one is doubled, "BO" becoming ""BO"".
  EXPECT_NE(bytes.find("\r\n1,1,\"O'NEIL, \"\"BO\"\"\","), std::string::npos);
}

// Invoice item lines carry money, counts, dates of zeros (an item still out) and times.
TEST(ExportRoundTrip, InvoiceItemLinesReadBackAsTheRecordReadersGiveThem) {
  DemoExport demo;
  ExportRequest request;
  request.kind = ExportKind::invoices;
  // Makes the sheet one row for each item line, which is why the expected header has a slot after
  // the invoice number.
  request.items = true;
  // These two days and the two between them are the ones listed in the loop below; the two must be
  // changed together.
  request.from = "12-30-2026";
  request.to = "01-02-2027";
  ExportResult csv = demo.run(request, "items.csv");
  request.format = SheetFormat::xlsx;
  ExportResult xlsx = demo.run(request, "items.xlsx");

  Expected expected;
  expected.header = {"date", "invoice", "slot"};
  std::vector<FieldSpec> items = shownFields(InvoiceItemLayout::table);
  std::vector<FieldSpec> returns = shownFields(ItemReturnLayout::table);
  expected.addColumns(items);
  expected.addColumns(returns);
  for (std::string day : {"12-30-2026", "12-31-2026", "01-01-2027", "01-02-2027"}) {
    InvoiceFile file;
    file.openInvoiceFile(demo.state, day);
    // The day's file says in its header how many invoices it holds; both invoices and slots count
    // from 1.
    int count = invoiceCountOf(file.readInvoiceHeader());
    for (int k = 1; k <= count; ++k) {
      InvoiceRecord invoice = file.readInvoice(k);
      for (int slot = 1; slot <= usedItemCount(invoice); ++slot) {
        std::string row = "[{\"k\":\"date\",\"raw\":\"" + hexOf(day) + "\"}," + countCell(k) + "," +
                          countCell(slot);
        // The item and its return are separate records under the same slot number, joined here
        // into one row, item fields first as in the header.
        for (const FieldSpec& f : items)
          row += "," + expectedCell(demo.state, f, invoice.item(slot).bytes());
        for (const FieldSpec& f : returns)
          row += "," + expectedCell(demo.state, f, invoice.itemReturn(slot).bytes());
        expected.rows.push_back(row + "]");
      }
    }
  }
  // The day files must yield a good number of lines, or the comparison would prove little.
  ASSERT_GT(expected.rows.size(), 100u);
  EXPECT_EQ(csv.tally.rows, static_cast<long long>(expected.rows.size()));
  expectReadBack(demo, expected.json() + "}", csv.path, xlsx.path);
}

}  // namespace
}  // namespace qdn::exporting::testing
