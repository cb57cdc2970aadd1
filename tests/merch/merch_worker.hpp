// A station's work for the several-station tests and the bench, run in a process of its own on
// a shared directory: the saves of a new item and the removal exactly as the form and the
// confirmation run them. Workers wait for a start file, so that they all begin together, and
// leave what they did in files of the directory for the test to read. recountProblems checks a
// directory afterwards against the items that should be there.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

namespace qdn::testing {

struct WorkerResult {
  int saved = 0;
  int retries = 0;       // cellInUse at a save: searched again
  int alreadyEmpty = 0;  // removals of a cell another station had emptied
};

// Exit code of a worker that found the file full.
inline constexpr int workerFoundFileFull = 3;

// Waits for directory + start to exist (a short sleep between looks).
void waitForStart(const std::string& directory, const std::string& start);

// Adds count items "S<station>-<i>": search, then save, searching again on cellInUse.
// Writes "ADDED<station>" (one description a line) and "RESULT<station>".
int addItems(const std::string& directory, int station, int count, const std::string& start);
// Removes the items of the records given, one at a time. Writes "REMOVED<station>".
int removeRecords(const std::string& directory, int station, const std::vector<int>& records,
                  const std::string& start);

// Adds items "S<station>-<generation>-<i>" and removes some of those it added, at random but
// never holding more than a hundred, until directory + stop exists. Each operation is logged to
// "LOG<station>-<generation>" before it starts ("A? " or "R? " and the description) and after
// it ended ("A! ", "R! "), one write a line, so a worker killed at any point leaves a log that
// says which operation may be half-way. Each write of an update waits a millisecond first, as
// on a slow disk. 0, or 4 when an item of its own was gone.
int churnItems(const std::string& directory, int station, int generation, const std::string& stop);

WorkerResult readWorkerResult(const std::string& directory, int station);
std::vector<std::string> readLines(const std::string& path);

// What is wrong with the counters of the directory against a recount of its MERCH.FIL: an item
// above highestRecord, an emptyCellCount that is not the empty cells at or below it, a hint
// above the lowest empty cell. None when all agrees.
std::vector<std::string> counterProblems(const std::string& directory);

// What is wrong with the directory's MERCH.FIL and counters, given the descriptions that must
// be there (each once), the capacity and the marker in fields 5 to 8: none when all agrees.
std::vector<std::string> recountProblems(const std::string& directory,
                                         const std::multiset<std::string>& expected, int capacity,
                                         const std::array<std::string, 4>& marker);

}  // namespace qdn::testing
