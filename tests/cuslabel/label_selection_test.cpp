// The selection pass over small stores: tables of criteria against the customers each was built
// to tell apart, read back from the work file in the order it was written.
#include "cuslabel/label_selection.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/edit_mask.hpp"
#include "label_scenario.hpp"

namespace qdn {
namespace {

using cuslabel::entry::negativeBalance;
using testing::LabelScenario;
using testing::TestCustomer;
using A = CustomerAddressRecord;
using B = CustomerAccountRecord;

// Today is 06-15-1990. Each customer is there for a case of the table below.
void fillStore(LabelScenario& store) {
  store.add(1, 1, TestCustomer("ADAMS", "ANN", "1", "60001"))
      .add(1, 2, TestCustomer("GONE", "GARY", "XX", "60002"))
      .add(1, 3, TestCustomer("NOCITY", "NED", "  ", "60003"))
      // Above 25, with a negative balance: entry 34 + 26 would be entry 60.
      .add(1, 4, TestCustomer("FAR", "FAY", "26", "60004").with(B::accountCharges, "-9"))
      // Entry 34 - 1 would be entry 33 (condensed print, "Y").
      .add(1, 5, TestCustomer("MINUS", "MAX", "-1", "60005"))
      .add(1, 6, TestCustomer("BAKER", "BEN", "2", "60006"))
      .add(1, 7, TestCustomer("MARCHONE", "MIA", "1", "60007").with(A::birthDate1, "03-01-1960"))
      .add(1, 8, TestCustomer("MARCHEND", "MEL", "1", "60008")
                     .with(A::firstName3, "MOE")
                     .with(A::birthDate3, "03-31-1962"))
      .add(1, 9, TestCustomer("MIDMARCH", "MAE", "1", "60009")
                     .with(A::firstName5, "MAC")
                     .with(A::birthDate5, "03-15-1970"))
      .add(1, 10, TestCustomer("DECEMBER", "DOT", "1", "60010").with(A::birthDate1, "12-01-1950"))
      .add(1, 11, TestCustomer("JANUARY", "JAN", "1", "60011").with(A::birthDate1, "01-10-1955"))
      .add(1, 12, TestCustomer("MIDDEC", "DAN", "1", "60012")
                      .with(A::birthDate1, "12-10-1958")
                      .with(A::anniversaryDate, "07-04-1980"))
      .add(1, 13, TestCustomer("TODAY", "TED", "1", "60013").member("06-30-1990", "06-15-1990"))
      .add(1, 14, TestCustomer("EXPIRED", "EVE", "1", "60014").member("06-01-1990", "06-14-1990"))
      .add(1, 15, TestCustomer("JULY", "JUD", "1", "60015").member("07-01-1990", "12-31-1991"))
      .add(1, 16, TestCustomer("PLAYER", "PAT", "1", "60016").with(B::ownsPlayer, "Y"))
      .add(1, 17, TestCustomer("OWING", "OLA", "1", "60017")
                      .with(B::accountCharges, "-5.00")
                      .with(B::lateFeesDue, "2.00")
                      .with(B::depositsOnFile, "0"))
      .add(1, 18, TestCustomer("EVEN", "EDD", "1", "60018")
                      .with(B::accountCharges, "-2.00")
                      .with(B::lateFeesDue, "2.00"))
      .add(1, 19, TestCustomer("RENTER", "RAY", "1", "60019")
                      .with(B::movieRents[1], "50")
                      .with(B::movieRents[3], "5")
                      .with(B::dollarsSpent[3], "120.50"))
      // Garbage where numbers and dates belong.
      .add(1, 20, TestCustomer("GARBAGE", "GUS", "1X", "60020")
                      .member("99-99-9999", "GARBAGE!!!")
                      .with(A::birthDate1, "06-QQ-19ZZ")
                      .with(A::anniversaryDate, "XX-XX-XXXX")
                      .with(B::movieRents[3], "ABC")
                      .with(B::dollarsSpent[3], "1E9")
                      .with(B::accountCharges, "--")
                      .with(B::lastVisitDate, "ZZ-ZZ-ZZZZ"))
      .add(1, 21, TestCustomer("VISITOR", "VAL", "1", "60021")
                      .with(B::firstVisitDate, "01-01-1980")
                      .with(B::lastVisitDate, "06-15-1990"))
      .add(1, 22, TestCustomer("WAYOFF", "WES", "99", "60022"))
      .add(1, 23, TestCustomer("SPENDER", "SID", "1", "60023").with(B::dollarsSpent[3], "10000"))
      .add(2, 1, TestCustomer("CARTER", "CAL", "3", "60101"))
      .add(2, 3, TestCustomer("DAVIS", "DEB", "1", "60103"))
      .add(4, 1, TestCustomer("EVANS", "ELI", "1", "60401"));
}

// The customers the defaults select, in the order of the work file: stores in turn, numbers
// ascending.
const std::string everyone =
    "1-1 1-6 1-7 1-8 1-9 1-10 1-11 1-12 1-13 1-14 1-15 1-16 1-17 1-18 1-19 1-20 1-21 1-23 "
    "2-1 2-3 4-1";

// Everyone but the customers named.
std::string allBut(const std::string& left) {
  std::istringstream all(everyone);
  std::string kept;
  for (std::string customer; all >> customer;) {
    if ((" " + left + " ").find(" " + customer + " ") != std::string::npos) continue;
    kept += (kept.empty() ? "" : " ") + customer;
  }
  return kept;
}

struct Case {
  std::string name;
  std::map<int, std::string> criteria;  // entries changed from their defaults
  std::string selected;
};

// The work file after a selection with these entries changed from their defaults.
std::string selectedWith(LabelScenario& store, const std::map<int, std::string>& changed) {
  store.labels.criteria = cuslabel::defaultCriteria(store.labels.highest[1]);
  for (const auto& [k, value] : changed) store.criterion(k) = value;
  cuslabel::selectLabelCustomers(store.context, store.labels);
  return store.workFile();
}

const std::vector<Case> cases = {
    {"defaults: cities 1 to 25 of every store, by number", {}, everyone},
    {"one store and a range", {{2, "1"}, {3, "6"}, {4, "9"}}, "1-6 1-7 1-8 1-9"},
    {"store 2, a gap in its numbers", {{2, "2"}, {3, "1"}, {4, "3"}}, "2-1 2-3"},
    {"city 2 left out", {{36, "N"}}, allBut("1-6")},
    {"only cities 2 and 3", {{35, "N"}}, "1-6 2-1"},
    {"birthdays in March, both ends out", {{18, "03-01"}, {19, "03-31"}}, "1-9"},
    {"birthdays over the new year", {{18, "11-15"}, {19, "02-15"}}, "1-10 1-11 1-12"},
    // Nearly the whole year; 1-20's broken date reads as 06-00, the last of May.
    {"birthdays over the new year within December", {{18, "12-20"}, {19, "12-05"}},
     "1-7 1-8 1-9 1-10 1-11 1-20"},
    {"anniversaries in July", {{20, "07-01"}, {21, "07-31"}}, "1-12"},
    {"no current members: expiring today is current", {{5, "N"}}, allBut("1-13 1-15")},
    {"no expired members", {{6, "N"}}, allBut("1-14 1-20")},
    {"members only", {{7, "N"}}, "1-13 1-14 1-15 1-20"},
    {"no player owners", {{8, "N"}}, allBut("1-16")},
    {"player owners only", {{9, "N"}}, "1-16"},
    {"joined in June, both ends in; non-members untouched",
     {{10, "06-30-1990"}, {11, "06-01-1990"}},
     allBut("1-15 1-20")},
    {"expiring on two days", {{12, "06-15-1990"}, {13, "06-14-1990"}}, allBut("1-15 1-20")},
    {"first visit in 1980: an unknown first visit is out", {{14, "12-31-1980"}}, "1-21"},
    {"last visit from today on", {{17, "06-15-1990"}}, "1-21"},
    {"at least one movie in period C", {{23, "1"}}, "1-19"},
    {"at least ten movies in period A", {{22, "A"}, {23, "10"}}, "1-19"},
    {"statistics on: above 9999.99 dollars is out", {{24, "9998"}}, allBut("1-20 1-23")},
    {"negative balance only: a sum of 0 is not negative", {{negativeBalance, "Y"}}, "1-17"},
};

TEST(SelectLabelCustomers, CriteriaAgainstTheStore) {
  LabelScenario store;
  fillStore(store);
  store.start();
  for (const Case& c : cases) EXPECT_EQ(selectedWith(store, c.criteria), c.selected) << c.name;
}

// What the form leaves in the entries after its own checks: typed dates come back as
// MM-DD-YYYY; a window whose ends are only typed again stays inactive.
TEST(SelectLabelCustomers, WindowsAtTheirDefaultsAreInactive) {
  LabelScenario store;
  fillStore(store);
  store.start();
  EXPECT_EQ(store.criterion(10), "01-01-2099");
  EXPECT_EQ(store.criterion(18), "01-01");
  cuslabel::selectLabelCustomers(store.context, store.labels);
  EXPECT_EQ(store.labels.selectedCount, 21);
}

TEST(SelectLabelCustomers, WorkFileRecordsHoldTheKeyAndTheCustomer) {
  struct KeyCase {
    std::string sortOrder;
    std::vector<std::string> records;
  };
  const std::vector<KeyCase> keyCases = {
      {"C", {"A VERY LONG CITY112  ", "CITY03          21   "}},
      {"Z", {"60012-4444      112  ", "60101           21   "}},
      {"N", {"60012-4444      112  ", "60101           21   "}},
  };
  for (const KeyCase& c : keyCases) {
    LabelScenario store;
    store.setCity(1, "A VERY LONG CITY NAME");
    store.add(1, 12, TestCustomer("ONE", "O", "1", "60012-4444"))
        .add(2, 1, TestCustomer("TWO", "T", "3", "60101"));
    store.start();
    store.criterion(1) = c.sortOrder;
    cuslabel::selectLabelCustomers(store.context, store.labels);
    ASSERT_EQ(store.labels.selectedCount, 2) << c.sortOrder;
    const platform::RecordFile& work = store.context.sortFile;
    EXPECT_EQ(work.recordLength(), 21);
    EXPECT_EQ(work.read(1), c.records[0]) << c.sortOrder;
    EXPECT_EQ(work.read(2), c.records[1]) << c.sortOrder;
  }
}

TEST(SelectLabelCustomers, ShowsStoreAndNumberWhileLoading) {
  LabelScenario store;
  fillStore(store);
  store.start();
  cuslabel::selectLabelCustomers(store.context, store.labels);
  EXPECT_EQ(store.text(23, 1, 23), "WAIT FOR LOADING 4    1");
  EXPECT_EQ(store.pairs(23, 1, 18), "555555555555555551");
  EXPECT_TRUE(store.keys().finished());
}

TEST(SelectLabelCustomers, ProgressTextIsTheMaskOfStoreAndNumber) {
  for (int store = 0; store <= 9; ++store) {
    for (int customer = 0; customer <= 9999; ++customer) {
      ASSERT_EQ(cuslabel::loadingProgressText(store, customer),
                formatMask("# ####", {store, customer}))
          << store << " " << customer;
    }
  }
  EXPECT_EQ(cuslabel::loadingProgressText(4, 12345), "4 %12345");
}

TEST(SelectLabelCustomers, EscBetweenCustomersAbandons) {
  LabelScenario store;
  fillStore(store);
  store.start();
  store.keys().idle(5).type("X\x1b");
  EXPECT_THROW(cuslabel::selectLabelCustomers(store.context, store.labels),
               ReportAbandoned);
  // Five looks find nothing, the sixth takes X and goes on, the seventh finds Esc before
  // customer 7 is read.
  EXPECT_EQ(store.text(23, 18, 6), "1    7");
  EXPECT_EQ(store.labels.selectedCount, 2);
  EXPECT_EQ(store.workFile(), "1-1 1-6");  // what was selected before Esc is in the file
  EXPECT_FALSE(store.labels.labelsLoaded);
}

TEST(SelectLabelCustomers, TheSortOrdersByCityAsText) {
  LabelScenario store;
  store.setCity(1, "ZION");
  store.setCity(2, "AURORA");
  store.setCity(3, "Aurora");
  store.add(1, 1, TestCustomer("ONE", "O", "1", "1"))
      .add(1, 2, TestCustomer("TWO", "T", "2", "2"))
      .add(2, 1, TestCustomer("THREE", "H", "3", "3"))
      .add(2, 2, TestCustomer("FOUR", "F", "2", "4"));
  store.start();
  store.criterion(1) = "C";
  cuslabel::selectLabelCustomers(store.context, store.labels);
  ASSERT_TRUE(cuslabel::sortLabelWorkFile(store.context, store.labels));
  std::string keys;
  for (int i = 1; i <= 4; ++i) keys += store.context.sortFile.read(i).substr(0, 6) + "|";
  EXPECT_EQ(keys, "AURORA|AURORA|Aurora|ZION  |");
  EXPECT_EQ(store.context.sortFile.read(5)[0], '\x7f');  // the stop record
}

// Whether the statistics test runs at all depends on the six bounds: any one of them away from
// its default turns it on, for all three counters of the period.
TEST(SelectLabelCustomers, AnyOneStatisticsBoundTurnsTheTestOn) {
  LabelScenario store;
  auto renter = [](std::string_view name, std::string_view movies, std::string_view players,
                   std::string_view dollars) {
    return TestCustomer(name, "PAT", "1", "60000")
        .with(B::movieRents[3], movies)
        .with(B::playerRents[3], players)
        .with(B::dollarsSpent[3], dollars);
  };
  store.add(1, 1, renter("EVEN", "3", "3", "3"))
      .add(1, 2, renter("NOMOVIES", "0", "3", "3"))
      .add(1, 3, renter("MANYMOVIES", "9", "3", "3"))
      .add(1, 4, renter("NOPLAYERS", "3", "0", "3"))
      .add(1, 5, renter("MANYPLAYERS", "3", "9", "3"))
      .add(1, 6, renter("NODOLLARS", "3", "3", "0"))
      .add(1, 7, renter("BIGSPENDER", "3", "3", "9999.50"));
  store.start();
  const std::string all = "1-1 1-2 1-3 1-4 1-5 1-6 1-7";
  const std::vector<Case> bounds = {
      {"all bounds at their defaults", {}, all},
      {"another period alone", {{22, "B"}}, all},
      {"minimum movie rents", {{23, "1"}}, "1-1 1-3 1-4 1-5 1-6 1-7"},
      {"maximum movie rents", {{24, "5"}}, "1-1 1-2 1-4 1-5 1-6 1-7"},
      {"minimum player rents", {{25, "1"}}, "1-1 1-2 1-3 1-5 1-6 1-7"},
      {"maximum player rents", {{26, "5"}}, "1-1 1-2 1-3 1-4 1-6 1-7"},
      {"minimum dollars spent", {{27, "1"}}, "1-1 1-2 1-3 1-4 1-5 1-7"},
      {"maximum dollars spent", {{28, "5"}}, "1-1 1-2 1-3 1-4 1-5 1-6"},
      // The form takes whole dollars only: 9999 is not the default 9999.99.
      {"maximum dollars spent of 9999", {{28, "9999"}}, "1-1 1-2 1-3 1-4 1-5 1-6"},
  };
  for (const Case& c : bounds) EXPECT_EQ(selectedWith(store, c.criteria), c.selected) << c.name;
}

// A city code is a number in two characters: "1." reads as 1 and is city 1; ".5" is no whole
// number and no city, whatever entry 34 (the entry before city 1) holds.
TEST(SelectLabelCustomers, OnlyWholeCityCodesNameACity) {
  LabelScenario store;
  store.add(1, 1, TestCustomer("POINT", "PAM", "1.", "60001"))
      .add(1, 2, TestCustomer("HALF", "HAL", ".5", "60002"))
      .add(1, 3, TestCustomer("ONE", "OTTO", "1", "60003"))
      .add(1, 4, TestCustomer("TWO", "TIA", "2.", "60004"))
      .add(1, 5, TestCustomer("ZERO", "ZOE", "0.", "60005"));
  store.start();
  const std::vector<Case> codes = {
      {"defaults", {}, "1-1 1-3 1-4"},
      {"special print on", {{34, "Y"}}, "1-1 1-3 1-4"},
      {"city 1 left out", {{35, "N"}}, "1-4"},
      {"city 2 left out", {{36, "N"}}, "1-1 1-3"},
  };
  for (const Case& c : codes) EXPECT_EQ(selectedWith(store, c.criteria), c.selected) << c.name;
}

}  // namespace
}  // namespace qdn
