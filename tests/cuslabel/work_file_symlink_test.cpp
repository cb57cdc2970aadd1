// The sort work file in a directory where someone planted SORT.HLD as a symlink: the run never
// writes through it. The file it points at keeps every byte, and the labels come out as they do
// from a sort directory of the user's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cuslabel/label_program.hpp"
#include "label_scenario.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using cuslabel::FormPage;
using testing::LabelScenario;
using testing::TempDirectory;
using testing::TestCustomer;

const std::string enter = "\r";

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fillStore(LabelScenario& store) {
  store.add(1, 1, TestCustomer("ADAMS", "ANN", "1", "60003"))
      .add(2, 1, TestCustomer("BAKER", "BEN", "2", "60001"))
      .add(2, 2, TestCustomer("CLARK", "CY", "3", "60002"));
}

// The labels of the default criteria, printed from a store whose sort directory is sort.
std::string printFrom(LabelScenario& store, const std::string& sortDirectory) {
  store.context.state.sortDirectory = sortDirectory;
  store.keys().typeWhenAsked(enter + enter);
  EXPECT_EQ(cuslabel::printCustomerLabels(store.context, store.labels), FormPage::second);
  return store.printed();
}

TEST(WorkFileSymlink, APlantedSymlinkIsReplacedAndWhatItPointsAtKeepsEveryByte) {
  LabelScenario alone;
  fillStore(alone);
  alone.start();
  TempDirectory ownSort;
  const std::string expected = printFrom(alone, ownSort.prefix());
  ASSERT_FALSE(expected.empty());

  // Pointing at a customer file of the same store, and at a file in another directory.
  for (bool intoTheStore : {true, false}) {
    SCOPED_TRACE(intoTheStore ? "a file of the store" : "a file elsewhere");
    LabelScenario store;
    fillStore(store);
    store.start();
    TempDirectory sort, elsewhere;
    elsewhere.write("PRECIOUS.DAT", std::string(4000, 'P') + "end");
    const HandOverState& state = store.context.state;
    std::string target = intoTheStore ? customerFileName(state, CustomerFileKind::address, 2)
                                      : elsewhere.file("PRECIOUS.DAT");
    std::string before = contentsOf(target);
    ASSERT_FALSE(before.empty());
    std::filesystem::create_symlink(target, sort.file("SORT.HLD"));

    EXPECT_EQ(printFrom(store, sort.prefix()), expected);
    EXPECT_EQ(contentsOf(target), before);
    EXPECT_FALSE(std::filesystem::is_symlink(sort.file("SORT.HLD")));
    EXPECT_TRUE(std::filesystem::is_regular_file(sort.file("SORT.HLD")));
  }
}

}  // namespace
}  // namespace qdn
