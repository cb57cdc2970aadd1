// The rollback journal of an update that changes several records, as a database keeps one: the
// old bytes of every range the update will change, written and made durable before the first
// data byte is, and cleared once the new bytes are durable. A journal left behind by a writer
// that died in an update is "hot": whoever next updates those files rolls it back (writes the
// old bytes again, cuts grown files back) under the locks the writer took, so the files are as
// before the update. A journal is locked by its writer for as long as the writer may write it
// (platform/locked_file.hpp): a free lock on a journal that still has its name means its
// writer is gone.
//
// Journals lie in the folder JOURNAL/ beside the first file an update locks. A process keeps
// one small journal file in each such folder, HOST-PID-N.JNL, made and locked before its first
// update there and rewritten in place by every update after (making and removing a file per
// update cost most of an update on a fast disk). The steps of a writer, in order: the first
// time, the journal made and locked, still empty; its data locks; the hot journals of the
// folder rolled back (with the locks let go meanwhile); the journal written from its start,
// fdatasynced, the first time the folder fsynced; the new bytes written; each data file
// fdatasynced; the journal's first bytes cleared and fdatasynced (the commit); the data locks
// let go. A kill anywhere leaves the old state (a journal clear, empty or cut short, which the
// checksum tells, the data not touched yet; or a whole one, which rolls back) or the new one
// (the journal cleared). A process that ends removes its journals; the clear journal of one
// that died is removed by the next looker. The folder stays open for the process
// (durable_files.hpp), and the journals of the other stations are watched through descriptors
// kept between updates, so that looking for hot journals takes no open or close. Its bytes:
// frame/journal_format.hpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/journal_format.hpp"
#include "platform/locked_file.hpp"

namespace qdn {

// The journal folder for a file: JOURNAL/ in the file's directory ("dir/KEYS.FIL" gives
// "dir/JOURNAL/", "KEYS.FIL" gives "JOURNAL/").
std::string journalFolderFor(const std::string& filePath);
// A file's name as a journal in folder records it, and back. A journal names only files beside
// its folder: one naming any other path could make a rollback write wherever the station may,
// so journalPathOf throws std::invalid_argument for a file elsewhere, and no such journal is
// read (journal_format.hpp).
std::string journalPathOf(const std::string& folder, const std::string& filePath);
std::string filePathFrom(const std::string& folder, const std::string& journalPath);

// The process's journal in a folder, for the running update. It is made and locked before the
// update's first data lock; until written it is empty or clear, which a looker takes for torn
// once its writer is gone (nothing of the data was touched yet).
class UpdateJournal {
 public:
  static UpdateJournal open(const std::string& folder);
  UpdateJournal(UpdateJournal&& other) noexcept;
  UpdateJournal& operator=(UpdateJournal&&) = delete;
  // A journal written and not committed is let go as abandon does, for a rollback.
  ~UpdateJournal();

  // The bytes from the file's start, fdatasynced (the first time the folder fsynced too):
  // durable under the journal's name. On a failure the journal is removed (the data is
  // untouched) and the next update makes a new one.
  void write(const Journal& journal);
  // The commit, made under the data locks: the journal cleared and the clearing durable.
  void commit();
  // The lock let go and the journal left as it is, no longer the process's: for rolling back
  // one's own failed update.
  void abandon() noexcept;
  const std::string& path() const;
  // The journal's name in its folder.
  std::string name() const;

  // What the process keeps for a folder (update_journal.cpp).
  struct Kept;

 private:
  explicit UpdateJournal(Kept* kept) : kept_(kept) {}

  Kept* kept_ = nullptr;
  bool written_ = false;
};

// Removes the journals this process keeps (each clear between updates): at the process's end,
// which does it by itself, and for tests that look at a folder.
void releaseUpdateJournals();

// What a file in a journal folder is, for a look at the store: held by a writer that runs, hot
// (its writer died in an update: the next writer rolls it back), left clear by a writer that
// ended without removing it (the next looker removes it), or no journal file at all.
enum class JournalState { live, hot, leftover, none };
JournalState journalStateOf(const std::string& path);

// True when the folder holds a journal whose writer is gone (hot, or left clear: either is for
// rollBackHotJournals); the journal named own (the caller's) is not looked at.
bool holdsHotJournal(const std::string& folder, const std::string& own = {});
// Rolls back every hot journal of the folder, each under its own locks; the caller holds none.
void rollBackHotJournals(const std::string& folder);
// One journal, if it is hot; nothing when it is live, gone or already rolled back.
void rollBackJournal(const std::string& path);
// At the start of a program that writes the shared files: the data directory's journals
// (directory is a prefix ending in "/", or "" for the current directory).
void rollBackInterruptedUpdates(const std::string& dataDirectory);

// For tests only. The observer hears the name of every step (a write, an fsync, a removal) of a
// journalled update and of a rollback before the step runs, so that a test can stop a worker
// exactly there. Left out, updates write no journal at all: only to show what the journal guards.
namespace journal_testing {
void observeSteps(std::function<void(std::string_view step)> observer);
void leaveOut(bool leftOut);
bool leftOut();
void step(std::string_view name);
}  // namespace journal_testing

}  // namespace qdn
