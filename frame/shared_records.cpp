// A shared update is lock, read, change, compare, write the runs that differ. Each run of
// changed bytes is one write, so two fields changed far apart leave the bytes between them
// alone. An update of several pieces journals the old bytes of its runs first.
#include "frame/shared_records.hpp"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "frame/update_journal.hpp"
#include "platform/directory.hpp"
#include "platform/durable_files.hpp"
#include "platform/record_lock.hpp"

namespace qdn {

namespace {

using platform::LockMode;
using platform::LockRange;
using platform::RecordFile;
using platform::RecordLock;

// Tries at a held lock before sleeping on it. The station before holds a record for a few
// system calls; sleeping and being woken costs more than that, and with several stations
// updating at once it was most of their time. A few hundred tries, each giving way to whatever
// else is ready to run, outlast a few such holds; a longer wait sleeps.
constexpr int lockTries = 300;

RecordLock lockSoon(RecordFile& file, LockRange range) {
  for (int k = 0; k < lockTries; ++k) {
    if (k > 0) std::this_thread::yield();
    if (RecordLock taken = RecordLock::tryLock(file, range, LockMode::exclusive)) return taken;
  }
  return RecordLock::lock(file, range, LockMode::exclusive);
}

using Run = platform::ByteRun;

std::vector<Run> changedRuns(const std::string& before, std::string_view after) {
  std::vector<Run> runs;
  std::size_t k = 0;
  while (k < after.size()) {
    if (after[k] == before[k]) {
      ++k;
      continue;
    }
    std::size_t start = k;
    while (k < after.size() && after[k] != before[k]) ++k;
    runs.push_back({start, k - start});
  }
  return runs;
}

void checkCount(const RecordFile& file, int count) {
  if (count < 1) throw std::out_of_range(std::to_string(count) + " records of " + file.path());
}

void checkLength(const RecordFile& file, const std::string& before, const std::string& after) {
  if (after.size() != before.size())
    throw std::length_error("a change of records of " + file.path() + " altered their length");
}

// One piece as the update sees it: its bytes before and after, its runs, its file's index
// among the journal's files.
struct Piece {
  std::string before;
  std::vector<Run> runs;
  int file = 0;
};

// The files of the pieces and locks, each path once (a lock may be taken on an open of its own
// of a piece's file), in the order first met.
class UpdateFiles {
 public:
  int indexOf(RecordFile& file) {
    for (std::size_t k = 0; k < files_.size(); ++k)
      if (files_[k]->path() == file.path()) return static_cast<int>(k);
    files_.push_back(&file);
    return static_cast<int>(files_.size() - 1);
  }
  std::vector<RecordFile*>& all() { return files_; }

 private:
  std::vector<RecordFile*> files_;
};

// The locks in order, with no hot journal left in the folder: one found is rolled back with
// the locks let go (its rollback takes locks of its own), and the locks are taken again.
std::vector<RecordLock> lockedWithoutHotJournals(const std::vector<RecordSpan>& locks,
                                                 const std::string& folder,
                                                 const std::string& ownJournal = {}) {
  for (;;) {
    std::vector<RecordLock> held;
    for (const RecordSpan& lock : locks) {
      checkCount(lock.file, lock.count);
      held.push_back(
          lockSoon(lock.file, LockRange::records(lock.first, lock.first + lock.count - 1)));
    }
    if (!holdsHotJournal(folder, ownJournal)) return held;
    held.clear();
    rollBackHotJournals(folder);
  }
}

Journal journalOf(const std::vector<RecordSpan>& locks, const std::vector<RecordSpan>& pieces,
                  std::vector<Piece>& changed, UpdateFiles& files, const std::string& folder) {
  Journal journal;
  journal.station = platform::processTag();
  for (const RecordSpan& lock : locks)
    journal.locks.push_back({files.indexOf(lock.file), lock.first, lock.first + lock.count - 1});
  for (RecordFile* file : files.all()) {
    JournalFile entry;
    entry.path = journalPathOf(folder, file->path());
    entry.recordLength = file->recordLength();
    entry.oldSize = platform::fileStamp(file->path()).size;
    journal.files.push_back(entry);
  }
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Piece& piece = changed[p];
    JournalFile& file = journal.files[static_cast<std::size_t>(piece.file)];
    const long long base = static_cast<long long>(pieces[p].first - 1) * file.recordLength;
    for (const Run& run : piece.runs) {
      journal.runs.push_back({piece.file, base + static_cast<long long>(run.start),
                              piece.before.substr(run.start, run.length)});
      // A write past the end fills the rest of its record, so the file grows to a whole one.
      if (base + static_cast<long long>(run.start + run.length) > file.oldSize) file.grown = true;
    }
  }
  return journal;
}

void writeAndSync(const std::vector<RecordSpan>& pieces, const std::vector<Piece>& changed,
                  const std::vector<std::string>& after, UpdateFiles& files) {
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (changed[p].runs.empty()) continue;
    journal_testing::step("write");
    pieces[p].file.writeByteRuns(pieces[p].first, after[p], changed[p].runs);
  }
  for (RecordFile* file : files.all()) {
    journal_testing::step("sync");
    file->sync();
  }
}

}  // namespace

void updateSharedRecord(RecordFile& file, int record, const RecordChange& change) {
  updateSharedRecords(file, record, 1, change);
}

void updateSharedRecords(RecordFile& file, int first, int count, const RecordChange& change) {
  std::vector<RecordLock> held =
      lockedWithoutHotJournals({{file, first, count}}, journalFolderFor(file.path()));
  const std::string before = file.readRecords(first, count);
  std::string after = before;
  change(after);
  checkLength(file, before, after);
  file.writeByteRuns(first, after, changedRuns(before, after));
}

void updateSharedRecordSet(const std::vector<RecordSpan>& locks,
                           const std::vector<RecordSpan>& pieces, const RecordSetChange& change) {
  if (pieces.empty()) return;
  const std::string folder =
      journalFolderFor((locks.empty() ? pieces.front() : locks.front()).file.path());
  // Opened before the locks: only its bytes are written while they are held. An update that
  // changes nothing leaves it as it was, clear.
  std::optional<UpdateJournal> journal;
  if (!journal_testing::leftOut()) journal.emplace(UpdateJournal::open(folder));
  std::vector<RecordLock> held =
      lockedWithoutHotJournals(locks, folder, journal ? journal->name() : std::string());

  UpdateFiles files;
  std::vector<Piece> changed;
  std::vector<std::string> after;
  for (const RecordSpan& piece : pieces) {
    checkCount(piece.file, piece.count);
    changed.push_back({piece.file.readRecords(piece.first, piece.count), {}, 0});
    after.push_back(changed.back().before);
  }
  change(after);
  bool anyChange = false;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    checkLength(pieces[p].file, changed[p].before, after[p]);
    changed[p].runs = changedRuns(changed[p].before, after[p]);
    changed[p].file = files.indexOf(pieces[p].file);
    anyChange = anyChange || !changed[p].runs.empty();
  }
  if (!anyChange) return;
  if (!journal) {
    writeAndSync(pieces, changed, after, files);
    return;
  }
  journal->write(journalOf(locks, pieces, changed, files, folder));
  const std::string journalPath = journal->path();
  try {
    writeAndSync(pieces, changed, after, files);
    journal->commit();
  } catch (...) {
    // Put back what was written, as the next station would: its rollback takes the locks.
    journal->abandon();
    held.clear();
    try {
      rollBackJournal(journalPath);
    } catch (...) {
    }
    throw;
  }
}

}  // namespace qdn
