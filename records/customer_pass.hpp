// The pass over the customer files that the label and statistics runs make: the stores of the
// run one after the other (all four for store "A"), each pair of files opened and read in
// number order, with a look at the keyboard between customers where Esc abandons the pass.
// Then the way back: a work file keeps each chosen customer as the store's digit and the
// customer's number side by side, and a printing run reads the customers back from the files
// of whichever store each one belongs to.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program_context.hpp"
#include "frame/sort_file.hpp"
#include "records/customer_records.hpp"

namespace qdn {

// The customers first..last of one store.
struct StoreRange {
  int store = 0;
  int first = 0;
  int last = 0;
};

// The highest customer number of stores 1 to 4 (entry 0 unused), read from KEYS.FIL.
using HighestNumbers = std::array<int, lastStore + 1>;
HighestNumbers highestCustomerNumbers(const KeysFile& keys);

// The ranges of a run: for store "A" stores 1 to 4, each from 1 to its highest number; else
// the store the text names (held to 1..4) from `first` to `last` (held to 0..9999).
std::vector<StoreRange> storeRangesOf(const Text& store, const Text& first, const Text& last,
                                      const HighestNumbers& highest);

struct CustomerPassSteps {
  // Optional: once a store's files are open, before its first customer.
  std::function<void(const StoreRange&)> startStore;
  // Before each customer, ahead of the look at the keyboard.
  std::function<void(const StoreRange&, int customer)> progress;
  // Each customer of the range; the files are those of range.store.
  std::function<void(const StoreRange&, int customer, const CustomerFiles&)> visit;
};

// Reads the ranges in order through `files`, which end open on the last store. A key read
// between customers is taken; Esc throws ReportAbandoned. loopI holds the store, loopJ the
// customer (0 while the store's files are opened).
void passOverCustomers(ProgramContext& context, CustomerFiles& files,
                       const std::vector<StoreRange>& ranges, const CustomerPassSteps& steps);
// The same for a pass whose visits write the work file: what waits in the writer goes to the
// file when the pass ends, also when Esc leaves it, so the file holds every entry so far.
void passOverCustomers(ProgramContext& context, CustomerFiles& files,
                       const std::vector<StoreRange>& ranges, const CustomerPassSteps& steps,
                       WorkFileWriter& work);

// A customer as a work file keeps it: numberText of the store followed by numberText of the
// customer number ("257" for customer 57 of store 2).
std::string customerRefOf(int store, int customer);

struct CustomerRef {
  int store = 0;     // the number in the first character
  int customer = 0;  // the number in the last four characters
};
CustomerRef customerRefFrom(std::string_view ref);

// The customer files of the stores one printing run has come to, each pair opened at the first
// customer of its store in the run. Customers in sorted order go from store to store nearly
// every line; each change makes that store's files the current ones (storeNumberText its
// digit) without opening them again.
class StoreFiles {
 public:
  // How the run goes through the customers of each store: in number order, so that each
  // store's files read ahead (CustomerFiles::readInOrder), or in another order, each address
  // read afresh.
  enum class Order { byNumber, sorted };
  explicit StoreFiles(Order order = Order::sorted) : order_(order) {}

  const CustomerFiles& filesOf(HandOverState& state, int store);
  // The address record of a customer of store 1..4, read at this call from the files of the
  // store (in number order through the read-ahead window, which this call may fetch). Valid
  // until the store's address file is read again.
  CustomerAddressView addressOf(HandOverState& state, int store, int customer);

 private:
  CustomerFiles& current(HandOverState& state, int store);

  Order order_;
  std::array<CustomerFiles, lastStore + 1> files_;
};

}  // namespace qdn
