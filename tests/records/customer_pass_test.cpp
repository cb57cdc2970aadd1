// The pass over the customer files and the way back from a work file: which stores and numbers
// a run reads, in what order, what Esc does, and which store's files a customer is read from.
#include "records/customer_pass.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "frame/sort_file.hpp"
#include "records/layout_file.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

// Customer n of store s is named "S<s>N<n>".
struct Stores {
  testing::HeadlessProgram program;

  Stores() {
    HandOverState& state = program.context.state;
    for (int store = firstStore; store <= lastStore; ++store) {
      LayoutFile<CustomerAddressRecord> address;
      address.open(state, customerFileName(state, CustomerFileKind::address, store));
      for (int n = 1; n <= 3; ++n) {
        CustomerAddressRecord record;
        record.setText(record.lastName, "S" + std::to_string(store) + "N" + std::to_string(n));
        address.write(n, record);
      }
    }
  }
  std::string nameIn(const CustomerFiles& files, int n) const {
    return trimRight(files.readAddress(n).text(CustomerAddressRecord::lastName));
  }
  // Another station renames customer n of a store.
  void rename(int store, int n, std::string_view name) {
    HandOverState& state = program.context.state;
    LayoutFile<CustomerAddressRecord> address;
    address.open(state, customerFileName(state, CustomerFileKind::address, store));
    CustomerAddressRecord record = address.read(n);
    record.setText(record.lastName, name);
    address.write(n, record);
  }
};

std::string lastNameOf(const CustomerAddressView& address) {
  return trimRight(std::string(address.view(address.lastName)));
}

TEST(StoreRanges, AllStoresOrOneStoreWithItsRange) {
  // The entry at index 0 belongs to no store; stores 1 to 4 have 120, 345, 0 and 9999.
  HighestNumbers highest{0, 120, 345, 0, 9999};
  auto text = [](const std::vector<StoreRange>& ranges) {
    std::string list;
    for (const StoreRange& r : ranges)
      list += std::to_string(r.store) + ":" + std::to_string(r.first) + "-" +
              std::to_string(r.last) + " ";
    return list;
  };
  // With "A" the typed 5 and 7 are ignored and each store runs from 1 to its highest number. Store
  // 3, whose highest is 0, stays in the list as the empty range 1-0. A single store takes the
  // typed range, where an empty first number counts as 0 and 12345 comes out as 9999.
  EXPECT_EQ(text(storeRangesOf("A", "5", "7", highest)), "1:1-120 2:1-345 3:1-0 4:1-9999 ");
  EXPECT_EQ(text(storeRangesOf("2", "5", "7", highest)), "2:5-7 ");
  EXPECT_EQ(text(storeRangesOf("4", "", "12345", highest)), "4:0-9999 ");
}

TEST(CustomerRefs, StoreDigitAndNumberSideBySideAndBack) {
  struct Case {
    int store, customer;
    std::string ref;
  };
  for (const Case& c : {Case{2, 57, "257"}, Case{1, 1234, "11234"}, Case{4, 1, "41"}}) {
    EXPECT_EQ(customerRefOf(c.store, c.customer), c.ref);
    // The reference is padded to five characters, one for the store and up to four for the number,
    // so "41" is read back from "41   ".
    CustomerRef back = customerRefFrom(c.ref + std::string(5 - c.ref.size(), ' '));
    EXPECT_EQ(back.store, c.store) << c.ref;
    EXPECT_EQ(back.customer, c.customer) << c.ref;
  }
  // A blank reference gives 0 for both, and no store has that number.
  CustomerRef blank = customerRefFrom("     ");
  EXPECT_EQ(blank.store, 0);
  EXPECT_EQ(blank.customer, 0);
}

TEST(CustomerPass, ReadsEveryRangeInOrderFromItsStoresFiles) {
  Stores stores;
  CustomerFiles files;
  std::vector<std::string> seen;
  CustomerPassSteps steps;
  // All three steps write into one list, so the comparison below checks their order among each
  // other as well as their values.
  steps.startStore = [&](const StoreRange& r) { seen.push_back("store " + std::to_string(r.store)); };
  steps.progress = [&](const StoreRange&, int n) { seen.push_back("at " + std::to_string(n)); };
  steps.visit = [&](const StoreRange& r, int n, const CustomerFiles& open) {
    EXPECT_EQ(stores.program.context.state.storeNumberText, std::to_string(r.store));
    seen.push_back(stores.nameIn(open, n));
  };
  // Store 3 is given before store 1 and must be read first: the pass keeps the order of the list
  // and does not sort it.
  passOverCustomers(stores.program.context, files, {{3, 2, 3}, {1, 1, 1}}, steps);
  EXPECT_EQ(seen, (std::vector<std::string>{"store 3", "at 2", "S3N2", "at 3", "S3N3", "store 1",
                                            "at 1", "S1N1"}));
  // The files of the last store read are still open after the pass.
  EXPECT_EQ(files.openStore(), 1);
}

TEST(CustomerPass, EscBetweenCustomersAbandonsOtherKeysAreTaken) {
  Stores stores;
  // The pass meets x, then no key, then Esc, so customers 1 and 2 are visited and customer 3 is
  // not; x is used up without stopping anything.
  stores.program.keys().type("x").idle(1).type("\x1b");
  CustomerFiles files;
  int visited = 0;
  CustomerPassSteps steps;
  // Only visit is set, so this also runs the pass with startStore and progress left empty.
  steps.visit = [&](const StoreRange&, int, const CustomerFiles&) { ++visited; };
  EXPECT_THROW(passOverCustomers(stores.program.context, files, {{2, 1, 3}}, steps),
               ReportAbandoned);
  EXPECT_EQ(visited, 2);
}

// Entries wait in the writer; Esc between customers still leaves them all in the work file.
TEST(CustomerPass, AWorkFilePassLeftByEscKeepsEveryEntrySoFar) {
  Stores stores;
  ProgramContext& context = stores.program.context;
  stores.program.keys().idle(2).type("\x1b");
  openSortFile(context, SortVariant::textKey);
  WorkFileWriter work(context, SortVariant::textKey);
  int written = 0;
  CustomerPassSteps steps;
  steps.visit = [&](const StoreRange& r, int n, const CustomerFiles&) {
    // Entries are numbered from 1, the numbers they are read back by below.
    work.write(++written, "KEY", customerRefOf(r.store, n));
  };
  CustomerFiles files;
  // The pass is given the writer besides the step that fills it. The entries are read back while
  // work is still in scope, so they cannot owe their place in the file to its destructor.
  EXPECT_THROW(passOverCustomers(context, files, {{2, 1, 3}}, steps, work), ReportAbandoned);
  // Reading entries 1 and 2 makes sense only if both were written, so the test stops here
  // otherwise.
  ASSERT_EQ(written, 2);
  // Store 2 and customer 1, padded to five characters.
  EXPECT_EQ(readSortEntry(context, SortVariant::textKey, 1).data, "21   ");
  EXPECT_EQ(readSortEntry(context, SortVariant::textKey, 2).data, "22   ");
  releaseSortFile(context);
}

// Going back to a store whose files are already open makes them current again, digit and all.
TEST(StoreFiles, EachCustomerIsReadFromItsOwnStoreWhateverCameBefore) {
  Stores stores;
  StoreFiles files;
  HandOverState& state = stores.program.context.state;
  // The third and fifth reads go back to stores 1 and 2 after another store was current, so files
  // left over from the store before would give a wrong name, such as S4N2 for S2N2.
  const std::vector<std::pair<int, int>> order = {{1, 1}, {2, 3}, {1, 2}, {4, 1}, {2, 2}};
  for (auto [store, n] : order) {
    const CustomerFiles& open = files.filesOf(state, store);
    EXPECT_EQ(state.storeNumberText, std::to_string(store));
    EXPECT_EQ(stores.nameIn(open, n), "S" + std::to_string(store) + "N" + std::to_string(n));
  }
}

// Sorted customers come in no order, so each address is read at its call: a customer renamed
// since the one before it, or since the same customer was read just before, shows the new name.
TEST(StoreFiles, InSortedOrderEachAddressIsReadAtItsCall) {
  Stores stores;
  StoreFiles files(StoreFiles::Order::sorted);
  HandOverState& state = stores.program.context.state;
  EXPECT_EQ(lastNameOf(files.addressOf(state, 2, 3)), "S2N3");
  stores.rename(2, 3, "AGAIN");
  EXPECT_EQ(lastNameOf(files.addressOf(state, 2, 3)), "AGAIN");
  stores.rename(1, 2, "CHANGED");
  EXPECT_EQ(lastNameOf(files.addressOf(state, 1, 1)), "S1N1");
  EXPECT_EQ(lastNameOf(files.addressOf(state, 1, 2)), "CHANGED");
  EXPECT_EQ(state.storeNumberText, "1");
  EXPECT_EQ(lastNameOf(files.addressOf(state, 2, 3)), "AGAIN");
  EXPECT_EQ(state.storeNumberText, "2");
  EXPECT_EQ(lastNameOf(files.addressOf(state, 4, 9)), "");  // past the end: blanks
}

// In number order the files read ahead, but only from the first read of the run: what another
// station wrote before it is there, and each customer comes from his own store's window.
TEST(StoreFiles, InNumberOrderTheWindowIsReadWhenTheRunComesToIt) {
  Stores stores;
  HandOverState& state = stores.program.context.state;
  stores.rename(3, 2, "BEFORE");
  StoreFiles files(StoreFiles::Order::byNumber);
  const std::vector<std::pair<int, int>> order = {{1, 1}, {1, 3}, {3, 1}, {3, 2}, {4, 3}};
  const std::vector<std::string> names = {"S1N1", "S1N3", "S3N1", "BEFORE", "S4N3"};
  for (std::size_t k = 0; k < order.size(); ++k) {
    auto [store, n] = order[k];
    EXPECT_EQ(lastNameOf(files.addressOf(state, store, n)), names[k]) << k;
    EXPECT_EQ(state.storeNumberText, std::to_string(store)) << k;
  }
  stores.rename(1, 2, "LATER");
  StoreFiles next(StoreFiles::Order::byNumber);
  EXPECT_EQ(lastNameOf(next.addressOf(state, 1, 2)), "LATER");
}

}  // namespace
}  // namespace qdn
