// What interrupted work leaves behind. A line file is saved through NAME.tmpPID-N beside it and
// renamed into place: one whose process is gone is left from a save that never ended (the file
// itself is whole, old or new). The sort work file is claimed by a run with a lock; one that no
// run claims and that has not changed for a day is stale, and one of another user is replaced
// by the next run rather than shared. A crash journal waits for the next writer to roll it back;
// the journals of running stations, and the clear ones of stations that ended, are no fault.
#include <charconv>
#include <optional>
#include <string>

#include "frame/update_journal.hpp"
#include "look/checks.hpp"
#include "platform/directory.hpp"
#include "platform/file_facts.hpp"
#include "platform/platform_error.hpp"
#include "platform/record_lock.hpp"

namespace qdn::look {

namespace {

constexpr long long staleSeconds = 24 * 60 * 60;

// The process id of a temporary file's name "NAME.tmpPID-N", none for another name.
std::optional<long> saverOf(const std::string& name) {
  std::size_t at = name.rfind(".tmp");
  if (at == 0 || at == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(name).substr(at + 4);
  std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
  long pid = 0, attempt = 0;
  auto [pidEnd, pidError] = std::from_chars(rest.data(), rest.data() + dash, pid);
  auto [end, error] = std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), attempt);
  if (pidError != std::errc{} || pidEnd != rest.data() + dash || error != std::errc{} ||
      end != rest.data() + rest.size())
    return std::nullopt;
  return pid;
}

void checkTemporaryFiles(CheckLines& lines, const Store& store) {
  for (const std::string& name : platform::listFiles(store.dataDirectory, "*.tmp*")) {
    std::optional<long> pid = saverOf(name);
    if (!pid) continue;
    std::string saved = name.substr(0, name.rfind(".tmp"));
    if (platform::processRuns(*pid)) {
      lines.push_back({Mark::note, name, "",
                       "process " + std::to_string(*pid) + " is saving " + saved + " now"});
    } else {
      lines.push_back({Mark::note,
                       name,
                       "",
                       "left by an interrupted save of " + saved + " (process " +
                           std::to_string(*pid) + " is gone); " + saved + " itself is whole",
                       {MendKind::removeLeftover, store.dataDirectory + name, 0, 0, *pid}});
    }
  }
}

// Whether a run claims the work file now: a shared lock is refused while one holds it.
bool isClaimed(const std::string& path) {
  platform::RecordFile file;
  file.open(path, 1, platform::Sharing::denyNone);
  return !platform::RecordLock::tryLock(file, platform::LockRange::wholeFile(),
                                        platform::LockMode::shared);
}

void checkSortFile(CheckLines& lines, const Store& store) {
  const std::string name = "SORT.HLD", path = store.sortDirectory + name;
  platform::FileFacts facts = platform::fileFacts(path);
  if (!facts.exists) return;
  if (facts.symlink || !facts.regular) {
    lines.push_back({Mark::note, name, "", "not a plain file: the next run replaces it"});
    return;
  }
  if (facts.owner != platform::currentUser()) {
    lines.push_back({Mark::note, name, "",
                     "belongs to user " + std::to_string(facts.owner) +
                         ": a run of this user replaces it, and runs of the two users no longer "
                         "wait for each other"});
    return;
  }
  if (isClaimed(path)) {
    lines.push_back({Mark::ok, name, "", "claimed by a run now"});
  } else if (platform::secondsNow() - facts.modified > staleSeconds) {
    lines.push_back({Mark::note, name, "",
                     "stale: no run claims it and it has not changed for " +
                         std::to_string((platform::secondsNow() - facts.modified) / 86400) +
                         " days; the next run starts it afresh"});
  } else {
    lines.push_back({Mark::ok, name, "", "left by the last run, claimed by none"});
  }
}

void checkJournal(CheckLines& lines, const Store& store) {
  const std::string directory = store.dataDirectory + "JOURNAL/";
  if (!platform::fileFacts(directory).directory) return;
  for (const std::string& name : platform::listFiles(directory, "*")) {
    const std::string file = "JOURNAL/" + name;
    switch (journalStateOf(directory + name)) {
      case JournalState::live:
        lines.push_back({Mark::ok, file, "", "the journal of a station that is running"});
        break;
      case JournalState::hot:
        lines.push_back({Mark::note, file, "",
                         "an interrupted update waits to be rolled back by the next program "
                         "that writes its files"});
        break;
      case JournalState::leftover:
        lines.push_back({Mark::ok, file, "",
                         "left clear by a station that ended; the next program that writes "
                         "removes it"});
        break;
      case JournalState::none:
        lines.push_back({Mark::note, file, "", "not a journal: no program reads it"});
        break;
    }
  }
}

}  // namespace

CheckLines checkLeftovers(const Store& store) {
  CheckLines lines;
  checkTemporaryFiles(lines, store);
  checkSortFile(lines, store);
  checkJournal(lines, store);
  if (lines.empty()) lines.push_back({Mark::ok, "leftovers", "", "none"});
  return lines;
}

}  // namespace qdn::look
