// The customer files of the four stores, CUSTA-<s>.FIL and CUSTB-<s>.FIL. Each store's
// customers are numbered 1..count, the last record always a customer; a few records on the way
// are empty cells ("XX" city code) left by removed customers, their old bytes still there.
// Every store opens with the same line-up of special cases (records 3, 10, 17, ...: a
// membership expiring today, blank dates, city codes 0 and above the list, a negative balance,
// five card holders, ...) so that each one exists whatever the seed; the rest is drawn.
#pragma once

#include <string>
#include <vector>

#include "records/customer_records.hpp"
#include "tools/demo/demo_dates.hpp"
#include "tools/demo/demo_random.hpp"

namespace qdn::demo {

// The special cases, in the order of their records.
enum class CustomerCase {
  expiringToday,
  expiredYesterday,
  blankExpiry,
  expiringTomorrow,
  neverVisited,
  blankCityCode,
  zeroCityCode,
  cityCodeAboveList,
  negativeBalance,
  fiveCardHolders,
  birthdayToday,
  longCityName,
  accentedCityName,
  removedCustomer,
};
inline constexpr int customerCaseCount = 14;
// The record of case k: 3 + 7 k.
int customerCaseRecord(CustomerCase which);

// The customers of one store an invoice may name: the numbers that are not empty cells.
struct StoreCustomers {
  int store = 0;
  int highest = 0;
  std::vector<int> numbers;
};

std::vector<Customer> makeCustomers(int count, const DemoCalendar& calendar, DemoRandom random);
StoreCustomers writeCustomers(const std::string& directory, int store,
                              const std::vector<Customer>& customers);

}  // namespace qdn::demo
