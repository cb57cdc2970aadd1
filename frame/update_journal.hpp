// The rollback journal of an update that changes several records, as a database keeps one: the
// old bytes of every range the update will change, written and made durable before the first
// data byte is, and removed once the new bytes are durable. A journal left behind by a writer
// that died is "hot": whoever next updates those files rolls it back (writes the old bytes
// again, cuts grown files back) under the locks the writer took, so the files are as before the
// update. While it lives, a journal is locked by its writer (platform/locked_file.hpp): a lock
// that is free on a journal that still has its name means its writer is gone.
//
// Journals lie in the folder JOURNAL/ beside the first file the update locks, one small file
// each, named HOST-PID-N.JNL. The steps of a writer, in order: the journal created and locked,
// still empty; its data locks; the hot journals of the folder rolled back (with the locks let
// go meanwhile); the journal written, fsynced, the folder fsynced; the new bytes written; each
// data file fsynced; the journal removed; the data locks let go; the journal closed. A kill
// anywhere leaves the old state (a journal empty or cut short, which the checksum tells and
// which is removed as the data was not touched yet, or a whole one that rolls back) or the new
// one (the journal gone). The folder stays open for the process (durable_files.hpp), so that
// looking for hot journals and the folder's fsync take no open and close. Its bytes:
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

// The journal of the running update. It is made and locked before the update takes its data
// locks, so that the span they hold pays only for its bytes; until written it is empty, which a
// looker takes for torn once its writer is gone (nothing of the data was touched yet).
class UpdateJournal {
 public:
  static UpdateJournal create(const std::string& folder);
  UpdateJournal(UpdateJournal&&) = default;
  UpdateJournal& operator=(UpdateJournal&&) = delete;
  // A journal never written is removed; a written one is left for a rollback unless removed.
  ~UpdateJournal();

  // The bytes in one write, fsynced, the folder fsynced: durable under the journal's name.
  void write(const Journal& journal);
  // The commit, made under the data locks; the file is closed when this goes, after them.
  void remove();
  // The lock let go, the file left: for rolling back one's own failed update.
  void abandon() noexcept { file_.close(); }
  const std::string& path() const { return file_.path(); }
  // The journal's name in its folder.
  std::string name() const { return path().substr(folder_.size()); }

 private:
  UpdateJournal(platform::LockedFile file, std::string folder)
      : file_(std::move(file)), folder_(std::move(folder)) {}

  platform::LockedFile file_;
  std::string folder_;
  bool written_ = false;
  bool removed_ = false;
};

// True when the folder holds a journal whose writer is gone; the journal named own (the
// caller's) is not looked at.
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
