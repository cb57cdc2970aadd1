// Both listings kept on the report shelf as the printer received them, under their kind.
#include <gtest/gtest.h>

#include "frame/shelved_job.hpp"
#include "listing_scenario.hpp"
#include "support/shelf_and_file.hpp"

namespace qdn {
namespace {

using listings::listingKinds;
using testing::ListingScenario;

// Prints each listing kind over 130 units with one column selected, then compares the single job
// on the shelf with the printer's bytes.
TEST(ListingOnTheShelf, EachKindIsKeptUnderItsName) {
  for (const listings::ListingKind* kind : listingKinds) {
    ListingScenario listing(*kind);
    listing.addMany(130, [](int) { return "I"; });
    testing::ShelfAndFile shelf(listing);
    listing.start();
    listing.select({1});
    // Queued before print, because a prompt that finds no key ends the script and print gives
    // "waiting".
    listing.keys().typeWhenAsked("\r");
    ASSERT_EQ(listing.print(), "done");
    int formFeeds = static_cast<int>(testing::countOf(listing.printed(), "\f"));
    // More than one form feed proves the job spans pages before the count is compared.
    EXPECT_GT(formFeeds, 1);
    std::string program = shelfProgramName(traitsOf(kind->program).programName);
    testing::expectOneJobAsPrinted(shelf, listing, program, "finished",
                                   std::string(kind->reportName), formFeeds);
  }
}

}  // namespace
}  // namespace qdn
