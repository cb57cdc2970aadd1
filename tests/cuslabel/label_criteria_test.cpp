#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cuslabel/label_criteria.hpp"
#include "cuslabel_fixture.hpp"

namespace qdn::cuslabel {
namespace {

using testing::LabelForm;

TEST(LabelCriteria, DefaultsOfAllSixtyEntries) {
  LabelForm form({120, 345, 0, 9999});
  std::array<std::string, criteriaCount + 1> expected{
      "",           "N",          "A",          "1",          "120",        "Y",
      "Y",          "Y",          "Y",          "Y",          "01-01-2099", "01-01-1980",
      "01-01-2099", "01-01-1980", "01-01-2099", "01-01-1980", "01-01-2099", "01-01-1980",
      "01-01",      "12-31",      "01-01",      "12-31",      "C",          "0",
      "9999",       "0",          "9999",       "0",          "9999.99",    "1",
      "N",          "Y",          "N",          "Y",          "N"};
  for (int k = 35; k <= 59; ++k) expected[k] = "Y";
  expected[60] = "N";
  for (int k = 1; k <= criteriaCount; ++k)
    EXPECT_EQ(form.criterion(k), expected[k]) << "entry " << k;
  EXPECT_FALSE(form.labels.labelsLoaded);
}

TEST(LabelCriteria, HighestNumbersOfTheFourStoresFromTheKeysFile) {
  LabelForm form({7, 0, 4321, 9999});
  EXPECT_EQ(form.labels.highest, (std::array<int, 5>{0, 7, 0, 4321, 9999}));
  EXPECT_EQ(form.criterion(entry::lastCustomer), "7");
  EXPECT_EQ(highestOfStore(form.labels, 3), 4321);
  EXPECT_EQ(highestOfStore(form.labels, 0), 0);  // all stores
}

TEST(LabelCriteria, CityLabelsAreCutAndRightAligned) {
  HandOverState state;
  auto& cities = state.optionText[6];
  cities[1] = "SPRINGFIELD     ";
  cities[2] = "A VERY LONG CITY NAME";
  cities[3] = "";
  cities[4] = "  LEADING";
  cities[25] = "LAST";
  cities[0] = "NOT A CITY";
  auto labels = cityLabels(state);
  EXPECT_EQ(labels[1], "    SPRINGFIELD");
  EXPECT_EQ(labels[2], "A VERY LONG CIT");
  EXPECT_EQ(labels[3], std::string(15, ' '));
  EXPECT_EQ(labels[4], "        LEADING");
  EXPECT_EQ(labels[25], "           LAST");
  EXPECT_EQ(labels[0], "");
}

TEST(LabelCriteria, FormatDescriptions) {
  EXPECT_EQ(formatDescription(1), "AVERY, 1 ACROSS, 3.5 x 15/16, #4013");
  EXPECT_EQ(formatDescription(2), "AVERY, 2 ACROSS, 3.5 x 15/16, #4030");
  EXPECT_EQ(formatDescription(3), "AVERY, 3 ACROSS, 2.5 x 15/16, #4144");
  EXPECT_EQ(formatDescription(4), "AVERY, 3 ACROSS, FOR COPIER,  #5351 ");
  EXPECT_EQ(formatDescription(5), "PLAIN PAPER, ONE PER PAGE, 8.5 x 11 ");
  EXPECT_EQ(formatDescription(0), "");
  EXPECT_EQ(formatDescription(6), "");
}

TEST(LabelCriteria, StoreOfTheCriteria) {
  LabelForm form;
  for (auto [text, store] : {std::pair{"A", 0}, {"1", 1}, {"4", 4}}) {
    form.criterion(entry::store) = text;
    EXPECT_EQ(chosenStore(form.labels), store) << text;
  }
}

}  // namespace
}  // namespace qdn::cuslabel
