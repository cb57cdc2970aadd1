// A small store for the label tests, written by code: customers built field by field with the
// record layouts into the customer files of a temporary data directory, a KEYS.FIL with the
// highest number of each store, a city list, and the label program started on it as the real
// one starts (today is 06-15-1990, the headless clock's date).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"
#include "records/customer_records.hpp"
#include "records/layout_file.hpp"
#include "support/headless_program.hpp"

namespace qdn::testing {

// One customer, as the writing programs leave it: a name, a city, a zip code; no member, no
// player; every other field blank until a test sets it.
struct TestCustomer {
  CustomerAddressRecord address;
  CustomerAccountRecord account;

  TestCustomer(std::string_view last, std::string_view first, std::string_view city,
               std::string_view zip) {
    address.setText(address.lastName, last);
    address.setText(address.firstName1, first);
    address.setText(address.street, "1 " + std::string(last) + " STREET");
    address.setText(address.cityCode, city);
    address.setText(address.state, "IL");
    address.setText(address.zipCode, zip);
    account.setText(account.ownsPlayer, "N");
    account.setText(account.memberFlag, "0");
  }
  TestCustomer& with(CustomerAddressRecord::Handle field, std::string_view text) {
    address.setText(field, text);
    return *this;
  }
  TestCustomer& with(CustomerAccountRecord::Handle field, std::string_view text) {
    account.setText(field, text);
    return *this;
  }
  // A member from join to expiry.
  TestCustomer& member(std::string_view join, std::string_view expiry) {
    with(account.memberFlag, "1").with(account.joinDate, join);
    return with(account.expiryDate, expiry);
  }
};

class LabelTestStore {
 public:
  LabelTestStore() {
    auto& cities = program.context.state.optionText[6];
    cities[0] = "NO CITY";
    for (int c = 1; c <= 25; ++c) cities[c] = "CITY" + std::to_string(100 + c).substr(1);
  }

  // Customer n of store s (1..4); numbers between stay blank records.
  LabelTestStore& add(int store, int number, const TestCustomer& customer) {
    customers_.insert_or_assign({store, number}, customer);
    return *this;
  }
  void setCity(int code, std::string_view name) {
    program.context.state.optionText[6][code] = std::string(name);
  }

  // Writes the files and starts the program on them: criteria at their defaults.
  void start() {
    writeFiles();
    startProgram(program.context);
    cuslabel::startLabelProgram(program.context, labels);
  }

  // The store and number of work-file records 1..selectedCount, as "s-n".
  std::string workFile() const {
    std::string list;
    for (int i = 1; i <= labels.selectedCount; ++i) {
      auto record = cuslabel::labelSortRecordOf(
          readSortEntry(program.context, cuslabel::labelSortVariant, i));
      if (!list.empty()) list += " ";
      list += std::to_string(record.store) + "-" + std::to_string(record.customer);
    }
    return list;
  }

  Text& criterion(int k) { return labels.criteria[static_cast<std::size_t>(k)]; }

  HeadlessProgram program;
  cuslabel::LabelProgram labels;

 private:
  void writeFiles() {
    const HandOverState& state = program.context.state;
    std::map<int, int> highest;
    for (int store = 1; store <= 4; ++store) {
      LayoutFile<CustomerAddressRecord> address;
      LayoutFile<CustomerAccountRecord> account;
      address.open(state, customerFileName(state, CustomerFileKind::address, store));
      account.open(state, customerFileName(state, CustomerFileKind::account, store));
      for (const auto& [key, customer] : customers_) {
        if (key.first != store) continue;
        address.write(key.second, customer.address);
        account.write(key.second, customer.account);
        highest[store] = key.second;
      }
    }
    KeysFile keys;
    keys.open(state);
    for (int store = 1; store <= 4; ++store)
      keys.setNumber(6 + store, 2, static_cast<Number>(highest[store]));
  }

  std::map<std::pair<int, int>, TestCustomer> customers_;
};

}  // namespace qdn::testing
