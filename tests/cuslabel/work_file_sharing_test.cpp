// The sort work file shared by the stations of one sort directory: a run claims it from the
// selection to its last label; a run that finds it claimed waits behind a notice that Esc
// leaves; a printing again from the same selection selects anew when another station has
// written the file in between; and two runs at the same moment print what each prints alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cuslabel/label_program.hpp"
#include "label_scenario.hpp"
#include "platform/record_lock.hpp"
#include "support/other_station.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using testing::LabelScenario;
using testing::OtherStation;
using testing::TestCustomer;

const std::string notice = "WORK FILE IN USE AT ANOTHER STATION  [Esc] = ABORT";

// A store of n customers in store 1 whose cities and zip codes come in no order of their own.
void fillStore(LabelScenario& store, int customers) {
  for (int n = 1; n <= customers; ++n)
    store.add(1, n, TestCustomer("NAME" + std::to_string(n), "FIRST", std::to_string(1 + n * 7 % 25),
                                 std::to_string(60000 + n * 7919 % 5000)));
}


TEST(WorkFileSharing, ARunWaitsBehindANoticeWhileAnotherStationHoldsTheWorkFile) {
  LabelScenario store;
  fillStore(store, 3);
  store.start();
  OtherStation other(store.context.state, SortVariant::textKey);
  ASSERT_TRUE(other.claim);
  EXPECT_THROW(cuslabel::printCustomerLabels(store.context, store.labels), platform::ScriptEnded);
  EXPECT_EQ(store.text(23, 1, static_cast<int>(notice.size())), notice);
  EXPECT_EQ(store.pairOf(23, 1), 5);
  EXPECT_EQ(store.printed(), "");
  // The waiting run let go of everything on its way out.
  other.claim.release();
  OtherStation next(store.context.state, SortVariant::textKey);
  EXPECT_TRUE(next.claim);
}

TEST(WorkFileSharing, EscWhileWaitingReturnsToThePrintOptionsWithoutASelection) {
  LabelScenario store;
  fillStore(store, 3);
  store.start();
  OtherStation other(store.context.state, SortVariant::textKey);
  store.keys().idle(50).type("\x1b");
  EXPECT_EQ(cuslabel::printCustomerLabels(store.context, store.labels), cuslabel::FormPage::second);
  EXPECT_FALSE(store.labels.labelsLoaded);
  EXPECT_EQ(store.printed(), "");
  EXPECT_EQ(store.text(23, 1, static_cast<int>(notice.size())), std::string(notice.size(), ' '));
}

TEST(WorkFileSharing, PrintingAgainSelectsAnewWhenAnotherStationWroteTheWorkFile) {
  LabelScenario store;
  fillStore(store, 40);
  store.start();
  store.criterion(cuslabel::entry::sortOrder) = "C";
  store.keys().typeWhenAsked("\r\r");
  cuslabel::printCustomerLabels(store.context, store.labels);
  const std::string first = store.printed();
  ASSERT_TRUE(store.labels.labelsLoaded);
  ASSERT_GT(first.size(), 40u * 6);

  // Another station's statistics run: 20-byte records over what the labels left.
  {
    platform::RecordFile other;
    other.open(store.context.state.sortDirectory + "SORT.HLD", 20, platform::Sharing::denyNone);
    for (int k = 1; k <= 50; ++k) other.write(k, std::to_string(k) + "            11234");
  }
  store.keys().typeWhenAsked("\r\r");
  cuslabel::printCustomerLabels(store.context, store.labels);
  EXPECT_EQ(store.printed().substr(first.size()), first);
}

// One CUSLABEL run in a process of its own, as on a station of its own: its printout goes to
// the file named. The clock is the real one, so that a run waiting for the work file waits in
// real time for the other one to finish.
int printOnAStation(const HandOverState& state, const std::string& order, const std::string& out,
                    testing::Pipe* startSignal) {
  platform::HeadlessPlatform headless;
  platform::SystemClock clock;
  platform::Platform station{headless.console, headless.keyboard, clock,
                             headless.printer, headless.processes, headless.sound};
  ProgramContext context(station, state, traitsOf(ProgramId::cuslabel));
  startProgram(context);
  cuslabel::LabelProgram labels;
  cuslabel::startLabelProgram(context, labels);
  labels.criteria[cuslabel::entry::sortOrder] = order;
  headless.keyboard.typeWhenAsked("\r\r");
  if (startSignal != nullptr && startSignal->receive() == '\0') return 2;
  cuslabel::printCustomerLabels(context, labels);
  std::ofstream(out, std::ios::binary) << headless.printer.bytes();
  return 0;
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(WorkFileSharing, TwoStationsPrintingAtOnceEachPrintWhatALoneRunPrints) {
  LabelScenario store;
  fillStore(store, 3000);
  store.start();
  const HandOverState& state = store.context.state;
  testing::WorkerProcesses stations;
  const std::string byCity = store.data.file("city.alone"), byZip = store.data.file("zip.alone");
  ASSERT_EQ(stations.wait(stations.start([&] { return printOnAStation(state, "C", byCity, nullptr); })), 0);
  ASSERT_EQ(stations.wait(stations.start([&] { return printOnAStation(state, "Z", byZip, nullptr); })), 0);

  testing::Pipe start;
  const std::string cityAtOnce = store.data.file("city.at-once");
  const std::string zipAtOnce = store.data.file("zip.at-once");
  stations.start([&] { return printOnAStation(state, "C", cityAtOnce, &start); });
  stations.start([&] { return printOnAStation(state, "Z", zipAtOnce, &start); });
  start.send("go");
  EXPECT_EQ(stations.waitAll(), (std::vector<int>{0, 0}));

  ASSERT_GT(contentsOf(byCity).size(), 3000u * 6);
  EXPECT_NE(contentsOf(byCity), contentsOf(byZip));
  EXPECT_TRUE(contentsOf(cityAtOnce) == contentsOf(byCity));
  EXPECT_TRUE(contentsOf(zipAtOnce) == contentsOf(byZip));
}

}  // namespace
}  // namespace qdn
