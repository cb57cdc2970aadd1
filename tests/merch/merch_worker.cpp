// The workers and the recount of the several-station tests.
#include "merch_worker.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "frame/numbers.hpp"
#include "frame/update_journal.hpp"
#include "item_store.hpp"
#include "merch/item_cells.hpp"

namespace qdn::testing {

namespace {

// Does the work of one station against a shared directory, and afterwards recounts what all of
// them left. The adding loops ask for a cell and then try to save into it; the two steps are
// separate, so a save can be refused and the search starts again. Nothing is locked here: keeping
// the stations apart is left to the merch functions called. What a worker did goes into text files
// named after its station, which the tests compare with the item file. The recount reads every
// record and derives the counters anew instead of relying on the stored ones.
void writeResult(const std::string& directory, int station, const WorkerResult& result) {
  std::ofstream out(directory + "RESULT" + std::to_string(station));
  out << result.saved << ' ' << result.retries << ' ' << result.alreadyEmpty << '\n';
}

}  // namespace

// There is no time limit, so the caller must create the file. If it is already there, this returns
// at once.
void waitForStart(const std::string& directory, const std::string& start) {
  while (!std::filesystem::exists(directory + start))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

int addItems(const std::string& directory, int station, int count, const std::string& start) {
  // The files are opened before the wait, so that after the start signal the stations compete in
  // the updates and not in opening files.
  StationFiles files(directory);
  std::ofstream added(directory + "ADDED" + std::to_string(station));
  WorkerResult result;
  waitForStart(directory, start);
  for (int i = 1; i <= count; ++i) {
    const std::string description = "S" + std::to_string(station) + "-" + std::to_string(i);
    for (;;) {
      std::optional<int> cell = merch::offeredCell(files.files(), station);
      if (!cell) {
        // The result is written on this way out too, so the test can still read how far the
        // station came.
        writeResult(directory, station, result);
        return workerFoundFileFull;
      }
      // Another station may have taken the cell since it was offered. Anything but saved counts as
      // a retry and leads to a new search with the same description.
      if (merch::saveNewItem(files.files(), *cell, testItem(description)) ==
          merch::SaveResult::saved)
        break;
      ++result.retries;
    }
    ++result.saved;
    // Written only after the save succeeded, so the list never names an item that was not stored.
    added << description << '\n' << std::flush;
  }
  writeResult(directory, station, result);
  return 0;
}

int removeRecords(const std::string& directory, int station, const std::vector<int>& records,
                  const std::string& start) {
  StationFiles files(directory);
  std::ofstream removed(directory + "REMOVED" + std::to_string(station));
  WorkerResult result;
  waitForStart(directory, start);
  for (int r : records) {
    // Read before the removal, because the description is needed for the list and the cell is
    // empty afterwards.
    const MerchandiseRecord item = files.items.readMerchandise(r);
    if (merch::removeItem(files.files(), r) == merch::SaveResult::alreadyEmpty) {
      ++result.alreadyEmpty;
      continue;
    }
    ++result.saved;
    removed << trimRight(item.text(item.description)) << '\n' << std::flush;
  }
  writeResult(directory, station, result);
  return 0;
}

int churnItems(const std::string& directory, int station, int generation, const std::string& stop) {
  StationFiles files(directory);
  // The generation keeps the log and the descriptions of a restarted station apart from those of
  // the one that was killed.
  const std::string name = std::to_string(station) + "-" + std::to_string(generation);
  // Lines go out by a direct write and not through a stream, whose buffer would be lost when the
  // process is killed.
  const int log = ::open((directory + "LOG" + name).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  auto note = [log](const std::string& line) {
    const std::string text = line + "\n";
    if (::write(log, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(5);
  };
  // A slow disk: a pause at every write of an update, so that a kill at a random moment often
  // finds the station between the two writes of one.
  journal_testing::observeSteps([](std::string_view step) {
    if (step == "write") std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  std::mt19937 random(static_cast<unsigned>(station * 1000 + generation));
  // Holds only what this process added. No other worker removes these items, so a removal that
  // does not succeed ends the run with 4.
  std::vector<std::pair<int, std::string>> mine;
  // The stop file is looked for between operations, so a normal end leaves none half done. The
  // number also rises on removals: descriptions may skip numbers but do not repeat.
  for (int i = 1; !std::filesystem::exists(directory + stop); ++i) {
    // With 100 items it must remove, with none it must add, and otherwise it removes in two cases
    // of five. The test for an empty list also keeps the remainder below from dividing by zero.
    if (mine.size() >= 100 || (!mine.empty() && random() % 5 < 2)) {
      const std::size_t pick = random() % mine.size();
      const auto [r, description] = mine[pick];
      note("R? " + description);
      if (merch::removeItem(files.files(), r) != merch::SaveResult::saved) return 4;
      note("R! " + description);
      mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(pick));
      continue;
    }
    const std::string description = "S" + name + "-" + std::to_string(i);
    // Noted once, before the first try. A line without its "A!" means that the item may or may not
    // be in the file.
    note("A? " + description);
    for (;;) {
      std::optional<int> cell = merch::offeredCell(files.files(), station);
      if (!cell) return workerFoundFileFull;
      if (merch::saveNewItem(files.files(), *cell, testItem(description)) ==
          merch::SaveResult::saved) {
        mine.emplace_back(*cell, description);
        break;
      }
    }
    note("A! " + description);
  }
  return 0;
}

// Reads the numbers in the order writeResult puts them. A missing file gives zeros.
WorkerResult readWorkerResult(const std::string& directory, int station) {
  WorkerResult result;
  std::ifstream in(directory + "RESULT" + std::to_string(station));
  in >> result.saved >> result.retries >> result.alreadyEmpty;
  return result;
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> counterProblems(const std::string& directory) {
  std::vector<std::string> problems;
  StationFiles files(directory);
  const MerchandiseCounters counters = files.counters();
  int emptyAtOrBelowTop = 0;
  int lowestEmpty = 0;
  // Goes by the records really in the file and not by the stored capacity, which is itself under
  // test.
  const int records = files.items.file().recordCount();
  for (int r = 1; r <= records; ++r) {
    if (!isEmptyCell(files.items.readMerchandise(r))) {
      if (r > counters.highestRecord)
        problems.push_back("record " + std::to_string(r) + " holds an item above the top");
      continue;
    }
    // Empty cells above the top are not part of the count, but they can still be the lowest empty
    // one. For "I.I..I" with top 6 the count is 3 and the lowest is 2.
    if (r <= counters.highestRecord) ++emptyAtOrBelowTop;
    if (lowestEmpty == 0) lowestEmpty = r;
  }
  if (counters.emptyCellCount != emptyAtOrBelowTop)
    problems.push_back("emptyCellCount " + std::to_string(counters.emptyCellCount) + ", counted " +
                       std::to_string(emptyAtOrBelowTop));
  // A hint below the lowest empty cell is allowed: with cell 5 the lowest, 2 passes and 6 is
  // reported. In a file without an empty cell the hint is not checked.
  if (lowestEmpty != 0 && counters.firstEmptyHint > lowestEmpty)
    problems.push_back("hint " + std::to_string(counters.firstEmptyHint) +
                       " above the empty cell " + std::to_string(lowestEmpty));
  return problems;
}

std::vector<std::string> recountProblems(const std::string& directory,
                                         const std::multiset<std::string>& expected, int capacity,
                                         const std::array<std::string, 4>& marker) {
  std::vector<std::string> problems = counterProblems(directory);
  StationFiles files(directory);
  const MerchandiseCounters counters = files.counters();
  // Counts by description, so an item stored in two cells shows up as a duplicate even though each
  // record looks right by itself.
  std::map<std::string, int> found;
  const int records = files.items.file().recordCount();
  for (int r = 1; r <= records; ++r) {
    const MerchandiseRecord record = files.items.readMerchandise(r);
    if (!isEmptyCell(record)) ++found[trimRight(record.text(record.description))];
  }
  for (const auto& [description, times] : found) {
    if (times > 1)
      problems.push_back(description + " is there " + std::to_string(times) + " times");
    if (expected.count(description) == 0) problems.push_back(description + " should not be there");
  }
  for (const std::string& description : expected)
    if (found.count(description) == 0) problems.push_back(description + " is missing");
  if (counters.capacity != capacity)
    problems.push_back("capacity " + std::to_string(counters.capacity));
  if (files.marker() != marker) problems.push_back("fields 5 to 8 changed");
  return problems;
}

}  // namespace qdn::testing
