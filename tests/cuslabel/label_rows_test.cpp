// The rows the selection keeps for the labels: each field as the address held it when the row
// was made, the city by the address's code, and a customer found by store and number at the
// ends of the stores, between them and not at all.
#include "cuslabel/label_rows.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qdn {
namespace {

using cuslabel::LabelPart;
using cuslabel::LabelRow;
using cuslabel::LabelRows;
using A = CustomerAddressRecord;

A addressOf(std::string_view last, std::string_view city) {
  A address;
  address.setText(A::lastName, last);
  address.setText(A::firstName1, "ANNE");
  address.setText(A::firstName2, "BOB");
  address.setText(A::street, "12 ELM STREET, APARTMENT 40000");
  address.setText(A::state, "IL");
  address.setText(A::zipCode, "62701-1234");
  address.setText(A::cityCode, city);
  return address;
}

TEST(LabelRow, KeepsEachPrintedFieldAtItsWidthAndNothingLaterChangesIt) {
  A address = addressOf("SMITH", "2");
  LabelRow row(3, 45, address.asView());
  address.setText(A::lastName, "JONES");
  address.setText(A::street, "");
  EXPECT_EQ(row.store(), 3);
  EXPECT_EQ(row.customer(), 45);
  EXPECT_EQ(row.part(LabelPart::lastName), "SMITH       ");
  EXPECT_EQ(row.part(LabelPart::firstName1), "ANNE      ");
  EXPECT_EQ(row.part(LabelPart::firstName2), "BOB       ");
  EXPECT_EQ(row.part(LabelPart::street), "12 ELM STREET, APARTMENT 40000");
  EXPECT_EQ(row.part(LabelPart::state), "IL");
  EXPECT_EQ(row.part(LabelPart::zipCode), "62701-1234");
}

// A label prints no city for a blank code, though code 0 names an entry.
TEST(LabelRow, TheCityIsTheAddressesCityNameButNoneForABlankCode) {
  HandOverState state;
  state.optionText[6][2] = "PEORIA";
  state.optionText[6][0] = "NOWHERE";
  const struct {
    const char* code;
  } cases[] = {{"2"}, {" 2"}, {"0"}, {"  "}, {"XX"}, {"26"}, {"-1"}, {"AB"}};
  for (const auto& c : cases) {
    A address = addressOf("SMITH", c.code);
    std::string printed = address.isBlank(A::cityCode) ? "" : cityName(state, address);
    EXPECT_EQ(LabelRow(1, 1, address.asView()).city(state), printed) << c.code;
  }
  EXPECT_EQ(LabelRow(1, 1, addressOf("SMITH", "2").asView()).city(state), "PEORIA");
}

TEST(LabelRows, FindsACustomerByStoreAndNumberOnly) {
  LabelRows rows;
  EXPECT_EQ(rows.find(1, 1), nullptr);
  rows.add(1, 1, addressOf("FIRST", "1").asView());
  rows.add(1, 9999, addressOf("LAST1", "1").asView());
  rows.add(2, 5, addressOf("MIDDLE", "1").asView());
  rows.add(4, 9999, addressOf("LAST", "1").asView());
  const struct {
    int store, customer;
    const char* lastName;  // nullptr: not kept
  } cases[] = {{1, 1, "FIRST"}, {1, 9999, "LAST1"}, {2, 5, "MIDDLE"}, {4, 9999, "LAST"},
               {1, 5, nullptr}, {2, 1, nullptr},    {3, 5, nullptr},  {2, 9999, nullptr},
               {0, 0, nullptr}, {4, 9998, nullptr}, {5, 1, nullptr}};
  for (const auto& c : cases) {
    const cuslabel::LabelRow* row = rows.find(c.store, c.customer);
    if (c.lastName == nullptr) {
      EXPECT_EQ(row, nullptr) << c.store << "-" << c.customer;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.store << "-" << c.customer;
    EXPECT_EQ(row->store(), c.store);
    EXPECT_EQ(row->customer(), c.customer);
    EXPECT_EQ(row->part(LabelPart::lastName).substr(0, std::string_view(c.lastName).size()),
              c.lastName);
  }
  // A customer kept again replaces its row; one outside the stores is refused.
  rows.add(2, 5, addressOf("AGAIN", "1").asView());
  EXPECT_EQ(rows.find(2, 5)->part(LabelPart::lastName).substr(0, 5), "AGAIN");
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_THROW(rows.add(5, 1, addressOf("NONE", "1").asView()), std::out_of_range);
  EXPECT_THROW(rows.add(1, 10000, addressOf("NONE", "1").asView()), std::out_of_range);
  rows.clear();
  EXPECT_EQ(rows.find(1, 1), nullptr);
}

}  // namespace
}  // namespace qdn
