// Drawn customers: an account family with one to five card holders, an address in one of the
// store's cities (most near the store), visits over the last five years and the counters of
// the three statistics periods (A this month, B this year, C since the store opened) in
// keeping with the visits.
#include "tools/demo/demo_customers.hpp"

#include <algorithm>
#include <optional>

#include "tools/demo/demo_configuration.hpp"
#include "tools/demo/demo_names.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

// Leap days are ignored, so an age or a membership year counted with this drifts by a day or so
// from the calendar.
constexpr int daysOfYear = 365;
// 1825 days. It bounds how long ago a first visit can lie and is also the length of statistics
// period C.
constexpr int storeAgeDays = 5 * daysOfYear;

using Address = CustomerAddressRecord;
using Account = CustomerAccountRecord;

std::string pick(DemoRandom& random, std::span<const std::string_view> words) {
  return std::string(random.pick(words));
}

// A birth date of someone age years old (give or take a year).
std::string birthDate(const DemoCalendar& calendar, DemoRandom& random, int age) {
  // For age 30 the offset falls between 10950 and 11314 days before today, so the person has lived
  // at least 30 years of 365 days.
  return calendar.daysFromToday(-(age * daysOfYear + random.below(daysOfYear)));
}

// One draw a statement: the order in which a compiler evaluates the operands of one
// expression is its own choice, and the same seed must give the same store with every compiler.
std::string streetText(DemoRandom& random) {
  // The three empty entries leave many streets without a direction; the others carry their own
  // trailing space.
  static constexpr std::string_view directions[] = {"", "", "", "W. ", "E. ", "S. ", "N. "};
  std::string street = std::to_string(random.between(100, 19999)) + " ";
  street += random.pick(directions);
  street += pick(random, streetNames()) + " ";
  street += pick(random, streetKinds());
  if (random.chance(10)) street += " #" + std::to_string(random.between(1, 340));
  return street;
}

std::string phoneText(std::string_view areaCode, DemoRandom& random) {
  // Padding keeps the last group at four digits: a draw of 42 gives 555-0042.
  return std::string(areaCode) + "-555-" + zeroPadded(random.below(10000), 4);
}

// Half the customers live in the store's own corner (the first four cities).
int drawCityCode(DemoRandom& random) {
  // The second branch can land on codes 1 to 4 as well, so their real share is 50 + 50 * 4 / 25 =
  // 58 percent.
  return random.chance(50) ? random.between(1, 4) : random.between(1, demoCityCount);
}

// Holder slots count from 1. Slot 2 is an adult partner, slots 3 to 5 are children, and birth
// dates are left out at random so that some records lack them.
void setHolders(Address& address, const DemoCalendar& calendar, DemoRandom& random, int holders) {
  int age = random.between(18, 80);
  address.setText(address.firstName[1], pick(random, firstNames()));
  if (random.chance(70)) address.setText(address.birthDate[1], birthDate(calendar, random, age));
  for (int k = 2; k <= holders; ++k) {
    bool partner = k == 2;
    // The partner is within six years of the first holder but never under 18: with age 20 and a
    // draw of -6 the result is 18, not 14.
    int holderAge = partner ? std::max(18, age + random.between(-6, 6)) : random.between(3, 17);
    address.setText(address.firstName[k], pick(random, partner ? firstNames() : childNames()));
    if (random.chance(75))
      address.setText(address.birthDate[k], birthDate(calendar, random, holderAge));
  }
  // birthDate serves here as a plain "so many years ago" date, and only a family with a second
  // holder gets an anniversary.
  if (holders >= 2 && random.chance(60))
    address.setText(address.anniversaryDate, birthDate(calendar, random, random.between(1, 40)));
}

// The limits are cumulative: 45 percent have one holder, 35 two, 10 three, 6 four and 4 five.
int drawHolders(DemoRandom& random) {
  int draw = random.below(100);
  return draw < 45 ? 1 : draw < 80 ? 2 : draw < 90 ? 3 : draw < 96 ? 4 : 5;
}

// The city code with what goes with the city: its zip code and telephone area. Code 0 leaves
// the code blank and the customer in the store's own city.
void setCity(Address& address, int code, DemoRandom& random) {
  // Codes count from 1 and the entries from 0, so code 21 reads entry 20. Code 0 shares entry 0
  // with code 1, and a code above demoCityCount would read past the list.
  const DemoCity& city = demoCities()[static_cast<std::size_t>(code == 0 ? 0 : code - 1)];
  address.setText(address.cityCode, code == 0 ? "" : std::to_string(code));
  std::string zip(city.zip);
  if (random.chance(15)) zip += "-" + zeroPadded(random.below(10000), 4);
  address.setText(address.zipCode, zip);
  address.setText(address.homePhone, phoneText(city.areaCode, random));
  // The chance is drawn in its own statement before the phone number, which keeps the order of
  // draws fixed. Someone without work gets a blank number.
  bool works = random.chance(60);
  address.setText(address.workPhone, works ? phoneText(city.areaCode, random) : "");
}

// Each step draws from the same generator, so moving or adding one changes everything drawn after
// it for a given seed.
Address makeAddress(const DemoCalendar& calendar, DemoRandom& random) {
  Address address;
  address.setText(address.lastName, pick(random, lastNames()));
  setHolders(address, calendar, random, drawHolders(random));
  address.setText(address.street, streetText(random));
  setCity(address, random.chance(2) ? 0 : drawCityCode(random), random);
  address.setText(address.state, "CO");
  return address;
}

// Days since the visits began and since the last one; a recent last visit is likelier.
struct Visits {
  int firstAgo = -1;  // -1: never visited
  int lastAgo = -1;
};

// The result keeps 0 <= lastAgo <= firstAgo, which setMembership relies on when it draws a day
// between the two.
Visits drawVisits(DemoRandom& random) {
  int firstAgo = random.below(storeAgeDays);
  // The smaller of two draws favours customers who started recently.
  firstAgo = std::min(firstAgo, random.below(storeAgeDays));
  int lastAgo = random.below(firstAgo + 1);
  // No last visit is more than 149 days back. With firstAgo 400 and draws of 300 and 80, lastAgo
  // becomes 80.
  lastAgo = std::min(lastAgo, random.below(150));
  return {firstAgo, lastAgo};
}

void setMoney(Account& account, Account::Handle field, long long cents) {
  account.setText(field, moneyText(cents));
}

void setMembership(Account& account, const DemoCalendar& calendar, DemoRandom& random,
                   const Visits& visits) {
  // The test for no visits comes first, so the -1 markers never reach the range drawn below.
  if (visits.firstAgo < 0 || random.chance(40)) {
    account.setText(account.memberFlag, "0");
    setMoney(account, account.membershipFeesCharged, 0);
    return;
  }
  // Joining falls on or between the first and the last visit.
  int joinAgo = random.between(visits.lastAgo, visits.firstAgo);
  int years = random.chance(20) ? 2 : 1;
  account.setText(account.memberFlag, "1");
  account.setText(account.joinDate, calendar.daysFromToday(-joinAgo));
  // Some memberships have already run out: one year joined 100 days ago ends in 265 days, joined
  // 500 days ago it ended 135 days ago.
  account.setText(account.expiryDate, calendar.daysFromToday(years * daysOfYear - joinAgo));
  setMoney(account, account.membershipFeesCharged, 2500LL * years);
}

// Rentals of one period: rate a month over the days the period and the visits share, none
// when the last visit lies before the period began.
int periodRentals(int ratePerMonth, int periodDays, const Visits& visits) {
  // Today is day 0, so on the 10th of a month the period has 10 days: a last visit 9 days ago was
  // on the 1st and counts, one 10 days ago does not.
  if (visits.firstAgo < 0 || visits.lastAgo >= periodDays) return 0;
  // The +1 counts the first day itself. A rate of 6 over 100 days with a first visit 49 days ago
  // gives 6 * 50 / 30 = 10. Multiplying before dividing keeps part months from being lost.
  return std::min(999, ratePerMonth * std::min(periodDays, visits.firstAgo + 1) / 30);
}

// One pair of rates serves all three periods, so the rental counts can only stay equal or grow
// from this month to this year to the store's whole life.
void setStatistics(Account& account, const DemoCalendar& calendar, DemoRandom& random,
                   const Visits& visits, bool ownsPlayer) {
  int movieRate = random.between(0, 12);
  // Owners of a player rent one at a rate of 0 or 1 a month. Others go up to half their movie
  // rate, with an upper limit of at least 1: a movie rate of 9 allows 0 to 4.
  int playerRate = ownsPlayer ? random.below(2) : random.between(0, std::max(1, movieRate / 2));
  const int periodDays[] = {calendar.dayOfMonth(), calendar.dayOfYear(), storeAgeDays};
  for (int p = 1; p <= 3; ++p) {
    int days = periodDays[p - 1];
    int movies = periodRentals(movieRate, days, visits);
    int players = periodRentals(playerRate, days, visits);
    // Amounts are in cents. Ten movies and two players come to 2490 + 998 = 3488, plus up to 1999
    // of other spending, which is added only when movies were rented.
    long long dollars = std::min(
        999999LL, 249LL * movies + 499LL * players + (movies > 0 ? random.below(2000) : 0));
    account.setText(account.movieRents[p], std::to_string(movies));
    account.setText(account.playerRents[p], std::to_string(players));
    setMoney(account, account.dollarsSpent[p], dollars);
  }
}

void setBalances(Account& account, DemoRandom& random) {
  int late = random.chance(70) ? 0 : random.between(1, 12);
  account.setText(account.lateInvoiceCount, std::to_string(late));
  // Hours and fees are multiples of the late count, so a customer without late invoices gets zero
  // for both, although the factors are still drawn.
  account.setText(account.lateInvoiceHours,
                  std::to_string(std::min(999, late * random.between(2, 30))));
  setMoney(account, account.lateFeesCharged, late * random.between(100, 450));
  account.setText(account.movieCredits,
                  std::to_string(random.chance(80) ? 0 : random.between(1, 5)));
  int draw = random.below(100);
  // 85 percent owe nothing, 10 percent owe 2.00 to 60.00 and 5 percent have a negative balance of
  // 1.00 to 25.00.
  long long charges = draw < 85   ? 0
                      : draw < 95 ? random.between(200, 6000)
                                  : -random.between(100, 2500);
  setMoney(account, account.accountCharges, charges);
  setMoney(account, account.lateFeesDue, random.chance(85) ? 0 : random.between(100, 1500));
  // One customer in ten has a deposit, of 50.00 or 100.00 with equal chance; the second chance is
  // drawn only for those.
  setMoney(account, account.depositsOnFile,
           random.chance(90)   ? 0
           : random.chance(50) ? 5000
                               : 10000);
}

// The visits have to be drawn before the membership and the statistics, since both are derived
// from them.
Account makeAccount(const DemoCalendar& calendar, DemoRandom& random) {
  Account account;
  bool ownsPlayer = random.chance(55);
  account.setText(account.ownsPlayer, ownsPlayer ? "Y" : "N");
  // Visits{} keeps the -1 markers: no visit dates are written, setMembership makes no member and
  // the rental counts come out as zero.
  Visits visits = random.chance(3) ? Visits{} : drawVisits(random);
  if (visits.firstAgo >= 0) {
    account.setText(account.firstVisitDate, calendar.daysFromToday(-visits.firstAgo));
    account.setText(account.lastVisitDate, calendar.daysFromToday(-visits.lastAgo));
  }
  setMembership(account, calendar, random, visits);
  setBalances(account, random);
  setStatistics(account, calendar, random, visits, ownsPlayer);
  return account;
}

// A member who joined joinAgo days ago; the membership ends expiresIn days from today (none:
// a blank expiry date).
void setMember(Account& account, const DemoCalendar& calendar, int joinAgo,
               std::optional<int> expiresIn) {
  // This runs on an account that is already drawn and overwrites its membership. The expiry is
  // given apart from the joining day so that a case can place it exactly on, before or after
  // today.
  std::string joined = calendar.daysFromToday(-joinAgo);
  account.setText(account.memberFlag, "1");
  account.setText(account.joinDate, joined);
  account.setText(account.expiryDate, expiresIn ? calendar.daysFromToday(*expiresIn) : "");
  setMoney(account, account.membershipFeesCharged, 2500);
  // A member came in on the day of joining, so the visits reach back at least that far.
  double joinDay = calendar.todayNumber() - joinAgo;
  auto day = [&](Account::Handle field) { return calendar.number(account.view(field)); };
  // A blank date is tested first and never converted. For a member who joined 365 days ago, a
  // first visit 100 days ago moves back to the joining day, while one 900 days ago stays.
  if (account.isBlank(account.firstVisitDate) || day(account.firstVisitDate) > joinDay)
    account.setText(account.firstVisitDate, joined);
  // Drawn last visits are at most 149 days old and the cases join 200 or more days ago, so for
  // them only a blank date is filled here.
  if (account.isBlank(account.lastVisitDate) || day(account.lastVisitDate) < joinDay)
    account.setText(account.lastVisitDate, joined);
}

// Resets what visits and membership produce. Account charges, deposits and player ownership keep
// their drawn values.
void clearVisits(Account& account) {
  account.setText(account.memberFlag, "0");
  for (auto field : {account.lateInvoiceCount, account.lateInvoiceHours, account.movieCredits})
    account.setText(field, "0");
  for (auto field : {account.lateFeesCharged, account.membershipFeesCharged, account.lateFeesDue})
    setMoney(account, field, 0);
  for (auto field :
       {account.firstVisitDate, account.lastVisitDate, account.joinDate, account.expiryDate})
    account.setText(field, "");
  for (int p = 1; p <= 3; ++p) {
    account.setText(account.movieRents[p], "0");
    account.setText(account.playerRents[p], "0");
    setMoney(account, account.dollarsSpent[p], 0);
  }
}

void setFiveHolders(Address& address, const DemoCalendar& calendar, DemoRandom& random) {
  for (int k = 1; k <= 5; ++k) {
    address.setText(address.firstName[k], pick(random, k <= 2 ? firstNames() : childNames()));
    // The adults are about 42; the children in slots 3, 4 and 5 come out at about 6, 10 and 14.
    address.setText(address.birthDate[k], birthDate(calendar, random, k <= 2 ? 42 : 4 * k - 6));
  }
}

// Born and married on today's month and day, some years ago.
void setDaysOfToday(Address& address, const DemoCalendar& calendar) {
  // The first six characters are "MM-DD-" with the second dash, so only a year has to be appended:
  // 03-15-1994 gives 03-15-1961 and 03-15-1985.
  std::string monthDay = calendar.todayText().substr(0, 6);
  address.setText(address.birthDate[1], monthDay + std::to_string(calendar.year() - 33));
  // An anniversary needs a partner; a name that was already drawn is kept.
  if (address.isBlank(address.firstName[2])) address.setText(address.firstName[2], "PAT");
  address.setText(address.anniversaryDate, monthDay + std::to_string(calendar.year() - 9));
}

// Changes only the fields a case is about; the rest of the customer stays as drawn.
void applyCase(CustomerCase which, Customer& customer, const DemoCalendar& calendar,
               DemoRandom& random) {
  Address& address = customer.address;
  Account& account = customer.account;
  switch (which) {
    case CustomerCase::expiringToday:
      setMember(account, calendar, daysOfYear, 0);
      break;
    case CustomerCase::expiredYesterday:
      setMember(account, calendar, daysOfYear + 1, -1);
      break;
    case CustomerCase::blankExpiry:
      setMember(account, calendar, 200, std::nullopt);
      break;
    case CustomerCase::expiringTomorrow:
      setMember(account, calendar, daysOfYear - 1, 1);
      break;
    case CustomerCase::neverVisited:
      clearVisits(account);
      address.setText(address.birthDate[1], "");
      break;
    case CustomerCase::blankCityCode:
      // Only the code changes in this and the next two cases. Zip code and phones still belong to
      // the city drawn before.
      address.setText(address.cityCode, "");
      break;
    case CustomerCase::zeroCityCode:
      address.setText(address.cityCode, "00");
      break;
    case CustomerCase::cityCodeAboveList:
      // The list ends at demoCityCount, 25, so 31 matches no entry.
      address.setText(address.cityCode, "31");
      break;
    case CustomerCase::negativeBalance:
      // A balance of -18.75, with late fees and deposits cleared so that no other amount stands
      // beside it.
      setMoney(account, account.accountCharges, -1875);
      setMoney(account, account.lateFeesDue, 0);
      setMoney(account, account.depositsOnFile, 0);
      break;
    case CustomerCase::fiveCardHolders:
      setFiveHolders(address, calendar, random);
      break;
    case CustomerCase::birthdayToday:
      setDaysOfToday(address, calendar);
      break;
    case CustomerCase::longCityName:
      // Going through setCity also redraws zip code and phones to match the new city.
      setCity(address, 21, random);
      break;
    case CustomerCase::accentedCityName:
      setCity(address, 24, random);
      break;
    case CustomerCase::removedCustomer:
      address.setText(address.cityCode, "XX");
      break;
  }
}

// The inverse of customerCaseRecord: record 17 gives 14 / 7 = 2, blankExpiry. Record 94 holds the
// last case, and 101 would give 14 and is refused.
std::optional<CustomerCase> caseAt(int record) {
  if (record < 3 || (record - 3) % 7 != 0 || (record - 3) / 7 >= customerCaseCount)
    return std::nullopt;
  return static_cast<CustomerCase>((record - 3) / 7);
}

}  // namespace

int customerCaseRecord(CustomerCase which) { return 3 + 7 * static_cast<int>(which); }

// The generator is taken by value, so the caller's own copy does not advance.
std::vector<Customer> makeCustomers(int count, const DemoCalendar& calendar, DemoRandom random) {
  std::vector<Customer> customers;
  customers.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    // Braces evaluate their items from left to right, so the address is always drawn before the
    // account. A call with parentheses would leave that order to the compiler.
    Customer customer{makeAddress(calendar, random), makeAccount(calendar, random)};
    // All fourteen cases appear only when count is above 94, the record of the last one.
    auto which = n < count ? caseAt(n) : std::nullopt;  // the last record stays a customer
    if (which) {
      applyCase(*which, customer, calendar, random);
    } else if (n < count && random.chance(3)) {
      applyCase(CustomerCase::removedCustomer, customer, calendar, random);
    }
    customers.push_back(std::move(customer));
  }
  return customers;
}

// Both files are built in the same order, so record n of each belongs to customer n.
StoreCustomers writeCustomers(const std::string& directory, int store,
                              const std::vector<Customer>& customers) {
  std::string addresses, accounts;
  addresses.reserve(customers.size() * CustomerAddressRecord::length);
  accounts.reserve(customers.size() * CustomerAccountRecord::length);
  StoreCustomers written{store, static_cast<int>(customers.size()), {}};
  for (std::size_t i = 0; i < customers.size(); ++i) {
    addresses += customers[i].address.bytes();
    accounts += customers[i].account.bytes();
    // Empty cells are written to the files like any record but left out of the numbers that
    // invoices draw from. Numbers count from 1, hence the +1.
    if (!isEmptyCell(customers[i].address)) written.numbers.push_back(static_cast<int>(i) + 1);
  }
  // The state is needed only to form the file names within the given directory.
  HandOverState state;
  state.dataDirectory = directory;
  writeRecordFile(customerFileName(state, CustomerFileKind::address, store),
                  CustomerAddressRecord::length, addresses);
  writeRecordFile(customerFileName(state, CustomerFileKind::account, store),
                  CustomerAccountRecord::length, accounts);
  return written;
}

}  // namespace qdn::demo
