// The customer files of a store: CUSTA-<s>.FIL (addresses, 264 bytes a record) and
// CUSTB-<s>.FIL (accounts, 336 bytes), parallel files in which customer n is record n of both.
// Other programs of the suite write them; here they are only read. A record holding "XX" as
// its city code holds no customer.
#pragma once

#include <string>

#include "frame/keys_file.hpp"
#include "records/layout_file.hpp"
#include "records/option_lists.hpp"
#include "records/record_layout.hpp"

namespace qdn {

struct CustomerAddressLayout {
  using L = CustomerAddressLayout;
  static constexpr int length = 264;
  static constexpr Field<L> lastName{"lastName", 0, 12};
  // The five card holders: first name and birth date of holder k (1..5).
  static constexpr FieldRun<L, 5> firstName{"firstName", 12, 10, 20};
  static constexpr FieldRun<L, 5> birthDate{"birthDate", 22, 10, 20, FieldKind::date};
  static constexpr Field<L> firstName1 = firstName[1], firstName2 = firstName[2],
                            firstName3 = firstName[3], firstName4 = firstName[4],
                            firstName5 = firstName[5];
  static constexpr Field<L> birthDate1 = birthDate[1], birthDate2 = birthDate[2],
                            birthDate3 = birthDate[3], birthDate4 = birthDate[4],
                            birthDate5 = birthDate[5];
  static constexpr Field<L> anniversaryDate{"anniversaryDate", 112, 10, FieldKind::date};
  static constexpr Field<L> street{"street", 122, 30};
  static constexpr Field<L> cityCode{"cityCode", 152, 2, FieldKind::option, OptionList::cities};
  static constexpr Field<L> state{"state", 154, 2};
  static constexpr Field<L> zipCode{"zipCode", 156, 10};
  static constexpr Field<L> homePhone{"homePhone", 166, 12};
  static constexpr Field<L> workPhone{"workPhone", 178, 12};

  static constexpr auto table =
      tableOf(lastName, firstName, birthDate, anniversaryDate, street, cityCode, state, zipCode,
              homePhone, workPhone, keptField(190, 20), keptField(210, 20), keptField(230, 2),
              keptField(232, 2), keptField(234, 20), keptField(254, 10));
  static_assert(table.size() == 24);
};

struct CustomerAccountLayout {
  using L = CustomerAccountLayout;
  static constexpr int length = 336;
  static constexpr Field<L> ownsPlayer{"ownsPlayer", 0, 1};
  static constexpr Field<L> firstVisitDate{"firstVisitDate", 41, 10, FieldKind::date};
  static constexpr Field<L> lastVisitDate{"lastVisitDate", 51, 10, FieldKind::date};
  static constexpr Field<L> memberFlag{"memberFlag", 61, 1};
  static constexpr Field<L> joinDate{"joinDate", 62, 10, FieldKind::date};
  static constexpr Field<L> expiryDate{"expiryDate", 72, 10, FieldKind::date};
  static constexpr Field<L> lateInvoiceCount{"lateInvoiceCount", 82, 2, FieldKind::count};
  static constexpr Field<L> lateInvoiceHours{"lateInvoiceHours", 84, 3, FieldKind::count};
  static constexpr Field<L> lateFeesCharged{"lateFeesCharged", 87, 6, FieldKind::money};
  static constexpr Field<L> membershipFeesCharged{"membershipFeesCharged", 93, 6, FieldKind::money};
  static constexpr Field<L> movieCredits{"movieCredits", 99, 2, FieldKind::count};
  static constexpr Field<L> accountCharges{"accountCharges", 101, 7, FieldKind::money};
  static constexpr Field<L> lateFeesDue{"lateFeesDue", 108, 7, FieldKind::money};
  static constexpr Field<L> depositsOnFile{"depositsOnFile", 115, 7, FieldKind::money};
  // By period: movieRents[Period::B].
  static constexpr FieldRun<L, 3> movieRents{"movieRents", 129, 3, 0, FieldKind::count};
  static constexpr FieldRun<L, 3> playerRents{"playerRents", 138, 3, 0, FieldKind::count};
  static constexpr FieldRun<L, 3> dollarsSpent{"dollarsSpent", 147, 7, 0, FieldKind::money};

  static constexpr auto table =
      tableOf(ownsPlayer, keptField(1, 10), keptField(11, 30), firstVisitDate, lastVisitDate,
              memberFlag, joinDate, expiryDate, lateInvoiceCount, lateInvoiceHours, lateFeesCharged,
              membershipFeesCharged, movieCredits, accountCharges, lateFeesDue, depositsOnFile,
              keptField(122, 7), movieRents, playerRents, dollarsSpent, keptField(168, 100),
              keptField(268, 15), keptField(283, 10), keptField(293, 10), keptField(303, 10),
              keptField(313, 10), keptField(323, 4), keptField(327, 4), keptField(331, 4),
              keptField(335, 1));
  static_assert(table.size() == 36);
};

using CustomerAddressRecord = Record<CustomerAddressLayout>;
using CustomerAccountRecord = Record<CustomerAccountLayout>;
using CustomerAddressView = CustomerAddressRecord::View;
using CustomerAccountView = CustomerAccountRecord::View;
static_assert(isTiledLayout<CustomerAddressLayout>() && isTiledLayout<CustomerAccountLayout>());

struct Customer {
  CustomerAddressRecord address;
  CustomerAccountRecord account;  // blanks when only the address file is open
};

inline constexpr int firstStore = 1, lastStore = 4;
inline constexpr int maxCustomerNumber = 9999;

// "XX" in the city code: the record holds no customer.
bool isEmptyCell(const CustomerAddressView& address);
inline bool isEmptyCell(const CustomerAddressRecord& address) {
  return isEmptyCell(address.asView());
}

enum class MembershipState { nonMember, currentMember, expiredMember };

// The labels' rule: a member is expired when the expiry date lies before today, so one
// expiring today is current (and a blank expiry date, day number of no date, is expired).
MembershipState labelMembershipState(const HandOverState& state, const CustomerAccountView& account,
                                     double todayNumber);
inline MembershipState labelMembershipState(const HandOverState& state,
                                            const CustomerAccountRecord& account,
                                            double todayNumber) {
  return labelMembershipState(state, account.asView(), todayNumber);
}
// The statistics' rule: expired when a non-blank expiry date is today or earlier; a member
// with a blank expiry date is current.
MembershipState statisticsMembershipState(const HandOverState& state,
                                          const CustomerAccountView& account, double todayNumber);
inline MembershipState statisticsMembershipState(const HandOverState& state,
                                                 const CustomerAccountRecord& account,
                                                 double todayNumber) {
  return statisticsMembershipState(state, account.asView(), todayNumber);
}

// The customer's city: entry (6, cityCode) of optionText for a code of 0 to 25, else blank.
std::string cityName(const HandOverState& state, const CustomerAddressView& address);
inline std::string cityName(const HandOverState& state, const CustomerAddressRecord& address) {
  return cityName(state, address.asView());
}

enum class CustomerFileKind { address, account };

// dataDirectory + "CUSTA-" or "CUSTB-" + the store digit + ".FIL".
std::string customerFileName(const HandOverState& state, CustomerFileKind kind, int store);

// Field 2 of KEYS.FIL record 6 + store, a whole number 0..9999; 0 for store 0 (no store).
int highestCustomerNumber(const KeysFile& keys, int store);

// The two customer files of one store, opened together and read as a pair.
class CustomerFiles {
 public:
  // Sets storeNumberText to the store's digit and (re)opens both files of store 1..4 by the
  // network rule; a missing file is created empty.
  void openCustomerFiles(HandOverState& state, int store);
  // The same for the address file alone (the invoice register needs no accounts).
  void openAddressFile(HandOverState& state, int store);
  void close();
  // A scan in number order reads many records at a time (see RecordFile::setReadAhead); the
  // files keep this until they are closed. Random reads (labels in sorted order) leave it off.
  void readInOrder();
  // The store whose files are open, 0 when none.
  int openStore() const { return store_; }

  // Record number of both files (the account as blanks when its file is not open); a number
  // below 1 or past the end reads as blanks.
  Customer readCustomer(int number) const;
  CustomerAddressRecord readAddress(int number) const { return address_.read(number); }
  CustomerAccountRecord readAccount(int number) const { return account_.read(number); }
  // The same records where they lie in the read-ahead windows, for a pass that only looks at
  // them: valid until the next read of the same file.
  CustomerAddressView addressView(int number) const { return address_.view(number); }
  CustomerAccountView accountView(int number) const { return account_.view(number); }
  // The address record read from the file at this call, even when it is the record read last:
  // for a run that wants each customer as he stands now and goes about the file in no order.
  // One read of one record into a buffer the file keeps from call to call; valid until the
  // address file is read again. Ends a read in order.
  CustomerAddressView freshAddressView(int number);

 private:
  LayoutFile<CustomerAddressRecord> address_;
  LayoutFile<CustomerAccountRecord> account_;
  int store_ = 0;
};

}  // namespace qdn
