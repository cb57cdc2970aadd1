// The program's start-up: what the criteria start from beyond what the form's screens show
// (the goldens hold the shown defaults), the highest numbers of the stores, the city labels of
// page 2 and the store of the criteria.
#include "cuslabel/label_criteria.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "label_scenario.hpp"

namespace qdn::cuslabel {
namespace {

using testing::LabelScenario;

// The range hides behind NA while all stores are chosen: it starts as the whole of store 1.
TEST(LabelCriteria, TheRangeStartsAsTheWholeFirstStore) {
  LabelScenario program;
  program.highestNumbers({120, 345, 0, 9999});
  program.start();
  EXPECT_EQ(program.criterion(entry::store), "A");
  EXPECT_EQ(program.criterion(entry::firstCustomer), "1");
  EXPECT_EQ(program.criterion(entry::lastCustomer), "120");
  EXPECT_FALSE(program.labels.labelsLoaded);
  EXPECT_EQ(defaultCriteria(0)[entry::lastCustomer], "0");
  EXPECT_EQ(defaultCriteria(9999)[entry::lastCustomer], "9999");
}

TEST(LabelCriteria, HighestNumbersOfTheFourStoresFromTheKeysFile) {
  LabelScenario program;
  program.highestNumbers({7, 0, 4321, 9999});
  program.start();
  EXPECT_EQ(program.labels.highest, (std::array<int, 5>{0, 7, 0, 4321, 9999}));
  EXPECT_EQ(program.criterion(entry::lastCustomer), "7");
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

TEST(LabelCriteria, OnlyFormatsOneToFiveHaveADescription) {
  for (int format = 1; format <= 5; ++format)
    EXPECT_FALSE(formatDescription(format).empty()) << format;
  for (int format : {-1, 0, 6})
    EXPECT_EQ(formatDescription(format), "") << format;
}

TEST(LabelCriteria, StoreOfTheCriteria) {
  LabelScenario program;
  program.start();
  for (auto [text, store] : {std::pair{"A", 0}, {"1", 1}, {"4", 4}, {"5", 0}, {"0", 0}}) {
    program.criterion(entry::store) = text;
    EXPECT_EQ(chosenStore(program.labels), store) << text;
  }
}

}  // namespace
}  // namespace qdn::cuslabel
