// MISCLIST or PLYRLIST on the headless platform, on a small unit file written by code: units
// built field by field with the record layout into PLAYERS.FIL or MISC.FIL, KEYS.FIL records 4
// and 5 with the highest record in use, and the option lists the columns look up. Today is
// 06-15-1990, the headless clock's date.
//
// A test either runs the whole program from its main menu (run) or starts it as the main
// menu's first entry does (start) and then prints through printListing itself.
//
// Caps Lock is on from the first frame, so a plain letter key arrives as a capital: the
// scripts type "y" for Y.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/keys_file.hpp"
#include "frame/program_start.hpp"
#include "listings/criteria_pages.hpp"
#include "listings/listing_printing.hpp"
#include "listings/listing_program.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

namespace qdn::testing {

// One unit as the writing programs leave it: a description and a status; every other field
// blank until a test sets it.
struct TestUnit {
  InventoryRecord record;

  TestUnit(InventoryKind kind, std::string_view description, std::string_view status)
      : record(kind) {
    record.setText(record.description, description);
    record.setText(record.status, status);
  }
  TestUnit& with(const UnitField& field, std::string_view text) {
    record.setText(field, text);
    return *this;
  }
};

// Golden files of the listings: tests/golden/listings/<name>.print and .screen.
inline ::testing::AssertionResult matchesListingPrint(std::string_view name,
                                                      const std::string& printed) {
  return matchesGoldenPrint("listings", name, printed);
}
inline ::testing::AssertionResult matchesListingScreen(std::string_view name,
                                                       const std::string& screen) {
  return matchesGoldenScreen("listings", name, screen);
}

class ListingScenario : public ProgramScenario {
 public:
  explicit ListingScenario(const listings::ListingKind& kind)
      : ProgramScenario(kind.program), listing(kind), kind_(kind.inventory) {
    auto& options = context.state.optionText;
    options[4][0] = "NONE ASSIGNED";
    options[4][1] = "WAREHOUSE CLUB";
    options[4][5] = "CATALOG ORDER";
    options[5][0] = "NO TYPE";
    options[5][1] = "VHS DECK";
    options[5][5] = "HI-FI STEREO DECK";
    options[8][1] = "NOT FOR SALE";
    options[8][2] = "FIXED AMOUNT";
    options[8][5] = "OWN METHOD";
    options[4][25] = "LAST LOCATION";
  }

  InventoryKind kind() const { return kind_; }
  TestUnit unit(std::string_view description, std::string_view status) const {
    return TestUnit(kind_, description, status);
  }
  // The unit of record r; records between stay blank, and the file ends at the last one added.
  ListingScenario& add(int record, const TestUnit& unit) {
    units_.insert_or_assign(record, unit);
    return *this;
  }
  // Records 1..count, each "UNIT r" with the status the function gives it.
  template <class StatusOf>
  ListingScenario& addMany(int count, StatusOf statusOf) {
    for (int r = 1; r <= count; ++r) add(r, unit("UNIT " + std::to_string(r), statusOf(r)));
    return *this;
  }
  // Field 2 of the kind's KEYS.FIL record as written, in place of the last record added.
  ListingScenario& highestRecordText(std::string text) {
    highestText_ = std::move(text);
    return *this;
  }
  // No unit file at all: the program creates it empty.
  ListingScenario& withoutUnitFile() {
    noFile_ = true;
    return *this;
  }

  std::string run() {
    writeFiles();
    return ProgramScenario::run(mainMenu_);
  }
  void start() {
    writeFiles();
    startProgram(context);
    listings::startListingProgram(context, listing);
  }
  // printListing as Esc runs it, after start: "done", "abandoned" or "waiting".
  std::string print() {
    try {
      listings::printListing(context, listing);
      return "done";
    } catch (const ReportAbandoned&) {
      return "abandoned";
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    }
  }
  // The columns given selected, the others not.
  void select(std::initializer_list<int> columns) {
    auto& selected = listing.selected;
    for (int k = 1; k <= listings::columnCount; ++k) selected[static_cast<std::size_t>(k)] = "N";
    for (int k : columns) selected[static_cast<std::size_t>(k)] = "Y";
  }
  Text& criterion(int k) { return listing.criteria[static_cast<std::size_t>(k)]; }

  // The page on the screen: 1 or 2, 0 for another screen.
  int page() const {
    if (text(3, 1, 13) == " PAGE 1 OF 2 ") return 1;
    if (text(3, 1, 13) == " PAGE 2 OF 2 ") return 2;
    return 0;
  }
  std::string unitFileName() const {
    return kind_ == InventoryKind::players ? "PLAYERS.FIL" : "MISC.FIL";
  }

  listings::ListingProgram listing;

 private:
  void writeFiles() {
    if (written_) return;
    written_ = true;
    const HandOverState& state = context.state;
    int last = units_.empty() ? 0 : units_.rbegin()->first;
    if (!noFile_) {
      platform::RecordFile file;
      openShared(state, file, state.dataDirectory + unitFileName(), recordLength(kind_));
      for (int r = 1; r <= last; ++r) {
        auto found = units_.find(r);
        file.write(r, found == units_.end() ? InventoryRecord(kind_).bytes()
                                            : found->second.record.bytes());
      }
    }
    KeysFile keys;
    keys.open(state);
    int record = kind_ == InventoryKind::players ? 4 : 5;
    if (highestText_) keys.setField(record, 2, *highestText_);
    else keys.setNumber(record, 2, static_cast<Number>(last));
    keys.close();
  }

  InventoryKind kind_;
  std::map<int, TestUnit> units_;
  std::optional<std::string> highestText_;
  bool noFile_ = false;
  bool written_ = false;
  MainMenu mainMenu_ = listings::listingMainMenu(listing);
};

}  // namespace qdn::testing
