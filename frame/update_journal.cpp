// Writing, watching, reading and rolling back journals. A rollback takes the journal's locks in the
// order it lists them, the order its writer took them: every update of a file lists its locks
// in one order, so a rollback never waits in a circle with a writer.
#include "frame/update_journal.hpp"

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/directory.hpp"
#include "platform/durable_files.hpp"
#include "platform/platform_error.hpp"
#include "platform/record_file.hpp"
#include "platform/record_lock.hpp"

namespace qdn {

namespace {

using platform::LockedFile;

constexpr std::string_view journalSuffix = ".JNL";
// Far above a journal of a few records; a bigger file is not one of ours.
constexpr std::size_t journalCap = std::size_t{16} << 20;

std::function<void(std::string_view)>& stepObserver() {
  static std::function<void(std::string_view)> observer;
  return observer;
}
bool& journalsLeftOut() {
  static bool leftOut = false;
  return leftOut;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string nextSequence() {
  static std::atomic<unsigned> sequence{0};
  return std::to_string(++sequence);
}

// The folder is made the first time a journal finds it missing.
LockedFile createMakingFolder(const std::string& path, const std::string& folder) {
  try {
    return LockedFile::create(path);
  } catch (const platform::PlatformError& error) {
    if (error.osError() != ENOENT) throw;
  }
  platform::makeFolder(folder);
  // The folder's own name durable too, before a journal in it is trusted with old bytes.
  platform::syncDirectory(folder.substr(0, folder.size() - std::string_view("JOURNAL/").size()));
  return LockedFile::create(path);
}

struct OpenedFiles {
  std::vector<platform::RecordFile> files;
  std::vector<platform::RecordLock> locks;  // let go before the files close
};

void restoreRuns(const Journal& journal, const std::string& folder, OpenedFiles& opened) {
  for (const JournalRun& run : journal.runs) {
    const JournalFile& file = journal.files[static_cast<std::size_t>(run.file)];
    std::string_view bytes = run.oldBytes;
    if (file.grown) {
      // What lay past the old end is cut off below; nothing to put back there.
      if (run.offset >= file.oldSize) continue;
      bytes = bytes.substr(0, static_cast<std::size_t>(file.oldSize - run.offset));
    }
    journal_testing::step("rollback write");
    opened.files[static_cast<std::size_t>(run.file)].writeBytes(
        1, static_cast<std::size_t>(run.offset), bytes);
  }
  for (std::size_t k = 0; k < journal.files.size(); ++k) {
    const JournalFile& file = journal.files[k];
    if (file.grown) {
      const std::string path = filePathFrom(folder, file.path);
      if (platform::fileStamp(path).size > file.oldSize) {
        journal_testing::step("rollback cut");
        platform::cutFileTo(path, static_cast<off_t>(file.oldSize));
      }
    }
    journal_testing::step("rollback sync");
    opened.files[k].sync();
  }
}

void rollBack(const Journal& journal, const std::string& folder, const LockedFile& looked) {
  OpenedFiles opened;
  for (const JournalFile& file : journal.files)
    opened.files.emplace_back().open(filePathFrom(folder, file.path), file.recordLength,
                                     platform::Sharing::denyNone);
  journal_testing::step("rollback lock");
  for (const JournalLock& lock : journal.locks)
    opened.locks.push_back(platform::RecordLock::lock(
        opened.files[static_cast<std::size_t>(lock.file)],
        platform::LockRange::records(lock.first, lock.last), platform::LockMode::exclusive));
  // Another station may have rolled it back while this one waited for the locks.
  if (!looked.linked()) return;
  restoreRuns(journal, folder, opened);
  journal_testing::step("rollback unlink");
  platform::removeFileIfPresent(looked.path());
  platform::syncDirectory(folder);
}

}  // namespace

std::string journalFolderFor(const std::string& filePath) {
  const std::size_t slash = filePath.rfind('/');
  return (slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1)) + "JOURNAL/";
}

std::string journalPathOf(const std::string& folder, const std::string& filePath) {
  const std::string base = folder.substr(0, folder.size() - std::string_view("JOURNAL/").size());
  if (filePath.compare(0, base.size(), base) != 0 ||
      filePath.find('/', base.size()) != std::string::npos ||
      !isBareFileName(filePath.substr(base.size())))
    throw std::invalid_argument(filePath + " does not lie beside " + folder);
  return filePath.substr(base.size());
}

std::string filePathFrom(const std::string& folder, const std::string& journalPath) {
  return folder.substr(0, folder.size() - std::string_view("JOURNAL/").size()) + journalPath;
}

// The journal a process keeps in a folder, made by the process it names (a forked child makes
// its own: the parent's lock is not the child's life).
struct UpdateJournal::Kept {
  LockedFile file;
  std::string folder;
  std::string owner;   // platform::processTag() of the maker
  bool named = false;  // the folder fsynced since the journal was made
  long long updates = 0;
};

namespace {

struct KeptJournals {
  std::map<std::string, std::unique_ptr<UpdateJournal::Kept>> byFolder;
  ~KeptJournals() { release(); }
  void release() noexcept;
};

KeptJournals& keptJournals() {
  // The process's tag is made first, so that it is still there when the journals are removed at
  // the process's end (statics go in the reverse order they were made).
  platform::processTag();
  static KeptJournals kept;
  return kept;
}

void KeptJournals::release() noexcept {
  for (auto& [folder, kept] : byFolder) {
    try {
      if (kept->owner == platform::processTag()) platform::removeFileIfPresent(kept->file.path());
    } catch (...) {
      // Left clear: the next looker removes it.
    }
  }
  byFolder.clear();
}

std::unique_ptr<UpdateJournal::Kept> makeKept(const std::string& folder) {
  // A looker may find the file in the moment between its creation and its lock, take it for a
  // gone writer's empty journal and remove it; the journal then goes to a new name, as it does
  // when a journal of a gone process with this id is still there.
  for (;;) {
    const std::string path = folder + platform::processTag() + "-" + nextSequence() + ".JNL";
    try {
      LockedFile file = createMakingFolder(path, folder);
      if (file.linked())
        return std::make_unique<UpdateJournal::Kept>(
            UpdateJournal::Kept{std::move(file), folder, platform::processTag()});
    } catch (const platform::PlatformError& error) {
      if (error.osError() != EEXIST) throw;
    }
  }
}

void forget(UpdateJournal::Kept* kept) noexcept {
  auto& byFolder = keptJournals().byFolder;
  for (auto at = byFolder.begin(); at != byFolder.end(); ++at)
    if (at->second.get() == kept) {
      byFolder.erase(at);
      return;
    }
}

}  // namespace

UpdateJournal UpdateJournal::open(const std::string& folder) {
  auto& byFolder = keptJournals().byFolder;
  const std::string key = platform::absolutePath(folder);
  auto found = byFolder.find(key);
  // A parent's journal, or one whose name went (its folder removed, made anew): not this
  // process's journal any more; the parent's file is left to the parent.
  if (found != byFolder.end() &&
      (found->second->owner != platform::processTag() || !found->second->file.linked())) {
    byFolder.erase(found);
    found = byFolder.end();
  }
  if (found == byFolder.end()) {
    // A process that goes through many stores (the tests) lets go of the journals of the
    // folders that are gone rather than hold a descriptor for each.
    if (byFolder.size() >= 8)
      std::erase_if(byFolder, [](const auto& entry) { return !entry.second->file.linked(); });
    found = byFolder.emplace(key, makeKept(folder)).first;
  }
  return UpdateJournal(found->second.get());
}

UpdateJournal::UpdateJournal(UpdateJournal&& other) noexcept
    : kept_(std::exchange(other.kept_, nullptr)), written_(std::exchange(other.written_, false)) {}

UpdateJournal::~UpdateJournal() {
  if (written_) abandon();
}

const std::string& UpdateJournal::path() const { return kept_->file.path(); }

std::string UpdateJournal::name() const { return path().substr(kept_->folder.size()); }

void UpdateJournal::write(const Journal& journal) {
  Journal numbered = journal;
  numbered.update = ++kept_->updates;
  const std::string bytes = encodeJournal(numbered);
  try {
    journal_testing::step("journal write");
    kept_->file.writeAt(0, bytes);
    journal_testing::step("journal sync");
    kept_->file.syncData();
    if (!kept_->named) {
      journal_testing::step("folder sync");
      platform::syncKeptFolder(kept_->folder);
      kept_->named = true;
    }
  } catch (...) {
    // The data is untouched: the journal goes, whatever of it was written.
    try {
      platform::removeFileIfPresent(kept_->file.path());
    } catch (...) {
    }
    forget(std::exchange(kept_, nullptr));
    throw;
  }
  written_ = true;
}

void UpdateJournal::commit() {
  static const std::string cleared(journalHeadBytes, '\0');
  journal_testing::step("journal clear");
  kept_->file.writeAt(0, cleared);
  journal_testing::step("journal clear sync");
  kept_->file.syncData();
  written_ = false;
}

void UpdateJournal::abandon() noexcept {
  written_ = false;
  if (kept_ == nullptr) return;
  kept_->file.close();
  forget(std::exchange(kept_, nullptr));
}

void releaseUpdateJournals() { keptJournals().release(); }

namespace {

// The name of this process's journal in the folder keyed so, if it keeps one.
std::string keptNameIn(const std::string& key) {
  auto& byFolder = keptJournals().byFolder;
  auto found = byFolder.find(key);
  if (found == byFolder.end() || found->second->owner != platform::processTag()) return {};
  return found->second->file.path().substr(found->second->folder.size());
}

}  // namespace

JournalState journalStateOf(const std::string& path) {
  if (!endsWith(path, journalSuffix)) return JournalState::none;
  LockedFile looked = LockedFile::openToWatch(path);
  if (!looked.isOpen()) return JournalState::none;
  if (looked.heldByWriter()) return JournalState::live;
  return decodeJournal(looked.readAll(journalCap + 1)) ? JournalState::hot : JournalState::leftover;
}

namespace {

// The other stations' journals of a folder, each kept open to ask for its writer's lock: a
// listing and a question a journal, where opening each would cost an open, a look and a close.
// A name met with another inode is a journal made anew and opened again; one no longer listed
// is closed.
struct Watched {
  unsigned long long inode = 0;
  LockedFile file;
  unsigned seenAt = 0;  // the look that last listed it
};
struct FolderWatch {
  std::string owner;
  unsigned looks = 0;
  std::map<std::string, Watched> journals;
};

FolderWatch& watchOf(const std::string& key) {
  static std::map<std::string, FolderWatch> watches;
  auto found = watches.find(key);
  if (found == watches.end()) {
    if (watches.size() >= 8) watches.clear();  // a process that goes through many stores
    found = watches.emplace(key, FolderWatch{}).first;
  }
  if (found->second.owner != platform::processTag())
    found->second = FolderWatch{platform::processTag(), 0, {}};
  return found->second;
}

}  // namespace

bool holdsHotJournal(const std::string& folder, const std::string& own) {
  const std::string key = platform::absolutePath(folder);
  FolderWatch& watch = watchOf(key);
  // This process's own journal there is no other station's, whether this update uses it or not.
  const std::string kept = keptNameIn(key);
  const unsigned look = ++watch.looks;
  bool gone = false;
  for (const platform::FolderEntry& entry : platform::entriesInKeptFolder(folder)) {
    if (!endsWith(entry.name, journalSuffix) || entry.name == own || entry.name == kept) continue;
    auto [at, made] = watch.journals.try_emplace(entry.name);
    Watched& watched = at->second;
    if (made || watched.inode != entry.inode) {
      watched.file = LockedFile::openToWatch(folder + entry.name);
      if (!watched.file.isOpen()) {  // gone meanwhile, or not a file
        watch.journals.erase(at);
        continue;
      }
      watched.inode = watched.file.inode();
    }
    watched.seenAt = look;
    if (!watched.file.heldByWriter()) gone = true;
  }
  std::erase_if(watch.journals, [look](const auto& known) { return known.second.seenAt != look; });
  return gone;
}

void rollBackHotJournals(const std::string& folder) {
  for (const std::string& name : platform::namesInKeptFolder(folder))
    if (endsWith(name, journalSuffix)) rollBackJournal(folder + name);
}

void rollBackJournal(const std::string& path) {
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  LockedFile looked = LockedFile::openIfUnlocked(path);
  if (!looked.isOpen() || !looked.linked()) return;
  const std::optional<Journal> journal = decodeJournal(looked.readAll(journalCap + 1));
  if (!journal) {
    journal_testing::step("torn unlink");
    platform::removeFileIfPresent(path);
    platform::syncDirectory(folder);
    return;
  }
  rollBack(*journal, folder, looked);
}

void rollBackInterruptedUpdates(const std::string& dataDirectory) {
  rollBackHotJournals(dataDirectory + "JOURNAL/");
}

namespace journal_testing {

void observeSteps(std::function<void(std::string_view)> observer) {
  stepObserver() = std::move(observer);
}
void leaveOut(bool leftOut) { journalsLeftOut() = leftOut; }
bool leftOut() { return journalsLeftOut(); }
void step(std::string_view name) {
  if (stepObserver()) stepObserver()(name);
}

}  // namespace journal_testing

}  // namespace qdn
