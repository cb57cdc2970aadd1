// CUSSTATS on the headless platform, on a small store written by code: customers built field by
// field with the record layouts into the customer files of the data directory, a KEYS.FIL with
// the highest number of each store, and a city list (CITY01 .. CITY25). Today is 06-15-1990,
// the headless clock's date, so tomorrowText is 06-16-1990.
//
// A test either runs the whole program from its main menu (run) or starts it as the main
// menu's first entry does (start) and then drives one of the program's steps itself.
//
// Caps Lock is on from the first frame, so a plain letter key arrives as a capital: the
// scripts type "y" for Y and "B" (the shifted key) for a small b.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cusstats/stats_criteria.hpp"
#include "cusstats/stats_form.hpp"
#include "cusstats/stats_program.hpp"
#include "cusstats/stats_run.hpp"
#include "cusstats/stats_selection.hpp"
#include "frame/keys_file.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"
#include "records/customer_pass.hpp"
#include "records/customer_records.hpp"
#include "records/layout_file.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

namespace qdn::testing {

// One customer: a name and a city code; no member, owns no player, every other field blank
// until a test sets it.
struct StatsCustomer {
  CustomerAddressRecord address;
  CustomerAccountRecord account;

  StatsCustomer(std::string_view last, std::string_view first, std::string_view city = "1") {
    address.setText(address.lastName, last);
    address.setText(address.firstName1, first);
    address.setText(address.cityCode, city);
    account.setText(account.ownsPlayer, "N");
    account.setText(account.memberFlag, "0");
  }
  StatsCustomer& with(CustomerAddressRecord::Handle field, std::string_view text) {
    address.setText(field, text);
    return *this;
  }
  StatsCustomer& with(CustomerAccountRecord::Handle field, std::string_view text) {
    account.setText(field, text);
    return *this;
  }
  StatsCustomer& member(std::string_view join, std::string_view expiry) {
    with(account.memberFlag, "1").with(account.joinDate, join);
    return with(account.expiryDate, expiry);
  }
  StatsCustomer& visits(std::string_view first, std::string_view last) {
    return with(account.firstVisitDate, first).with(account.lastVisitDate, last);
  }
  // The movie and player rentals (3 characters each) and dollars of period C.
  StatsCustomer& periodC(std::string_view movies, std::string_view players = "",
                         std::string_view dollars = "") {
    using B = CustomerAccountRecord;
    with(B::movieRents[Period::C], movies).with(B::playerRents[Period::C], players);
    return with(B::dollarsSpent[Period::C], dollars);
  }
};

inline ::testing::AssertionResult matchesStatsPrint(std::string_view name,
                                                    const std::string& printed) {
  return matchesGoldenPrint("cusstats", name, printed);
}

class StatsScenario : public ProgramScenario {
 public:
  StatsScenario() : ProgramScenario(ProgramId::cusstats) {
    auto& cities = context.state.optionText[6];
    cities[0] = "NO CITY";
    for (int c = 1; c <= 25; ++c) cities[c] = "CITY" + std::to_string(100 + c).substr(1);
  }

  StatsScenario& add(int store, int number, const StatsCustomer& customer) {
    customers_.insert_or_assign({store, number}, customer);
    return *this;
  }
  StatsScenario& highestNumbers(std::array<int, 4> highest) {
    highest_ = highest;
    return *this;
  }

  std::string run() {
    writeFiles();
    return ProgramScenario::run(mainMenu_);
  }
  void start() {
    writeFiles();
    startProgram(context);
    cusstats::startStatsProgram(context, stats);
  }
  // The Esc that prints, as the form runs it; "waiting" when the script ran out first.
  std::string print() {
    try {
      cusstats::printCustomerStatistics(context, stats);
      return "done";
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    }
  }

  Text& criterion(int k) { return stats.criteria[static_cast<std::size_t>(k)]; }
  Text& option(int k) { return stats.options[static_cast<std::size_t>(k)]; }

  // The keys and customer refs of work records 1..selectedCount, as "key:ref".
  std::string workFile() const {
    std::string list;
    for (int i = 1; i <= stats.selectedCount; ++i) {
      SortEntry e = readSortEntry(context, cusstats::statisticsSortVariant, i);
      if (!list.empty()) list += " ";
      list += trimRight(e.key) + ":" + trimRight(e.data);
    }
    return list;
  }
  int page() const {
    if (text(3, 1, 13) == " PAGE 1 OF 2 ") return 1;
    if (text(3, 1, 13) == " PAGE 2 OF 2 ") return 2;
    return 0;
  }

  cusstats::StatsProgram stats;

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
    writeEmptyCells(highest);
    KeysFile keys;
    keys.open(state);
    for (int store = 1; store <= 4; ++store)
      keys.setNumber(6 + store, 2,
                     static_cast<Number>(highest[static_cast<std::size_t>(store - 1)]));
    keys.close();
  }

  // The files are preallocated: every number up to the highest that holds no customer is an
  // empty cell ("XX").
  void writeEmptyCells(const std::array<int, 4>& highest) {
    const HandOverState& state = context.state;
    CustomerAddressRecord empty;
    empty.setText(empty.cityCode, "XX");
    for (int store = 1; store <= 4; ++store) {
      LayoutFile<CustomerAddressRecord> address;
      address.open(state, customerFileName(state, CustomerFileKind::address, store));
      for (int n = 1; n <= highest[static_cast<std::size_t>(store - 1)]; ++n)
        if (!customers_.contains({store, n})) address.write(n, empty);
    }
  }

  std::map<std::pair<int, int>, StatsCustomer> customers_;
  std::optional<std::array<int, 4>> highest_;
  bool written_ = false;
  MainMenu mainMenu_ = cusstats::statisticsMainMenu(stats);
};

}  // namespace qdn::testing
