// CUSLABEL on the headless platform, on a small store written by code: customers built field by
// field with the record layouts into the customer files of the data directory, a KEYS.FIL with
// the highest number of each store, and a city list (CITY01 .. CITY25). Today is 06-15-1990,
// the headless clock's date.
//
// A test either runs the whole program from its main menu (run: startProgram, then the criteria
// form, until the key script is used up or the program leaves) or starts it as the main menu's
// first entry does (start) and then drives one of the program's steps itself.
//
// Caps Lock is on from the first frame, so a plain letter key arrives as a capital: the
// scripts type "y" for Y and "C" (the shifted key) for a small c.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cuslabel/criteria_form.hpp"
#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"
#include "frame/keys_file.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"
#include "records/customer_records.hpp"
#include "records/layout_file.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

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

// Golden files of CUSLABEL: tests/golden/cuslabel/<name>.print and .screen.
inline ::testing::AssertionResult matchesLabelPrint(std::string_view name,
                                                    const std::string& printed) {
  return matchesGoldenPrint("cuslabel", name, printed);
}
inline ::testing::AssertionResult matchesLabelScreen(std::string_view name,
                                                     const std::string& screen) {
  return matchesGoldenScreen("cuslabel", name, screen);
}

// Where a cursor or a field stands, as the tests compare it.
inline std::string at(int row, int column) {
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

class LabelScenario : public ProgramScenario {
 public:
  LabelScenario() {
    auto& cities = context.state.optionText[6];
    cities[0] = "NO CITY";
    for (int c = 1; c <= 25; ++c) cities[c] = "CITY" + std::to_string(100 + c).substr(1);
  }

  // Customer n of store s (1..4); numbers between stay blank records.
  LabelScenario& add(int store, int number, const TestCustomer& customer) {
    customers_.insert_or_assign({store, number}, customer);
    return *this;
  }
  // The highest customer numbers of stores 1 to 4 in KEYS.FIL, in place of the number of the
  // last customer added to each store.
  LabelScenario& highestNumbers(std::array<int, 4> highest) {
    highest_ = highest;
    return *this;
  }
  void setCity(int code, std::string_view name) {
    context.state.optionText[6][code] = std::string(name);
  }
  // A monochrome display: the colour pairs of that display type.
  void monochrome() {
    context.state.displayType = monochromeDisplay;
    initHandOverState(context.state);
  }

  // The whole program from its main menu; how the run ended (see ProgramScenario::run). The
  // main menu is the same one from run to run: a second run is a restart of the program.
  std::string run() {
    writeFiles();
    return ProgramScenario::run(mainMenu_);
  }
  // The program as its main menu starts it, before the form is first shown: criteria at their
  // defaults. For tests that drive the program's steps one at a time.
  void start() {
    writeFiles();
    startProgram(context);
    cuslabel::startLabelProgram(context, labels);
  }

  Text& criterion(int k) { return labels.criteria[static_cast<std::size_t>(k)]; }

  // The store and number of work-file records 1..selectedCount, as "s-n".
  std::string workFile() const {
    std::string list;
    for (int i = 1; i <= labels.selectedCount; ++i) {
      auto record = cuslabel::labelSortRecordOf(readSortEntry(context, SortVariant::textKey, i));
      if (!list.empty()) list += " ";
      list += std::to_string(record.store) + "-" + std::to_string(record.customer);
    }
    return list;
  }

  // Where the cursor block of the field being entered stands in the work area, "none" when no
  // field is entered.
  std::string cursor() const {
    for (int r = 2; r <= 21; ++r) {
      std::size_t column = row(r).find('\xdb');
      if (column != std::string::npos) return at(r, static_cast<int>(column) + 1);
    }
    return "none";
  }
  // The page of the form on the screen: 1 or 2, 0 for another screen.
  int page() const {
    if (text(3, 1, 8) == " PAGE 1 ") return 1;
    if (text(3, 1, 8) == " PAGE 2 ") return 2;
    return 0;
  }

  cuslabel::LabelProgram labels;

 private:
  void writeFiles() {
    if (written_) return;
    written_ = true;
    const HandOverState& state = context.state;
    std::array<int, 4> highest{};
    for (int store = 1; store <= 4; ++store) {
      LayoutFile<CustomerAddressRecord> address;
      LayoutFile<CustomerAccountRecord> account;
      address.open(state, customerFileName(state, CustomerFileKind::address, store));
      account.open(state, customerFileName(state, CustomerFileKind::account, store));
      for (const auto& [key, customer] : customers_) {
        if (key.first != store) continue;
        address.write(key.second, customer.address);
        account.write(key.second, customer.account);
        highest[static_cast<std::size_t>(store - 1)] = key.second;
      }
    }
    if (highest_) highest = *highest_;
    KeysFile keys;
    keys.open(state);
    for (int store = 1; store <= 4; ++store) {
      auto number = highest[static_cast<std::size_t>(store - 1)];
      keys.setNumber(6 + store, 2, static_cast<Number>(number));
    }
    keys.close();
  }

  std::map<std::pair<int, int>, TestCustomer> customers_;
  std::optional<std::array<int, 4>> highest_;
  bool written_ = false;
  MainMenu mainMenu_ = cuslabel::labelMainMenu(labels);
};

}  // namespace qdn::testing
