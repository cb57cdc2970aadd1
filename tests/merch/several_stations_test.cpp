// Four stations in network mode on one directory, each a process of its own with its own open
// files, as workstations are: they add at the same moment, then add and remove at the same
// moment, and a recount afterwards must agree with what they say they did and with the
// counters.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame/update_journal.hpp"
#include "item_store.hpp"
#include "merch_worker.hpp"
#include "platform/durable_files.hpp"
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

// What the workers' logs say of each item: begun and ended, added and removed.
struct ItemHistory {
  bool addBegun = false, added = false, removeBegun = false, removed = false;
};

std::map<std::string, ItemHistory> historyOf(const TempDirectory& directory) {
  std::map<std::string, ItemHistory> items;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    if (entry.path().filename().string().rfind("LOG", 0) != 0) continue;
    for (const std::string& line : testing::readLines(entry.path().string())) {
      ItemHistory& item = items[line.substr(3)];
      const std::string mark = line.substr(0, 2);
      if (mark == "A?") item.addBegun = true;
      if (mark == "A!") item.added = true;
      if (mark == "R?") item.removeBegun = true;
      if (mark == "R!") item.removed = true;
    }
  }
  return items;
}

// Items an ended operation put there and are missing, items an ended removal took away and are
// there, and items nobody began to add.
std::vector<std::string> lostOrFound(const TempDirectory& directory) {
  const std::map<std::string, ItemHistory> history = historyOf(directory);
  testing::StationFiles files(directory.prefix());
  std::map<std::string, int> found;
  for (int r = 1; r <= files.items.file().recordCount(); ++r) {
    const MerchandiseRecord record = files.items.readMerchandise(r);
    if (!isEmptyCell(record)) ++found[trimRight(record.text(record.description))];
  }
  std::vector<std::string> problems;
  for (const auto& [description, times] : found) {
    const auto item = history.find(description);
    if (times > 1)
      problems.push_back(description + " is there " + std::to_string(times) + " times");
    if (item == history.end() || !item->second.addBegun)
      problems.push_back(description + " was never added");
    else if (item->second.removed)
      problems.push_back(description + " was removed and is there");
  }
  for (const auto& [description, item] : history)
    if (item.added && !item.removeBegun && found.count(description) == 0)
      problems.push_back(description + " is lost");
  return problems;
}

// Four stations adding and removing at once, one of them killed every few hundred milliseconds
// wherever it is and started again: once a program has started on the directory afterwards, no
// item an ended operation left is lost or back, and the counters agree with a recount. The
// stations' writes wait a little, as on a slow disk, so that kills often fall between the two
// writes of an update (without the journal most runs of this test fail).
TEST(SeveralStations, StationsKilledWhileTheOthersWorkLoseNothing) {
  TempDirectory directory;
  const HandOverState state = testing::stationOn(directory.prefix());
  constexpr int capacity = 3000;
  testing::writeItemFile(state, std::string(capacity, '.'));
  testing::writeCounters(state, {capacity, 0, 0, 0});
  const std::string stop = "STOP";
  WorkerProcesses workers;
  std::vector<pid_t> running;
  std::vector<int> generation(4, 1);
  auto start = [&](int station) {
    const int g = generation[static_cast<std::size_t>(station - 1)];
    return workers.start(
        [&, station, g] { return testing::churnItems(directory.prefix(), station, g, stop); });
  };
  for (int station = 1; station <= 4; ++station) running.push_back(start(station));
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 150));
    const int station = 1 + round % 4;
    pid_t& worker = running[static_cast<std::size_t>(station - 1)];
    workers.kill(worker);
    EXPECT_EQ(workers.wait(worker), 128 + SIGKILL) << "station " << station << " ended early";
    ++generation[static_cast<std::size_t>(station - 1)];
    worker = start(station);
  }
  directory.write(stop, "stop");
  EXPECT_EQ(workers.waitAll(), (std::vector<int>{0, 0, 0, 0}));

  rollBackInterruptedUpdates(directory.prefix());
  EXPECT_EQ(platform::namesInFolder(directory.prefix() + "JOURNAL/"), std::vector<std::string>{});
  EXPECT_EQ(lostOrFound(directory), std::vector<std::string>{});
  EXPECT_EQ(testing::counterProblems(directory.prefix()), std::vector<std::string>{});
  const std::map<std::string, ItemHistory> history = historyOf(directory);
  EXPECT_GT(history.size(), 20u) << "the stations hardly worked";
}

}  // namespace
}  // namespace qdn
