// A program that reads the customer files, on the headless platform, on a small store written
// by code (see customer_store.hpp) and a city list (CITY01 .. CITY25). The store is written once,
// when the program first runs or starts; add and highestNumbers give back the program's own
// scenario, so that a test chains them.
#pragma once

#include <array>

#include "support/customer_store.hpp"
#include "support/program_scenario.hpp"

namespace qdn::testing {

template <class Scenario>
class CustomerScenario : public ProgramScenario {
 public:
  CustomerScenario(ProgramId id, CustomerGaps gaps) : ProgramScenario(id), gaps_(gaps) {
    nameTestCities(context.state);
  }

  // Customer n of store s (1..4).
  Scenario& add(int store, int number, const TestCustomer& customer) {
    customers_.add(store, number, customer);
    return static_cast<Scenario&>(*this);
  }
  // The highest customer numbers of stores 1 to 4 in KEYS.FIL, in place of the number of the
  // last customer added to each store.
  Scenario& highestNumbers(std::array<int, 4> highest) {
    customers_.highestNumbers(highest);
    return static_cast<Scenario&>(*this);
  }

 protected:
  void writeFiles() {
    if (written_) return;
    written_ = true;
    customers_.write(context.state, gaps_);
  }

 private:
  CustomerStore customers_;
  CustomerGaps gaps_;
  bool written_ = false;
};

}  // namespace qdn::testing
