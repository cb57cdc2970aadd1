// The 25 columns of both kinds: what a unit record prints in each (width, mask, the blanks of a
// zero price, the option lookups, the repair notes, the days since a date), the status classes,
// and the heading lines. The widths of headings and masks are checked when the table compiles.
#include "listings/listing_columns.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing_scenario.hpp"

namespace qdn::listings {
namespace {

using F = InventoryFields;

struct FieldText {
  UnitField field;
  std::string text;
};

struct ColumnCase {
  int column;
  std::vector<FieldText> fields;
  std::string expected;
  std::vector<const ListingKind*> kinds = {&misclistKind, &plyrlistKind};
};

const std::vector<const ListingKind*> misc = {&misclistKind};
const std::vector<const ListingKind*> players = {&plyrlistKind};

// Today is 06-15-1990.
const std::vector<ColumnCase> columnCases = {
    {1, {{F::description, "FOUR HEAD VCR DECK 2"}}, "  FOUR HEAD VCR DECK 2"},
    {1, {}, std::string(22, ' ')},
    {2, {{F::notes, "CHARGER INCLUDED"}}, "  CHARGER INCLUDED    ", misc},
    {2, {{F::serialNumber, "SN-0042-77"}}, "  SN-0042-77          ", players},
    {3, {{F::flatRentalPrice, "12.5"}}, "    12.50", misc},
    {3, {{F::flatRentalPrice, ""}}, "     0.00", misc},  // a flat price of 0 is printed
    {3, {{F::playerType, "5"}}, "  HI-FI STEREO DE", players},
    {3, {{F::playerType, ""}}, "  NO TYPE        ", players},
    {3, {{F::playerType, "0"}}, "  NO TYPE        ", players},
    {3, {{F::playerType, "AB"}}, "  NO TYPE        ", players},  // letters read as 0
    {3, {{F::playerType, "26"}}, std::string(17, ' '), players},
    {3, {{F::playerType, "-1"}}, std::string(17, ' '), players},
    {4, {{F::rentalPriceCode, "B"}}, "    B  "},
    {5, {{F::status, "O"}}, "    O "},
    {5, {{F::status, "\x07"}}, "    \x07 "},
    {6, {{F::comments, "HEADS CLEANED"}}, "  HEADS CLEANED       "},
    {7,
     {{F::repair[1].part1, "REPLACED PINCH ROLLER"},
      {F::repair[1].part2, "03-01-1990"},
      {F::repair[1].part3, "$45.00"}},
     "  REPLACED PINCH ROLL/03-01-1990/$45.00 "},
    {8, {{F::repair[2].part1, "BELT"}}, "  BELT               /          /       "},
    {9, {{F::repair[3].part3, "X"}}, "                     /          /X      "},
    {10, {{F::retailPrice, "249.95"}}, "   249.95"},
    {10, {{F::retailPrice, "0"}}, std::string(9, ' ')},
    {10, {{F::retailPrice, ""}}, std::string(9, ' ')},
    {11, {{F::salePrice, "99"}}, "    99.00"},
    {12, {{F::purchasePrice, "1E30"}}, "  %1000000000000000000000000000000.00"},  // in full
    {12, {{F::purchasePrice, "-999.99"}}, "  -999.99"},
    {12, {{F::purchasePrice, "-9999.9"}}, "  %-9999.90"},
    {13, {{F::lowerLimitPrice, "-"}}, std::string(9, ' ')},
    {13, {{F::lowerLimitPrice, "12345.6"}}, "  %12345.60"},
    {13, {{F::lowerLimitPrice, "9999.99"}}, "  9999.99"},
    {14, {{F::depreciationMethod, "2"}}, "  FIXED AMOUNT "},
    {14, {{F::depreciationMethod, "X"}}, std::string(15, ' ')},  // entry 0 of list 8 is blank
    {15, {{F::purchaseLocation, ""}}, "  NONE ASSIGNED"},
    {15, {{F::purchaseLocation, "0"}}, "  NONE ASSIGNED"},
    {15, {{F::purchaseLocation, "5"}}, "  CATALOG ORDER"},
    {15, {{F::purchaseLocation, "25"}}, "  LAST LOCATION"},
    {15, {{F::purchaseLocation, "26"}}, std::string(15, ' ')},
    {15, {{F::purchaseLocation, "-1"}}, std::string(15, ' ')},
    {16, {{F::purchaseDate, "06-05-1990"}}, "  06-05-1990"},
    {17, {{F::purchaseDate, "06-05-1990"}}, "     10"},
    {17, {{F::purchaseDate, "6-5-1990"}}, "      0"},  // 8 characters: no day count
    {17, {{F::purchaseDate, ""}}, "      0"},
    {17, {{F::purchaseDate, "06-15-1991"}}, "   -365"},
    {17, {{F::purchaseDate, "06-15-9999"}}, "%-2925227"},  // -2,925,227 days: a sign too many
    {17, {{F::purchaseDate, "06-15-0000"}}, " 726832"},
    {17, {{F::purchaseDate, "06-15-9E30"}}, "      0"},  // no year of four digits: no count
    {17, {{F::purchaseDate, "06-15--999"}}, "      0"},
    {18, {{F::lastRentDate, "06-14-1990"}}, "  06-14-1990"},
    {19, {{F::lastRentDate, "06-14-1990"}}, "      1"},
    {19, {{F::lastRentDate, "6-14-90"}}, "      0"},
    {20, {{F::timesRented[1], "999"}}, "      999"},
    {20, {{F::timesRented[1], "9E9"}}, "  %9,000,000,000"},
    {21, {{F::timesRented[2], ""}}, "        0"},
    {22, {{F::timesRented[3], "7"}}, "        7"},
    {23, {{F::dollarsGenerated[1], ""}}, "     0.00"},  // a zero amount is printed
    {24, {{F::dollarsGenerated[2], "1234.5"}}, "  1234.50"},
    {25, {{F::dollarsGenerated[3], "3.999"}}, "     4.00"},
};

TEST(ListingColumns, EachColumnPrintsItsFieldThroughItsMask) {
  testing::ListingScenario scenario(plyrlistKind);
  scenario.start();
  const HandOverState& state = scenario.context.state;
  for (const ColumnCase& c : columnCases) {
    for (const ListingKind* kind : c.kinds) {
      InventoryRecord unit(kind->inventory);
      for (const FieldText& f : c.fields) unit.setText(f.field, f.text);
      const ListingColumn column = listingColumns(*kind)[static_cast<std::size_t>(c.column - 1)];
      EXPECT_EQ(columnText(column, unit, state, scenario.context.todayNumber), c.expected)
          << "column " << c.column << " of " << kind->reportName;
    }
  }
}

// Garbage the fields can hold comes out through the masks, each a column's width or, for a
// number too wide, a longer text after "%"; no column ever throws.
TEST(ListingColumns, GarbageInEveryFieldPrintsThroughTheMasks) {
  testing::ListingScenario scenario(misclistKind);
  scenario.start();
  const HandOverState& state = scenario.context.state;
  for (const ListingKind* kind : listingKinds) {
    for (std::string garbage :
         {"99-99-9999", "ABCDEFGHIJ", "-", "1E30", "\xff\x01\x7f", "12-31-1849", "..........",
          "-1E30", "01-01-9E99", "01-01--1E9", "9999999999", "-999999999", "1E-30"}) {
      InventoryRecord unit(kind->inventory, std::string(320, garbage[0]));
      for (const UnitField& f : {F::purchaseDate, F::lastRentDate, F::retailPrice,
                                 F::timesRented[1], F::dollarsGenerated[3], F::purchaseLocation})
        unit.setText(f, garbage);
      for (const ListingColumn& column : listingColumns(*kind)) {
        std::string text;
        EXPECT_NO_THROW(text = columnText(column, unit, state, scenario.context.todayNumber))
            << garbage;
        const auto width = static_cast<std::size_t>(column.width);
        EXPECT_TRUE(text.size() == width ||
                    (text.size() > width && text.find('%') != std::string::npos))
            << garbage << " |" << text << "|";
      }
    }
  }
}

TEST(ListingColumns, StatusClasses) {
  struct Case {
    char status;
    int criterion;
  };
  const Case cases[] = {{'I', 3}, {'O', 4}, {'S', 5}, {'D', 6}, {'1', 7}, {'4', 7},
                        {'9', 7}, {'0', 0}, {' ', 0}, {'i', 0}, {'X', 0}, {'\x80', 0},
                        {'\xff', 0}, {'\x0c', 0}, {'\0', 0}};
  for (const Case& c : cases)
    EXPECT_EQ(statusCriterion(c.status), c.criterion)
        << "status byte " << static_cast<int>(static_cast<unsigned char>(c.status));
}

// Column 3 and the second column's heading are the kind's; the rest is shared.
TEST(ListingColumns, HeadingsOfTheKindsDifferOnlyInColumnsTwoAndThree) {
  ListingColumns a = listingColumns(misclistKind), b = listingColumns(plyrlistKind);
  for (std::size_t i = 0; i < a.size(); ++i) {
    bool own = i == 1 || i == 2;
    EXPECT_EQ(a[i].heading == b[i].heading, !own) << "column " << i + 1;
  }
  EXPECT_EQ(a[2].width, 9);
  EXPECT_EQ(b[2].width, 17);
  int all = 0;
  for (const ListingColumn& column : b) all += column.width;
  EXPECT_EQ(all, 374);  // with the unit number, a full player line is 378 characters
}

}  // namespace
}  // namespace qdn::listings
