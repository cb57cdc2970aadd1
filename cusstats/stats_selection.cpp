// The criteria are read once into a filter before the first customer: the day limits as day
// numbers, the membership choices as flags. Per customer the address record decides first
// ("XX" is no customer), then the account; the fields a selected customer adds are each read
// once into its figures.
#include "cusstats/stats_selection.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "cusstats/stats_criteria.hpp"
#include "frame/control_flow.hpp"
#include "frame/dates.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/run_notices.hpp"
#include "frame/screen_frame.hpp"
#include "records/customer_pass.hpp"
#include "records/record_layout.hpp"

namespace qdn::cusstats {

namespace {

// The records are looked at where the read-ahead left them, never copied.
using Address = CustomerAddressView;
using Account = CustomerAccountView;

// An entry that still holds this text sets no limit. The filter compares it as text, so the same
// day written in another form would count as a real limit.
constexpr std::string_view earliestDefault = "01-01-1980";

// Halves go away from zero, 2.5 to 3 and -2.5 to -3; city codes and ranking keys are both rounded
// this way.
double halfAway(double value) { return std::round(value); }

double dayOf(const HandOverState& state, std::string_view date) { return dayNumberOf(state, date); }

// The whole number of a run of digits; -1 when a character is not a digit.
int digitsOf(std::string_view text) {
  // Empty text gives 0, which monthOf then refuses as a month. The callers pass four characters at
  // most, so the value cannot overflow.
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A month and year read from a date's first two and last four characters, or month 0 when
// they name no month of the calendar. Plain digits, as the writing programs leave them, are
// read directly; anything else by the number reader.
MonthOfYear monthOf(std::string_view date) {
  std::string_view monthText = date.substr(0, 2);
  // A date shorter than four characters is taken whole; without the test the unsigned subtraction
  // would wrap round. "03-15-1994" gives month 3 and year 1994.
  std::string_view yearText = date.substr(date.size() >= 4 ? date.size() - 4 : 0);
  int month = digitsOf(monthText), year = digitsOf(yearText);
  if (month >= 1 && month <= 12 && year >= 0) return {month, year};
  double m = textToNumber(monthText), y = textToNumber(yearText);
  // Fractions and huge years are refused before the casts, which also keeps the month arithmetic
  // of chartMonthOf well inside an int.
  if (m < 1 || m > 12 || m != wholePart(m) || y != wholePart(y) || std::abs(y) > 1e6) return {};
  return {static_cast<int>(m), static_cast<int>(y)};
}

// Month k (1..24) of the table that the date falls in, 0 when outside.
int chartMonthOf(const MonthTable& months, std::string_view date) {
  MonthOfYear m = monthOf(date);
  if (m.month == 0) return 0;
  const MonthOfYear& now = months[1];
  // Counts back from the current month, which is 1. If that is March 2000, January 2000 gives 0 +
  // 2 + 1 = 3 and December 1999 gives 12 - 9 + 1 = 4. April 2000 gives 0, so a later month falls
  // outside just as one more than 23 months back does.
  int k = (now.year - m.year) * 12 + (now.month - m.month) + 1;
  return k >= 1 && k <= chartMonths ? k : 0;
}

// Whether fmod(value, 50) is 0. The count left is a whole number but for a typed fraction: the
// integer remainder tells it for a fraction of what fmod costs at every customer.
bool isMultipleOf50(double value) {
  if (std::fabs(value) < 1e9) {
    auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) return whole % 50 == 0;
  }
  return std::fmod(value, 50) == 0;
}

// The counters of the three periods, index 1..3.
struct PeriodFigures {
  std::array<double, periodCount + 1> movieRents{}, playerRents{}, dollarsSpent{};
};

// The three counters of each period, index 1..3.
struct PeriodFields {
  CustomerAccountView::Handle movieRents, playerRents, dollarsSpent;
};
constexpr std::array<PeriodFields, periodCount + 1> periodFields{{
    {CustomerAccountLayout::movieRents[1], CustomerAccountLayout::playerRents[1],
     CustomerAccountLayout::dollarsSpent[1]},
    {CustomerAccountLayout::movieRents[1], CustomerAccountLayout::playerRents[1],
     CustomerAccountLayout::dollarsSpent[1]},
    {CustomerAccountLayout::movieRents[2], CustomerAccountLayout::playerRents[2],
     CustomerAccountLayout::dollarsSpent[2]},
    {CustomerAccountLayout::movieRents[3], CustomerAccountLayout::playerRents[3],
     CustomerAccountLayout::dollarsSpent[3]},
}};

// Only the chosen period's counters feed the lists, the city rows and the chart; the customer
// profile shows all three periods.
PeriodFigures periodFiguresOf(const Account& account, bool allPeriods, Period chosen) {
  PeriodFigures figures;
  for (int k = 1; k <= periodCount; ++k) {
    if (!allPeriods && k != periodIndex(chosen)) continue;
    auto i = static_cast<std::size_t>(k);
    figures.movieRents[i] = account.number(periodFields[i].movieRents);
    figures.playerRents[i] = account.number(periodFields[i].playerRents);
    figures.dollarsSpent[i] = account.number(periodFields[i].dollarsSpent);
  }
  return figures;
}

// Decides whether an account belongs to the selection. A day limit of 0 means no limit, and a
// customer whose date is blank is not refused by the limit on that date.
class StatisticsFilter {
 public:
  StatisticsFilter(const ProgramContext& context, const StatsProgram& program)
      : state_(context.state), today_(context.todayNumber) {
    const auto& c = program.criteria;
    // Tomorrow's date, as the start of the program saw it, stands for no upper limit.
    addedBefore_ =
        c[entry::addedBefore] == program.tomorrowText ? 0 : dayOf(state_, c[entry::addedBefore]);
    addedAfter_ = c[entry::addedAfter] == earliestDefault ? 0 : dayOf(state_, c[entry::addedAfter]);
    lastVisitAfter_ =
        c[entry::lastVisitAfter] == earliestDefault ? 0 : dayOf(state_, c[entry::lastVisitAfter]);
    // An entry other than "N", a blank one included, lets the group in.
    nonMembers_ = c[entry::nonMembers] != "N";
    currentMembers_ = c[entry::currentMembers] != "N";
    expiredMembers_ = c[entry::expiredMembers] != "N";
  }

  // The membership state when the account passes, else nothing; firstDay is set on the way.
  bool admits(const Account& account, MembershipState& membership, double& firstDay) const {
    // The membership is handed back even when the account is refused, but firstDay is not set if
    // the membership itself is refused, so callers may use both only after true.
    membership = statisticsMembershipState(state_, account, today_);
    if (!admitsMembership(membership)) return false;
    // Worked out even when no limit needs it, because rankingKey divides by the days since the
    // first visit. A blank date gives 0, which rankingKey takes as one day.
    firstDay = account.isBlank(Account::firstVisitDate)
                   ? 0
                   : dayOf(state_, account.view(Account::firstVisitDate));
    double lastDay = lastVisitAfter_ != 0 && !account.isBlank(Account::lastVisitDate)
                         ? dayOf(state_, account.view(Account::lastVisitDate))
                         : 0;
    // The limits include their own day: with addedBefore_ at day 100, a first visit on day 100
    // passes and one on day 101 is refused.
    if (addedBefore_ != 0 && firstDay != 0 && firstDay > addedBefore_) return false;
    if (addedAfter_ != 0 && firstDay != 0 && firstDay < addedAfter_) return false;
    if (lastVisitAfter_ != 0 && lastDay != 0 && lastDay < lastVisitAfter_) return false;
    return true;
  }

 private:
  bool admitsMembership(MembershipState membership) const {
    switch (membership) {
      case MembershipState::nonMember: return nonMembers_;
      case MembershipState::currentMember: return currentMembers_;
      case MembershipState::expiredMember: return expiredMembers_;
    }
    // Reached by a state that none of the cases names; such a customer is let in.
    return true;
  }

  const HandOverState& state_;
  double today_;
  double addedBefore_ = 0, addedAfter_ = 0, lastVisitAfter_ = 0;
  bool nonMembers_ = true, currentMembers_ = true, expiredMembers_ = true;
};

class SelectionPass {
 public:
  SelectionPass(ProgramContext& context, StatsProgram& program)
      : context_(context),
        program_(program),
        totals_(program.totals),
        filter_(context, program),
        period_(chosenPeriod(program)),
        statistic_(chosenStatistic(program)),
        profile_(program.options[option::customerProfile] != "N"),
        cities_(program.options[option::cityProfile] == "Y"),
        chart_(program.options[option::datesChart] == "Y"),
        lists_(listsRequested(program)),
        work_(context, statisticsSortVariant) {}

  // The loop over stores and numbers belongs to passOverCustomers, which calls back into this
  // object through the three steps.
  void run(const std::vector<StoreRange>& ranges) {
    CustomerPassSteps steps;
    steps.startStore = [this](const StoreRange& range) { startStore(range); };
    steps.progress = [this](const StoreRange& range, int n) { showProgress(range.store, n); };
    steps.visit = [this](const StoreRange& range, int n, const CustomerFiles& files) {
      consider(range.store, n, files);
    };
    passOverCustomers(context_, program_.customers, ranges, steps, work_);
  }

 private:
  void startStore(const StoreRange& range) {
    if (program_.criteria[entry::store] == "A") {
      program_.criteria[entry::firstCustomer] = numberText(1);
      program_.criteria[entry::lastCustomer] = numberText(static_cast<Number>(range.last));
    }
    lastCustomer_ = numberOf(program_.criteria[entry::lastCustomer]);  // the progress counts to it
  }

  void showProgress(int store, int n) {
    double left = lastCustomer_ - n;
    if (!isMultipleOf50(left)) return;
    writeAt(context_, 23, 18, formatMask(" # ####", {store, left}));
  }

  void consider(int store, int n, const CustomerFiles& files) {
    Address address = files.addressView(n);
    if (isEmptyCell(address)) return;
    Account account = files.accountView(n);
    MembershipState membership{};
    CustomerFigures figures;
    if (!filter_.admits(account, membership, figures.firstDay)) return;
    PeriodFigures periods = periodFiguresOf(account, profile_, period_);
    auto chosen = static_cast<std::size_t>(periodIndex(period_));
    figures.movieRents = periods.movieRents[chosen];
    figures.playerRents = periods.playerRents[chosen];
    figures.dollarsSpent = periods.dollarsSpent[chosen];
    accumulateProfile(address, account, membership, periods);
    if (cities_) accumulateCity(address, figures);
    if (chart_) accumulateChart(account, membership);
    double key = rankingKey(statistic_, figures, context_.todayNumber);
    ++program_.selectedCount;
    if (lists_) work_.write(program_.selectedCount, rankingKeyText(key), customerRefOf(store, n));
  }

  // The only place a selected customer is counted: counting it on selection as well would
  // double the count and halve every share of the profile. Without the customer profile only
  // the count and the chosen period's totals are needed (the city rows' shares).
  void accumulateProfile(const Address& address, const Account& account, MembershipState membership,
                         const PeriodFigures& periods) {
    ProfileTotals& p = totals_.profile;
    p.customerCount += 1;
    if (!profile_) {
      auto i = static_cast<std::size_t>(periodIndex(period_));
      p.movieRentsTotal[i] += periods.movieRents[i];
      p.playerRentsTotal[i] += periods.playerRents[i];
      p.dollarsSpentTotal[i] += periods.dollarsSpent[i];
      return;
    }
    switch (membership) {
      case MembershipState::nonMember: p.nonMembers += 1; break;
      case MembershipState::currentMember: p.currentMembers += 1; break;
      case MembershipState::expiredMember: p.expiredMembers += 1; break;
    }
    (account.view(Account::ownsPlayer) == "N" ? p.notOwningPlayers : p.owningPlayers) += 1;
    p.movieCreditsTotal += account.number(Account::movieCredits);
    p.accountChargesTotal += account.number(Account::accountCharges);
    p.lateFeesDueTotal += account.number(Account::lateFeesDue);
    p.depositsTotal += account.number(Account::depositsOnFile);
    if (!address.isBlank(Address::birthDate1)) {
      p.withBirthDate += 1;
      p.ageSum +=
          (context_.todayNumber - dayOf(context_.state, address.view(Address::birthDate1))) / 365;
    }
    p.lateFeesChargedTotal += account.number(Account::lateFeesCharged);
    p.lateInvoicesTotal += account.number(Account::lateInvoiceCount);
    p.lateInvoiceHoursTotal += account.number(Account::lateInvoiceHours);
    p.membershipFeesTotal += account.number(Account::membershipFeesCharged);
    for (int k = 1; k <= periodCount; ++k) {
      auto i = static_cast<std::size_t>(k);
      p.movieRentsTotal[i] += periods.movieRents[i];
      p.playerRentsTotal[i] += periods.playerRents[i];
      p.dollarsSpentTotal[i] += periods.dollarsSpent[i];
    }
  }

  // A code outside 0 to 25 counts in no city row.
  void accumulateCity(const Address& address, const CustomerFigures& figures) {
    double code = halfAway(address.number(Address::cityCode));
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    // The code is already rounded: 25.4 counts in row 25, while 25.5 becomes 26 and counts in
    // none.
    if (!(code >= 0 && code < cityRows)) return;
    CityTotals& row = totals_.cities[static_cast<std::size_t>(code)];
    row.cityCustomers += 1;
    row.cityMovieRents += figures.movieRents;
    row.cityPlayerRents += figures.playerRents;
    row.cityDollars += figures.dollarsSpent;
  }

  void accumulateChart(const Account& account, MembershipState membership) {
    bool member = membership != MembershipState::nonMember;
    // One blank date leaves the customer out of the whole chart, so that the series are drawn from
    // the same customers. A join date is asked of current and expired members alone.
    if (account.isBlank(Account::firstVisitDate) || account.isBlank(Account::lastVisitDate) ||
        (member && account.isBlank(Account::joinDate)))
      return;
    ChartCounts& chart = totals_.chart;
    const MonthTable& months = totals_.months;
    // Each date is placed on its own: a first visit too old for the table is dropped, while the
    // last visit of the same customer can still count.
    if (int k = chartMonthOf(months, account.view(Account::firstVisitDate)))
      chart.at(Series::first, k) += 1;
    if (int k = chartMonthOf(months, account.view(Account::lastVisitDate)))
      chart.at(Series::last, k) += 1;
    if (!member) return;
    if (int k = chartMonthOf(months, account.view(Account::joinDate)))
      chart.at(Series::membership, k) += 1;
  }

  ProgramContext& context_;
  StatsProgram& program_;
  StatisticsTotals& totals_;
  StatisticsFilter filter_;
  Period period_;
  int statistic_;
  bool profile_, cities_, chart_, lists_;
  WorkFileWriter work_;
  double lastCustomer_ = 0;  // of the store being read
};

}  // namespace

double rankingKey(int statistic, const CustomerFigures& figures, double todayNumber) {
  // A first visit today would give 0 days and a division by zero, so the next line makes it 1.
  double days = figures.firstDay >= 1 ? todayNumber - figures.firstDay : 1;
  if (days == 0) days = 1;
  double value = 0;
  switch (statistic) {
    case 1: value = figures.movieRents; break;
    case 2: value = figures.playerRents; break;
    case 3: value = figures.dollarsSpent; break;
    // The key is kept as a whole number, so the rate is multiplied by 1000 to keep three decimals
    // for the order: 12 rentals in 90 days give 133. The factor does not show in print, as the
    // list works out its own monthly figures.
    case 4: value = figures.movieRents / days * 1000; break;
    case 5: value = figures.playerRents / days * 1000; break;
    default: break;
  }
  value = halfAway(value);
  // A NaN would pass both comparisons of the next line unchanged and reach the cast in
  // rankingKeyText.
  if (std::isnan(value)) return 0;
  // Customers beyond either bound share the same key, so the key no longer tells them apart.
  return value > largestKey ? largestKey : value < -largestKey ? -largestKey : value;
}

// Within the bounds, numberText of the key is its plain digits.
std::string rankingKeyText(double key) { return std::to_string(static_cast<long>(key)); }

// Decides both whether the pass writes work records and whether the run sorts them, so the two
// cannot disagree. One count other than 0 is enough.
bool listsRequested(const StatsProgram& program) {
  return !(numberOf(program.options[option::topCount]) == 0 &&
           numberOf(program.options[option::bottomCount]) == 0);
}

void selectStatisticsCustomers(ProgramContext& context, StatsProgram& program) {
  // The pass adds to what it finds, so totals left from an earlier run would be counted again.
  program.totals = StatisticsTotals{};
  // The month table needs today's month and year, which dateFromNumber leaves in the shared date
  // fields from this number.
  context.date.dateNumber = context.todayNumber;
  dateFromNumber(context.state, context.date);
  program.totals.months = buildMonthTable(static_cast<int>(context.date.dateMonth),
                                          static_cast<int>(context.date.dateYear));
  program.selectedCount = 0;
  openSortFile(context, statisticsSortVariant);
  const auto& c = program.criteria;
  // Built before the pass starts, because startStore overwrites the first and last customer
  // entries read here.
  std::vector<StoreRange> ranges = storeRangesOf(c[entry::store], c[entry::firstCustomer],
                                                 c[entry::lastCustomer], program.highest);
  SelectionPass pass(context, program);
  showLoadingNotice(context);
  pass.run(ranges);
}

bool sortStatisticsWorkFile(ProgramContext& context, StatsProgram& program) {
  // The count equals the number of work records only when lists were requested, so this is for a
  // run where listsRequested is true and the selection has finished.
  return sortWorkFile(context, statisticsSortVariant, program.selectedCount);
}

}  // namespace qdn::cusstats
