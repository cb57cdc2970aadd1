// Customer files: names, the pair of records of one customer, membership and city.
#include "records/customer_records.hpp"

#include <stdexcept>

#include "frame/dates.hpp"
#include "frame/numbers.hpp"
#include "records/option_lists.hpp"

namespace qdn {

namespace {

// Called before anything is closed or changed, so a bad store number leaves the open files and
// storeNumberText as they were.
void requireStore(int store) {
  if (store < firstStore || store > lastStore)
    throw std::out_of_range("there is no store " + std::to_string(store));
}

template <class Account>
bool isMember(const Account& account) {
  // Any flag but "0" makes a member, a blank one too. An account of blanks, read past the end or
  // with its file closed, therefore counts as a member.
  return account.view(account.memberFlag) != "0";
}

template <class Account>
double expiryNumber(const HandOverState& state, const Account& account) {
  return dayNumberOf(state, account.view(account.expiryDate));
}

}  // namespace

bool isEmptyCell(const CustomerAddressView& address) {
  return address.view(address.cityCode) == "XX";
}

MembershipState labelMembershipState(const HandOverState& state, const CustomerAccountView& account,
                                     double todayNumber) {
  if (!isMember(account)) return MembershipState::nonMember;
  bool expired = expiryNumber(state, account) < todayNumber;
  return expired ? MembershipState::expiredMember : MembershipState::currentMember;
}

MembershipState statisticsMembershipState(const HandOverState& state,
                                          const CustomerAccountView& account, double todayNumber) {
  if (!isMember(account)) return MembershipState::nonMember;
  // The blank test comes first, so a blank date never reaches the comparison. With both day
  // numbers at 100, 100 <= 100 is expired here, while the labels' 100 < 100 is not.
  bool expired =
      !account.isBlank(account.expiryDate) && expiryNumber(state, account) <= todayNumber;
  return expired ? MembershipState::expiredMember : MembershipState::currentMember;
}

std::string cityName(const HandOverState& state, const CustomerAddressView& address) {
  // "XX" is no number, so the marker is sorted out before the code is read as one; 0 is a valid
  // city code.
  if (isEmptyCell(address)) return "";
  return optionEntry(state, OptionList::cities, address.number(address.cityCode));
}

std::string customerFileName(const HandOverState& state, CustomerFileKind kind, int store) {
  requireStore(store);
  const char* prefix = kind == CustomerFileKind::address ? "CUSTA-" : "CUSTB-";
  return state.dataDirectory + prefix + std::to_string(store) + ".FIL";
}

int highestCustomerNumber(const KeysFile& keys, int store) {
  if (store < firstStore || store > lastStore) return 0;
  // Store 1 reads record 7 and store 4 record 10.
  return wholeNumberWithin(keys.number(6 + store, 2), 0, maxCustomerNumber);
}

void CustomerFiles::openCustomerFiles(HandOverState& state, int store) {
  // This call must come first: it closes both files, so an account file opened before it would be
  // lost.
  openAddressFile(state, store);
  account_.open(state, customerFileName(state, CustomerFileKind::account, store));
}

void CustomerFiles::openAddressFile(HandOverState& state, int store) {
  requireStore(store);
  // The account file closes too, so addresses of a new store can't be paired with accounts of the
  // old one.
  close();
  state.storeNumberText = numberText(static_cast<Number>(store));
  address_.open(state, customerFileName(state, CustomerFileKind::address, store));
  // Set last: when the open throws, openStore() still answers 0 from close(), though
  // storeNumberText already names the new store.
  store_ = store;
}

void CustomerFiles::readInOrder() {
  // At 128 records a window holds 33,792 bytes of addresses and 43,008 of accounts.
  constexpr int recordsAtATime = 128;
  address_.file().setReadAhead(recordsAtATime);
  account_.file().setReadAhead(recordsAtATime);
}

CustomerAddressView CustomerFiles::freshAddressView(int number) {
  // A window of one record, dropped before each read: the record is fetched now, into the
  // window's buffer, which keeps its room.
  address_.file().setReadAhead(1);
  return address_.view(number);
}

void CustomerFiles::close() {
  address_.close();
  account_.close();
  store_ = 0;
}

Customer CustomerFiles::readCustomer(int number) const {
  Customer customer{address_.read(number), {}};
  // openAddressFile leaves the account file closed, hence the test.
  if (account_.isOpen()) customer.account = account_.read(number);
  return customer;
}

}  // namespace qdn
