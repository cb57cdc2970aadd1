/*
 * Turns a store choice into number ranges, walks them through one reused set of customer files,
 * and for later reading by reference keeps a separate set open per store. During a pass control
 * goes to the caller's steps, and Esc leaves as an exception that the overload with a work file
 * catches only to flush. In StoreFiles the caller names the store, and both public methods go
 * through current, which picks the file set and sets the state's store digit.
 */
#include "records/customer_pass.hpp"

#include <optional>

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"

namespace qdn {

namespace {

int customerNumberOf(const Text& text) {
  return wholeNumberWithin(textToNumber(text), 0, maxCustomerNumber);
}

void checkForEscape(ProgramContext& context) {
  std::optional<platform::Key> key = context.keyboard().check();
  if (key && *key == platform::Key::typed(platform::keys::escape)) throw ReportAbandoned{};
}

}  // namespace

HighestNumbers highestCustomerNumbers(const KeysFile& keys) {
  HighestNumbers highest{};
  for (int store = firstStore; store <= lastStore; ++store)
    highest[static_cast<std::size_t>(store)] = highestCustomerNumber(keys, store);
  return highest;
}

std::vector<StoreRange> storeRangesOf(const Text& store, const Text& first, const Text& last,
                                      const HighestNumbers& highest) {
  // first and last are not looked at for "A".
  if (store == "A") {
    std::vector<StoreRange> all;
    for (int s = firstStore; s <= lastStore; ++s)
      all.push_back({s, 1, highest[static_cast<std::size_t>(s)]});
    return all;
  }
  int s = wholeNumberWithin(textToNumber(store), firstStore, lastStore);
  return {{s, customerNumberOf(first), customerNumberOf(last)}};
}

void passOverCustomers(ProgramContext& context, CustomerFiles& files,
                       const std::vector<StoreRange>& ranges, const CustomerPassSteps& steps) {
  for (const StoreRange& range : ranges) {
    context.loopI = range.store;  // the loop counters tell the error screen where it struck
    // Cleared before the open, so an error there is not shown with the previous store's last
    // customer.
    context.loopJ = 0;
    files.openCustomerFiles(context.state, range.store);
    files.readInOrder();
    if (steps.startStore) steps.startStore(range);
    // Both ends are included. A highest number of 0 gives the range 1 to 0: the files are opened
    // and startStore runs, but no customer is visited.
    for (int n = range.first; n <= range.last; ++n) {
      context.loopJ = n;
      if (steps.progress) steps.progress(range, n);
      // Esc leaves before the visit, so customer n has been announced by progress but not visited.
      checkForEscape(context);
      // Unlike the other two steps, visit must be set: calling an empty std::function throws.
      steps.visit(range, n, files);
    }
  }
}

void passOverCustomers(ProgramContext& context, CustomerFiles& files,
                       const std::vector<StoreRange>& ranges, const CustomerPassSteps& steps,
                       WorkFileWriter& work) {
  try {
    passOverCustomers(context, files, ranges, steps);
  } catch (const ReportAbandoned&) {
    work.flush();
    throw;
  }
  work.flush();
}

// numberText of a whole number below 10,000,000 is its plain digits; to_string writes them
// without the detour through the shortest single-precision form.
std::string customerRefOf(int store, int customer) {
  return std::to_string(store) + std::to_string(customer);
}

CustomerRef customerRefFrom(std::string_view ref) {
  double store = textToNumber(ref.substr(0, 1));
  double customer = textToNumber(ref.substr(ref.size() < 4 ? 0 : ref.size() - 4));
  return {wholeNumberWithin(store, 0, 9), wholeNumberWithin(customer, 0, maxCustomerNumber)};
}

// Each store has its own slot, so stores 1, 2, 1 open two pairs, and the third call only sets the
// digit back to "1". A store number beyond the array makes at() throw before state changes.
CustomerFiles& StoreFiles::current(HandOverState& state, int store) {
  CustomerFiles& files = files_.at(static_cast<std::size_t>(store));
  if (files.openStore() == store) {
    state.storeNumberText = std::to_string(store);  // as openCustomerFiles sets it
  } else {
    files.openCustomerFiles(state, store);
    if (order_ == Order::byNumber) files.readInOrder();
  }
  return files;
}

const CustomerFiles& StoreFiles::filesOf(HandOverState& state, int store) {
  return current(state, store);
}

CustomerAddressView StoreFiles::addressOf(HandOverState& state, int store, int customer) {
  CustomerFiles& files = current(state, store);
  return order_ == Order::byNumber ? files.addressView(customer) : files.freshAddressView(customer);
}

}  // namespace qdn
