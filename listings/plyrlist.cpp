// PLYRLIST, the listing of the players.
#include "listings/criteria_pages.hpp"

int main() {
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::plyrlist),
                          qdn::listings::listingMainMenu(qdn::listings::plyrlistKind));
}
