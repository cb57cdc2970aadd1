// The item files: PLAYERS.FIL and MISC.FIL (rental units), MOVIES.FIL and TITLES.FIL (movie
// copies and their titles) and MERCH.FIL (merchandise). The unit and merchandise files are
// preallocated: empty cells ("XX" in the marker field) stand among the items where items were
// removed and fill the file above the highest record in use. What an invoice needs to name an
// item comes back as a catalogue.
#pragma once

#include <string>
#include <vector>

#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "tools/demo/demo_dates.hpp"
#include "tools/demo/demo_random.hpp"

namespace qdn::demo {

// One item an invoice may name, with its prices in cents.
struct CatalogItem {
  int itemNumber = 0;
  long long rentCents = 0;  // 0: not rented out
  long long saleCents = 0;
  long long costCents = 0;
  bool taxed = true;  // sales tax applies when it is sold
};

struct ItemSizes {
  int playerCapacity, playersInUse;
  int miscCapacity, miscInUse;
  int titles, movies;
  int merchandiseCapacity, merchandiseInUse;
};

struct DemoCatalog {
  std::vector<CatalogItem> players, miscItems, movies, merchandise;
  int playersHighest = 0;                   // KEYS.FIL record 4, field 2
  int miscHighest = 0;                      // KEYS.FIL record 5, field 2
  MerchandiseCounters merchandiseCounters;  // KEYS.FIL record 6
};

DemoCatalog writeItems(const std::string& directory, const ItemSizes& sizes,
                       const DemoCalendar& calendar, DemoRandom random);

// The parts, one file or pair of files each.
void writeUnits(const std::string& directory, const ItemSizes& sizes, const DemoCalendar& calendar,
                DemoRandom random, DemoCatalog& catalog);
void writeMovies(const std::string& directory, const ItemSizes& sizes, DemoRandom random,
                 DemoCatalog& catalog);
void writeMerchandise(const std::string& directory, const ItemSizes& sizes,
                      const DemoCalendar& calendar, DemoRandom random, DemoCatalog& catalog);

}  // namespace qdn::demo
