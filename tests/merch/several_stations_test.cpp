// Four stations in network mode on one directory, each a process of its own with its own open
// files, as workstations are: they add at the same moment, then add and remove at the same
// moment, and a recount afterwards must agree with what they say they did and with the
// counters.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "item_store.hpp"
#include "merch_worker.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using testing::TempDirectory;
using testing::WorkerProcesses;

constexpr int cells = 1200;
const std::string startFile = "START";

void release(const TempDirectory& directory) { directory.write(startFile, "go"); }

void addLines(std::multiset<std::string>& to, const std::string& path) {
  for (const std::string& line : testing::readLines(path)) to.insert(line);
}
void dropLines(std::multiset<std::string>& from, const std::string& path) {
  for (const std::string& line : testing::readLines(path)) {
    auto found = from.find(line);
    if (found != from.end()) from.erase(found);
  }
}

TEST(SeveralStations, FourStationsAddingAtOnceLoseNoItemAndKeepTheCounters) {
  TempDirectory directory;
  const HandOverState state = testing::stationOn(directory.prefix());
  testing::writeItemFile(state, std::string(cells, '.'));
  testing::writeCounters(state, {cells, 0, 0, 0});
  WorkerProcesses workers;
  for (int station = 1; station <= 4; ++station)
    workers.start(
        [&, station] { return testing::addItems(directory.prefix(), station, 250, startFile); });
  release(directory);
  EXPECT_EQ(workers.waitAll(), (std::vector<int>{0, 0, 0, 0}));

  std::multiset<std::string> expected;
  for (int station = 1; station <= 4; ++station) {
    addLines(expected, directory.file("ADDED" + std::to_string(station)));
    EXPECT_EQ(testing::readWorkerResult(directory.prefix(), station).saved, 250);
  }
  ASSERT_EQ(expected.size(), 1000u);
  EXPECT_EQ(testing::recountProblems(directory.prefix(), expected, cells, testing::counterMarker),
            std::vector<std::string>{});
}

TEST(SeveralStations, TwoAddingAndTwoRemovingAtOnceAgreeWithTheRecount) {
  TempDirectory directory;
  const HandOverState state = testing::stationOn(directory.prefix());
  // 600 items below the top with every fifth cell removed; the rest of the file empty.
  std::string picture(cells, '.');
  std::multiset<std::string> expected;
  std::vector<int> items;
  for (int r = 1; r <= 600; ++r) {
    if (r % 5 == 0) continue;
    picture[static_cast<std::size_t>(r - 1)] = 'I';
    expected.insert("ITEM " + std::to_string(r));
    items.push_back(r);
  }
  testing::writeItemFile(state, picture);
  testing::writeCounters(state, {cells, 600, 120, 5});

  // Each remover takes its own random half of the items, so no item is removed by both.
  std::mt19937 random(13);
  std::shuffle(items.begin(), items.end(), random);
  const std::vector<int> forStation2(items.begin(), items.begin() + 150);
  const std::vector<int> forStation4(items.begin() + 150, items.begin() + 300);

  WorkerProcesses workers;
  workers.start([&] { return testing::addItems(directory.prefix(), 1, 200, startFile); });
  workers.start(
      [&] { return testing::removeRecords(directory.prefix(), 2, forStation2, startFile); });
  workers.start([&] { return testing::addItems(directory.prefix(), 3, 200, startFile); });
  workers.start(
      [&] { return testing::removeRecords(directory.prefix(), 4, forStation4, startFile); });
  release(directory);
  EXPECT_EQ(workers.waitAll(), (std::vector<int>{0, 0, 0, 0}));

  addLines(expected, directory.file("ADDED1"));
  addLines(expected, directory.file("ADDED3"));
  dropLines(expected, directory.file("REMOVED2"));
  dropLines(expected, directory.file("REMOVED4"));
  EXPECT_EQ(testing::readWorkerResult(directory.prefix(), 2).saved, 150);
  EXPECT_EQ(testing::readWorkerResult(directory.prefix(), 4).saved, 150);
  ASSERT_EQ(expected.size(), 480u - 300u + 400u);
  EXPECT_EQ(testing::recountProblems(directory.prefix(), expected, cells, testing::counterMarker),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace qdn
