// INVREGST on the headless platform, on a day written by code: invoices built field by field
// into the day's file of 06-15-1990 (the headless clock's date), and the item and customer
// files they name. A test runs the whole program from its main menu, or drives one piece with
// the program state the fixture holds.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "invregst/criteria_form.hpp"
#include "invregst/register_program.hpp"
#include "records/customer_records.hpp"
#include "records/invoice_record.hpp"
#include "records/layout_file.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

namespace qdn::testing {

inline constexpr std::string_view today = "06-15-1990";
inline constexpr std::string_view todayFile = "06-15-90.INV";

// Esc on the form, P, Enter at the printer check.
inline constexpr std::string_view printNow = "\x1bp\r";
// From the date to the BAD answer: seven fields on.
inline const std::string toBadAnswer(7, '\r');

// An invoice as the writing program leaves a plain cash rental: store 1, customer 1, checked
// out, paid in full, no items until a test adds them.
struct TestInvoice {
  InvoiceRecord record;

  TestInvoice() {
    set(record.cashierCode, "JD ").set(record.salespersonCode, "SAM");
    set(record.customerStore, "1").set(record.customerNumber, "1");
    set(record.invoiceTime, "10:35").set(record.invoiceAmPm, "AM");
    set(record.invoiceStatus, "O ").set(record.itemCount, "0");
    set(record.terminalNumber, "2").set(record.taxFlags, "YYYYYYY").set(record.paymentInfo, "1");
  }
  TestInvoice& set(InvoiceRecord::Handle field, std::string_view text) {
    record.setText(field, text);
    return *this;
  }
  // Item slot k: number, kind, charge, due date and time, half of the day, state.
  TestInvoice& item(int k, std::string_view number, std::string_view kind, std::string_view charge,
                    std::string_view due, std::string_view time, std::string_view amPm,
                    std::string_view state) {
    InvoiceItem slot;
    slot.setText(slot.itemNumber, number);
    slot.setText(slot.itemKind, kind);
    slot.setText(slot.itemCharge, charge);
    slot.setText(slot.dueDate, due);
    slot.setText(slot.dueTime, time);
    slot.setText(slot.dueAmPm, amPm);
    slot.setText(slot.itemState, state);
    record.setItem(k, slot);
    return set(record.itemCount, std::to_string(std::max(k, usedItemCount(record))));
  }
  // Return slot k: date, time, half of the day, fees, cash in.
  TestInvoice& returned(int k, std::string_view date, std::string_view time, std::string_view amPm,
                        std::string_view fees = "", std::string_view cashIn = "") {
    ItemReturn slot;
    slot.setText(slot.returnCashier, "7");
    slot.setText(slot.returnTerminal, "3");
    slot.setText(slot.returnDate, date);
    slot.setText(slot.returnTime, time);
    slot.setText(slot.returnAmPm, amPm);
    slot.setText(slot.returnFees, fees);
    slot.setText(slot.returnCashIn, cashIn);
    record.setItemReturn(k, slot);
    return *this;
  }
  // Totals and the account payment that pays them.
  TestInvoice& totals(std::string_view rentals, std::string_view sales, std::string_view tax,
                      std::string_view paid) {
    set(record.rentalTotal, rentals).set(record.salesTotal, sales).set(record.salesTax, tax);
    return set(record.accountPayment, paid);
  }
};

class RegisterScenario : public ProgramScenario {
 public:
  RegisterScenario() : ProgramScenario(ProgramId::invregst) {}

  RegisterScenario& invoice(const TestInvoice& invoice) {
    invoices_.push_back(invoice.record);
    return *this;
  }
  // The header's invoice count in place of the number of invoices added.
  RegisterScenario& headerCount(std::string_view count) {
    headerCount_ = std::string(count);
    return *this;
  }
  RegisterScenario& customer(int store, int number, std::string_view last, std::string_view first,
                             std::string_view home = "555-1234", std::string_view work = "") {
    CustomerAddressRecord address;
    address.setText(address.lastName, last);
    address.setText(address.firstName1, first);
    address.setText(address.homePhone, home);
    address.setText(address.workPhone, work);
    customers_.insert_or_assign({store, number}, address);
    return *this;
  }
  // A record of an item file, its description at offset 0.
  RegisterScenario& itemRecord(const std::string& file, int length, int record,
                               std::string_view description) {
    items_[file].resize(static_cast<std::size_t>(length * record), ' ');
    items_[file].replace(static_cast<std::size_t>(length * (record - 1)), description.size(),
                         description);
    return *this;
  }
  // Movie record n pointing at title record t, which holds the title.
  RegisterScenario& movie(int record, std::string_view titleRecord, int title,
                          std::string_view text) {
    std::string& movies = items_["MOVIES.FIL"];
    movies.resize(static_cast<std::size_t>(158 * record), ' ');
    movies.replace(static_cast<std::size_t>(158 * (record - 1) + 153), titleRecord.size(),
                   titleRecord);
    return itemRecord("TITLES.FIL", 195, title, text);
  }

  // The whole program from its main menu.
  std::string run() {
    writeFiles();
    return ProgramScenario::run(mainMenu_);
  }
  // The program's files as a run finds them, for tests that drive one piece.
  void writeFiles() {
    if (written_) return;
    written_ = true;
    std::string day =
        headerBytes(headerCount_.empty() ? std::to_string(invoices_.size()) : headerCount_);
    for (const InvoiceRecord& invoice : invoices_) day += invoice.bytes();
    data.write(std::string(todayFile), day);
    for (const auto& [name, bytes] : items_) data.write(name, bytes);
    for (int store = 1; store <= 4; ++store) {
      LayoutFile<CustomerAddressRecord> address;
      address.open(context.state,
                   customerFileName(context.state, CustomerFileKind::address, store));
      for (const auto& [key, record] : customers_)
        if (key.first == store) address.write(key.second, record);
    }
  }
  std::string day() const { return file(std::string(todayFile)); }

  invregst::RegisterProgram program;

 private:
  static std::string headerBytes(const std::string& count) {
    InvoiceFileHeader header;
    header.setText(header.fileSignature, "321");
    header.setText(header.badInvoiceCount, "0");
    header.setText(header.invoiceCount, count);
    return header.bytes();
  }

  std::vector<InvoiceRecord> invoices_;
  std::string headerCount_;
  std::map<std::pair<int, int>, CustomerAddressRecord> customers_;
  std::map<std::string, std::string> items_;
  bool written_ = false;
  MainMenu mainMenu_ = invregst::registerMainMenu(program);
};

inline ::testing::AssertionResult matchesRegisterPrint(std::string_view name,
                                                       const std::string& printed) {
  return matchesGoldenPrint("invregst", name, printed);
}
inline ::testing::AssertionResult matchesRegisterScreen(std::string_view name,
                                                        const std::string& screen) {
  return matchesGoldenScreen("invregst", name, screen);
}

}  // namespace qdn::testing
