// CUSLABEL's labels kept on the report shelf as the printer received them, an abandoned run
// marked so, and a run that printed nothing not kept at all.
#include <gtest/gtest.h>

#include "cuslabel/label_printing.hpp"
#include "label_scenario.hpp"
#include "support/shelf_and_file.hpp"

namespace qdn {
namespace {

using testing::LabelScenario;
using testing::ShelfAndFile;
using testing::TestCustomer;

// Both customers have city code 1, which the default criteria accept, so a run has labels to
// print.
struct ShelvedRun {
  ShelvedRun() : shelf(store) {
    store.setCity(1, "SPRINGFIELD");
    store.add(1, 7, TestCustomer("SMITH", "JOHN", "1", "62701"))
        .add(1, 12, TestCustomer("GARCIA", "LUIS", "1", "62701"));
    store.start();
  }
  void print(const std::string& answers, const std::string& afterwards = "") {
    // The second string queues behind the answers, so an Esc in it is met only once they are used
    // up.
    store.keys().typeWhenAsked(answers).type(afterwards);
    try {
      cuslabel::printCustomerLabels(store.context, store.labels);
    } catch (const platform::ScriptEnded&) {
      // Running out of keys is recorded as a failure without stopping the test, which still checks
      // the shelf.
      ADD_FAILURE() << "the run waits for keys";
    }
  }
  // Must stay declared before shelf: members are built in declaration order, and shelf is
  // constructed from store.
  LabelScenario store;
  ShelfAndFile shelf;
};

TEST(LabelsOnTheShelf, AFinishedRunIsKeptByteForByte) {
  ShelvedRun run;
  run.print("\r\r");
  testing::expectOneJobAsPrinted(run.shelf, run.store, "CUSLABEL", "finished",
                                 "Customer Mailing Lables", 1);
}

TEST(LabelsOnTheShelf, EscWhilePrintingKeepsWhatWasSentAsAbandoned) {
  ShelvedRun run;
  run.print("\r\r", "\x1b");
  testing::expectOneJobAsPrinted(run.shelf, run.store, "CUSLABEL", "abandoned",
                                 "Customer Mailing Lables", 1);
}

TEST(LabelsOnTheShelf, EscAtThePrinterScreenKeepsNothing) {
  ShelvedRun run;
  // Esc is the first answer, so the run ends before any byte is printed.
  run.print("\x1b");
  EXPECT_EQ(run.store.printed(), "");
  EXPECT_TRUE(run.shelf.files().empty());
}

}  // namespace
}  // namespace qdn
