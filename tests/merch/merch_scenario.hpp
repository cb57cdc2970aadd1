// MERCH on the headless platform, on a small store written by code (see item_store.hpp): a
// MERCH.FIL from a picture and the counters beside it. Today is 06-15-1990, the headless
// clock's date. Caps Lock is on from the first frame, so the scripts type small letters for
// capitals ("widget" arrives as WIDGET) and a capital for a small letter.
#pragma once

#include <string>
#include <string_view>

#include "frame/numbers.hpp"
#include "item_store.hpp"
#include "merch/merch_menu.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

namespace qdn::testing {

inline ::testing::AssertionResult matchesMerchScreen(std::string_view name,
                                                     const std::string& screen) {
  return matchesGoldenScreen("merch", name, screen);
}

class MerchScenario : public ProgramScenario {
 public:
  MerchScenario(std::string_view picture, const MerchandiseCounters& counters)
      : ProgramScenario(ProgramId::merch) {
    writeItemFile(context.state, picture);
    writeCounters(context.state, counters);
    context.state.stationNumber() = "1";
  }

  // The whole program from its menu, until the script is used up or it leaves.
  std::string run() { return ProgramScenario::run(mainMenu_); }

  MerchandiseRecord item(int r) {
    MerchandiseFile items;
    items.openMerchandiseFile(context.state);
    return items.readMerchandise(r);
  }
  std::string description(int r) { return trimRight(item(r).text(MerchandiseRecord::description)); }
  MerchandiseCounters counters() {
    KeysFile keys;
    keys.open(context.state);
    return readMerchandiseCounters(keys);
  }
  std::string rowText(int r) const { return row(r); }

  merch::MerchProgram program;

 private:
  MainMenu mainMenu_ = merch::merchMainMenu(program);
};

}  // namespace qdn::testing
