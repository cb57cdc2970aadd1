// Item descriptions through each catalogue, and the numbers that name no record: they read as
// blanks with the short name of their number range, never stopping the register.
#include "invregst/item_description.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "invregst/register_scenario.hpp"

namespace qdn {
namespace {

using testing::RegisterScenario;

TEST(DescribeItem, EachCatalogueAndEveryNumberThatNamesNoRecord) {
  RegisterScenario store;
  store.movie(5, "2", 2, "CASABLANCA").movie(6, "0", 3, "NEVER SHOWN").movie(7, "99", 4, "");
  store.itemRecord("PLAYERS.FIL", 312, 12, "VCR MODEL 12");
  store.itemRecord("MISC.FIL", 316, 20, "HEADPHONES");
  store.itemRecord("MERCH.FIL", 277, 3, "CANDY BAR");
  store.writeFiles();
  invregst::ItemFiles files;
  files.open(store.context.state);
  struct Case {
    const char* number;
    const char* shortName;
    std::string description;
  };
  const Case cases[] = {
      {"12", "PLR", "VCR MODEL 12        "},
      {"520", "MISC", "HEADPHONES          "},
      {"1005", "MOV", "CASABLANCA" + std::string(25, ' ')},
      {"18003", "MERCH", "CANDY BAR           "},
      {"0", "PLR", std::string(20, ' ')},
      {"-3", "PLR", std::string(20, ' ')},
      {"", "PLR", std::string(20, ' ')},
      {"1006", "MOV", std::string(35, ' ')},   // the movie was removed: its title record reads 0
      {"1007", "MOV", std::string(35, ' ')},   // a title record past the end
      {"13", "PLR", std::string(20, ' ')},     // past the end of its file
      {"18999", "MERCH", std::string(20, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("item ") + c.number);
    InvoiceItem item;
    item.setText(item.itemNumber, c.number);
    invregst::ItemDescription described = invregst::describeItem(files, item);
    EXPECT_EQ(described.shortName, c.shortName);
    EXPECT_EQ(described.description, c.description);
  }
}

// Copies of a title share its record, met once a run; a title of the same slot (2 and 2050)
// takes the slot over, and the title before it is read again, never shown for the other.
TEST(DescribeItem, CopiesOfATitleShareItAndTitlesOfOneSlotDoNotMix) {
  RegisterScenario store;
  store.movie(5, "2", 2, "CASABLANCA").movie(8, "2", 2, "CASABLANCA").movie(10, "0", 3, "");
  store.movie(9, "2050", 2050, "METROPOLIS");
  store.writeFiles();
  invregst::ItemFiles files;
  files.open(store.context.state);
  const std::string casablanca = "CASABLANCA" + std::string(25, ' ');
  const std::string metropolis = "METROPOLIS" + std::string(25, ' ');
  const std::pair<const char*, std::string> lookups[] = {
      {"1005", casablanca}, {"1008", casablanca},           {"1009", metropolis},
      {"1008", casablanca}, {"1010", std::string(35, ' ')}, {"1009", metropolis},
  };
  for (const auto& [number, description] : lookups) {
    SCOPED_TRACE(std::string("item ") + number);
    InvoiceItem item;
    item.setText(item.itemNumber, number);
    EXPECT_EQ(invregst::describeItem(files, item).description, description);
  }
}

TEST(DescribeItem, MissingItemFilesAreCreatedEmptyAndDescribeBlanks) {
  RegisterScenario store;
  store.writeFiles();
  invregst::ItemFiles files;
  files.open(store.context.state);
  InvoiceItem item;
  item.setText(item.itemNumber, "1005");
  EXPECT_EQ(invregst::describeItem(files, item).description, std::string(35, ' '));
  for (const char* name : {"MOVIES.FIL", "TITLES.FIL", "PLAYERS.FIL", "MISC.FIL", "MERCH.FIL"})
    EXPECT_TRUE(std::filesystem::exists(store.data.file(name))) << name;
}

}  // namespace
}  // namespace qdn
