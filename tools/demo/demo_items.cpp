/*
 * Writes units, movies and merchandise from separately numbered random branches, while each writer
 * adds its part to the one catalogue returned for the invoices.
 */
#include "tools/demo/demo_items.hpp"

namespace qdn::demo {

DemoCatalog writeItems(const std::string& directory, const ItemSizes& sizes,
                       const DemoCalendar& calendar, DemoRandom random) {
  DemoCatalog catalog;
  writeUnits(directory, sizes, calendar, random.branch(1), catalog);
  writeMovies(directory, sizes, random.branch(2), catalog);
  writeMerchandise(directory, sizes, calendar, random.branch(3), catalog);
  return catalog;
}

}  // namespace qdn::demo
