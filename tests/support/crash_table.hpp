// The kill table of an update of several records: the update runs in a worker killed before
// each of its steps in turn (support/kill_points.hpp), on a fresh store each time; then the
// next station's update, or a program's start, runs in the test, and the files must be as they
// were before the update or as the whole update leaves them, and agree with themselves (a
// recount against the counters). The states to compare with are made by the same code: the
// store as built, and the store after the update run to its end, each then taken through the
// same next update (which may change a file of its own accord, as a hint moved on).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/durable_files.hpp"
#include "support/kill_points.hpp"
#include "support/temp_directory.hpp"

namespace qdn::testing {

struct CrashCase {
  const char* name;
  std::vector<std::string> files;  // compared, by name in the store's directory
  std::function<void(const std::string& directory)> build;
  std::function<void(const std::string& directory)> update;
  std::function<void(const std::string& directory)> recover;
  // What disagrees in the store (a recount), none when all agrees.
  std::function<std::vector<std::string>(const std::string& directory)> problems;
};

struct CrashWalk {
  int killed = 0;                     // kill points walked
  std::vector<std::string> failures;  // each kill point that left neither state, and why
};

inline std::map<std::string, std::string> filesOf(const CrashCase& c, const TempDirectory& store) {
  std::map<std::string, std::string> bytes;
  for (const std::string& name : c.files) bytes[name] = store.read(name);
  return bytes;
}

inline CrashWalk walkKillPoints(const CrashCase& c, bool withoutJournal = false) {
  TempDirectory before, after;
  c.build(before.prefix());
  c.recover(before.prefix());
  c.build(after.prefix());
  c.update(after.prefix());
  c.recover(after.prefix());
  const auto oldState = filesOf(c, before), newState = filesOf(c, after);
  CrashWalk walk;
  for (int n = 1; n < 100; ++n) {
    TempDirectory store;
    c.build(store.prefix());
    if (!killedAtStep(
            n, [&] { c.update(store.prefix()); }, withoutJournal))
      break;
    ++walk.killed;
    c.recover(store.prefix());
    const auto state = filesOf(c, store);
    std::string why;
    if (state != oldState && state != newState) why += " neither the old nor the new files;";
    for (const std::string& problem : c.problems(store.prefix())) why += " " + problem + ";";
    releaseUpdateJournals();  // this process's own, clear between its updates
    for (const std::string& name : platform::namesInFolder(store.prefix() + "JOURNAL/"))
      why += " " + name + " left;";
    if (!why.empty()) walk.failures.push_back("killed at step " + std::to_string(n) + ":" + why);
  }
  return walk;
}

}  // namespace qdn::testing
