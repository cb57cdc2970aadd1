// MISCLIST, the listing of the misc. rental items.
#include "listings/criteria_pages.hpp"

int main() {
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::misclist),
                          qdn::listings::listingMainMenu(qdn::listings::misclistKind));
}
