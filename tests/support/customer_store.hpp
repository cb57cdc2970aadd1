// A store of customers written by code: each customer built field by field with the record
// layouts, kept by store (1..4) and number, and written into the address and account files of a
// data directory with KEYS.FIL holding the highest number of each store, as the programs that
// add customers leave them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame/keys_file.hpp"
#include "records/customer_records.hpp"
#include "records/layout_file.hpp"

namespace qdn::testing {

// One customer: a name and a city code; no member, owns no player, every other field blank
// until a test sets it.
struct TestCustomer {
  CustomerAddressRecord address;
  CustomerAccountRecord account;

  TestCustomer(std::string_view last, std::string_view first, std::string_view city = "1") {
    address.setText(address.lastName, last);
    address.setText(address.firstName1, first);
    address.setText(address.cityCode, city);
    account.setText(account.ownsPlayer, "N");
    account.setText(account.memberFlag, "0");
  }
  // With the rest of an address, as a label prints it: a street made from the name, IL and the
  // zip code.
  TestCustomer(std::string_view last, std::string_view first, std::string_view city,
               std::string_view zip)
      : TestCustomer(last, first, city) {
    address.setText(address.street, "1 " + std::string(last) + " STREET");
    address.setText(address.state, "IL");
    address.setText(address.zipCode, zip);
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
  TestCustomer& visits(std::string_view first, std::string_view last) {
    return with(account.firstVisitDate, first).with(account.lastVisitDate, last);
  }
  // The movie and player rentals (3 characters each) and dollars of period C.
  TestCustomer& periodC(std::string_view movies, std::string_view players = "",
                        std::string_view dollars = "") {
    using B = CustomerAccountRecord;
    with(B::movieRents[Period::C], movies).with(B::playerRents[Period::C], players);
    return with(B::dollarsSpent[Period::C], dollars);
  }
};

// The city list the customers' codes name: NO CITY for code 0, then CITY01 .. CITY25.
inline void nameTestCities(HandOverState& state) {
  auto& cities = state.optionText[6];
  cities[0] = "NO CITY";
  for (int c = 1; c <= 25; ++c) cities[c] = "CITY" + std::to_string(100 + c).substr(1);
}

// What stands at the numbers below a store's highest that hold no customer: records of blanks
// (the file grown past them), or empty cells ("XX" as the city) of a preallocated file.
enum class CustomerGaps { blank, emptyCells };

class CustomerStore {
 public:
  // Customer n of store s; a second one at the same place replaces the first.
  void add(int store, int number, const TestCustomer& customer) {
    customers_.insert_or_assign({store, number}, customer);
  }
  // The highest customer numbers of stores 1 to 4 in KEYS.FIL, in place of the number of the
  // last customer of each store.
  void highestNumbers(std::array<int, 4> highest) { highest_ = highest; }

  void write(const HandOverState& state, CustomerGaps gaps) const {
    std::array<int, 4> highest = highest_ ? *highest_ : lastNumbers();
    for (int store = 1; store <= 4; ++store) {
      LayoutFile<CustomerAddressRecord> address;
      LayoutFile<CustomerAccountRecord> account;
      address.open(state, customerFileName(state, CustomerFileKind::address, store));
      account.open(state, customerFileName(state, CustomerFileKind::account, store));
      for (const auto& [key, customer] : customers_) {
        if (key.first != store) continue;
        address.write(key.second, customer.address);
        account.write(key.second, customer.account);
      }
      if (gaps == CustomerGaps::emptyCells)
        writeEmptyCells(address, store, highestOf(highest, store));
    }
    KeysFile keys;
    keys.open(state);
    for (int store = 1; store <= 4; ++store)
      keys.setNumber(6 + store, 2, static_cast<Number>(highestOf(highest, store)));
    keys.close();
  }

 private:
  static int highestOf(const std::array<int, 4>& highest, int store) {
    return highest[static_cast<std::size_t>(store - 1)];
  }
  std::array<int, 4> lastNumbers() const {
    std::array<int, 4> last{};
    for (const auto& entry : customers_) {
      auto [store, number] = entry.first;
      if (store >= 1 && store <= 4) last[static_cast<std::size_t>(store - 1)] = number;
    }
    return last;
  }
  void writeEmptyCells(LayoutFile<CustomerAddressRecord>& address, int store, int highest) const {
    CustomerAddressRecord empty;
    empty.setText(empty.cityCode, "XX");
    for (int n = 1; n <= highest; ++n)
      if (!customers_.contains({store, n})) address.write(n, empty);
  }

  std::map<std::pair<int, int>, TestCustomer> customers_;
  std::optional<std::array<int, 4>> highest_;
};

}  // namespace qdn::testing
