// The selection pass, test by test in the order the address and account records allow: the
// address record alone decides the city and the yearly windows, and only a customer who passes
// them costs a read of the account record. The criteria are read once into a filter before the
// first customer (the active date windows as day numbers).
#include "cuslabel/label_selection.hpp"

#include <array>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/dates.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/run_notices.hpp"
#include "frame/screen_frame.hpp"
#include "records/customer_pass.hpp"
#include "records/customer_records.hpp"
#include "records/record_layout.hpp"

namespace qdn::cuslabel {

namespace {

// The records are looked at where the read-ahead left them, never copied.
using Address = CustomerAddressView;
using Account = CustomerAccountView;

constexpr std::string_view latestDefault = "01-01-2099";
constexpr std::string_view earliestDefault = "01-01-1980";

bool isYes(const Text& text) { return text == "Y"; }

// Month and day of an "MM-DD" text as one number that orders as the days of a year do.
double monthDayOrder(std::string_view text) {
  double month = textToNumber(text.substr(0, 2));
  double day = text.size() > 3 ? textToNumber(text.substr(3, 2)) : 0;
  return month * 100 + day;
}

// A window of dates, both ends included: a date after the before-date or before the
// after-date is out.
struct DateWindow {
  bool active = false;
  double before = 0;
  double after = 0;

  bool admits(const HandOverState& state, std::string_view date) const {
    if (!active) return true;
    double day = dayNumberOf(state, date);
    return !(day > before || day < after);
  }
};

DateWindow dateWindowOf(const HandOverState& state, const Text& before, const Text& after) {
  if (before == latestDefault && after == earliestDefault) return {};
  return {true, dayNumberOf(state, before), dayNumberOf(state, after)};
}

// A window of days of the year, both ends excluded, laid on 1984 and, when it runs over the
// new year, on into 1985. Whether it runs over is decided by month and day: 12-20 to 12-05
// runs over, though both lie in December.
struct YearlyWindow {
  bool active = false;
  double start = 0;
  double end = 0;

  bool holds(const HandOverState& state, std::string_view monthDay, std::string_view year) const {
    double day = dayNumberOf(state, std::string(monthDay) + std::string(year));
    return start < day && day < end;
  }
  bool admits(const HandOverState& state, std::string_view date) const {
    std::string_view monthDay = date.substr(0, 5);
    return holds(state, monthDay, "-1984") || holds(state, monthDay, "-1985");
  }
};

YearlyWindow yearlyWindowOf(const HandOverState& state, const Text& from, const Text& to) {
  if (from == "01-01" && to == "12-31") return {};
  bool runsOver = monthDayOrder(from) > monthDayOrder(to);
  return {true, dayNumberOf(state, from + "-1984"),
          dayNumberOf(state, to + (runsOver ? "-1985" : "-1984"))};
}

// Inclusive bounds on a period counter.
struct Bounds {
  Number low = 0;
  Number high = 0;
  bool admits(double value) const {
    auto number = static_cast<Number>(value);
    return !(number < low || number > high);
  }
};

Bounds boundsOf(const Text& low, const Text& high) {
  return {static_cast<Number>(textToNumber(low)), static_cast<Number>(textToNumber(high))};
}

// The criteria as the tests use them, read once before the first customer.
class LabelFilter {
 public:
  LabelFilter(const ProgramContext& context, const LabelProgram& program)
      : state_(context.state), todayNumber_(context.todayNumber), criteria_(program.criteria) {
    const auto& c = criteria_;
    period_ = c[entry::period] == "A" ? Period::A : c[entry::period] == "B" ? Period::B : Period::C;
    movies_ = boundsOf(c[23], c[24]);
    players_ = boundsOf(c[25], c[26]);
    dollars_ = boundsOf(c[27], c[28]);
    statisticsActive_ = movies_.low != 0 || players_.low != 0 || dollars_.low != 0 ||
                        movies_.high != 9999 || players_.high != 9999 ||
                        dollars_.high != Number(9999.99);
    joined_ = dateWindowOf(state_, c[10], c[11]);
    expiry_ = dateWindowOf(state_, c[12], c[13]);
    firstVisit_ = dateWindowOf(state_, c[14], c[15]);
    lastVisit_ = dateWindowOf(state_, c[16], c[17]);
    birthday_ = yearlyWindowOf(state_, c[18], c[19]);
    anniversary_ = yearlyWindowOf(state_, c[20], c[21]);
  }

  bool admitsAddress(const Address& address) const {
    return includesCity(address) && admitsBirthdays(address) && admitsAnniversary(address);
  }

  bool admitsAccount(const Account& account) const {
    MembershipState membership = labelMembershipState(state_, account, todayNumber_);
    return admitsMembership(membership) && admitsPlayer(account) &&
           (membership == MembershipState::nonMember || admitsMemberDates(account)) &&
           firstVisit_.admits(state_, account.view(account.firstVisitDate)) &&
           lastVisit_.admits(state_, account.view(account.lastVisitDate)) &&
           admitsStatistics(account) && admitsBalance(account);
  }

 private:
  // Codes 1 to 25 name the city entries 35 to 59; anything else (no city, "XX", a code above
  // 25 or below 0, a broken number) is not included.
  bool includesCity(const Address& address) const {
    if (isEmptyCell(address)) return false;
    double code = address.number(address.cityCode);
    if (!(code >= 1 && code <= cityCount) || code != wholePart(code)) return false;
    int k = entry::firstCity - 1 + static_cast<int>(code);
    return isYes(criteria_[static_cast<std::size_t>(k)]);
  }

  // An unknown date is in no window: read as a date, a blank one would be the last day of
  // 1984 and fall into every window that runs over the new year.
  bool inWindow(const YearlyWindow& window, const Address& address, Address::Handle date) const {
    return !address.isBlank(date) && window.admits(state_, address.view(date));
  }

  // Any card holder's birthday inside the window will do.
  bool admitsBirthdays(const Address& address) const {
    if (!birthday_.active) return true;
    for (int holder = 1; holder <= 5; ++holder)
      if (inWindow(birthday_, address, Address::birthDate[holder])) return true;
    return false;
  }

  bool admitsAnniversary(const Address& address) const {
    return !anniversary_.active || inWindow(anniversary_, address, Address::anniversaryDate);
  }

  bool admitsMembership(MembershipState membership) const {
    switch (membership) {
      case MembershipState::expiredMember: return criteria_[6] != "N";
      case MembershipState::currentMember: return criteria_[5] != "N";
      case MembershipState::nonMember: return criteria_[7] != "N";
    }
    return true;
  }

  bool admitsPlayer(const Account& account) const {
    std::string_view owns = account.view(account.ownsPlayer);
    if (owns == "N") return criteria_[9] != "N";
    if (owns == "Y") return criteria_[8] != "N";
    return true;
  }

  bool admitsMemberDates(const Account& account) const {
    return joined_.admits(state_, account.view(account.joinDate)) &&
           expiry_.admits(state_, account.view(account.expiryDate));
  }

  bool admitsStatistics(const Account& account) const {
    if (!statisticsActive_) return true;
    return movies_.admits(account.number(Account::movieRents[period_])) &&
           players_.admits(account.number(Account::playerRents[period_])) &&
           dollars_.admits(account.number(Account::dollarsSpent[period_]));
  }

  bool admitsBalance(const Account& account) const {
    if (!isYes(criteria_[entry::negativeBalance])) return true;
    auto amount = [&account](auto field) { return static_cast<Number>(account.number(field)); };
    Number balance = amount(Account::accountCharges) + amount(Account::lateFeesDue) +
                     amount(Account::depositsOnFile);
    return balance < 0;
  }

  const HandOverState& state_;
  double todayNumber_;
  const std::array<Text, criteriaCount + 1>& criteria_;
  Period period_ = Period::C;
  bool statisticsActive_ = false;
  Bounds movies_, players_, dollars_;
  DateWindow joined_, expiry_, firstVisit_, lastVisit_;
  YearlyWindow birthday_, anniversary_;
};

// The store and number at the loading notice.
void showProgress(ProgramContext& context, int store, int customer) {
  writeAt(context, 23, 18, loadingProgressText(store, customer));
}

class SelectionPass {
 public:
  SelectionPass(ProgramContext& context, LabelProgram& program)
      : context_(context),
        program_(program),
        filter_(context, program),
        byCity_(program.criteria[entry::sortOrder] == "C"),
        work_(context, labelSortVariant) {}

  void run(const std::vector<StoreRange>& ranges) {
    CustomerPassSteps steps;
    steps.progress = [this](const StoreRange& range, int n) {
      showProgress(context_, range.store, n);
    };
    steps.visit = [this](const StoreRange& range, int n, const CustomerFiles& files) {
      consider(range.store, n, files);
    };
    passOverCustomers(context_, program_.customers, ranges, steps, work_);
  }

 private:
  void consider(int store, int n, const CustomerFiles& files) {
    Address address = files.addressView(n);
    if (!filter_.admitsAddress(address)) return;
    if (!filter_.admitsAccount(files.accountView(n))) return;
    std::string key =
        byCity_ ? cityName(context_.state, address) : std::string(address.view(Address::zipCode));
    work_.write(++program_.selectedCount, key, customerRefOf(store, n));
  }

  ProgramContext& context_;
  LabelProgram& program_;
  LabelFilter filter_;
  bool byCity_;
  WorkFileWriter work_;
};

}  // namespace

// The mask "# ####" writes a digit, a blank and the number right-aligned in four places; the
// pass shows it for every customer, so the usual case is laid out here directly.
std::string loadingProgressText(int store, int customer) {
  if (store < 0 || store > 9 || customer < 0 || customer > 9999)
    return formatMask("# ####", {store, customer});
  std::string text = "0 " + std::string(4, ' ');
  text[0] = static_cast<char>('0' + store);
  for (std::size_t i = text.size(); customer > 0 || i == text.size(); customer /= 10)
    text[--i] = static_cast<char>('0' + customer % 10);
  return text;
}

LabelSortRecord labelSortRecordOf(const SortEntry& entry) {
  CustomerRef ref = customerRefFrom(entry.data);
  return {entry.key, ref.store, ref.customer};
}

void selectLabelCustomers(ProgramContext& context, LabelProgram& program) {
  program.selectedCount = 0;
  openSortFile(context, labelSortVariant);
  const auto& criteria = program.criteria;
  std::vector<StoreRange> ranges =
      storeRangesOf(criteria[entry::store], criteria[entry::firstCustomer],
                    criteria[entry::lastCustomer], program.highest);
  showLoadingNotice(context);
  SelectionPass(context, program).run(ranges);
}

bool sortLabelWorkFile(ProgramContext& context, LabelProgram& program) {
  return sortWorkFile(context, labelSortVariant, program.selectedCount);
}

}  // namespace qdn::cuslabel
