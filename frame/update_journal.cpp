// Writing, reading and rolling back journals. A rollback takes the journal's locks in the
// order it lists them, the order its writer took them: every update of a file lists its locks
// in one order, so a rollback never waits in a circle with a writer.
#include "frame/update_journal.hpp"

#include <atomic>
#include <cerrno>
#include <stdexcept>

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

UpdateJournal UpdateJournal::create(const std::string& folder) {
  // A looker may find the file in the moment between its creation and its lock, take it for a
  // gone writer's empty journal and remove it; the journal then goes to a new name.
  for (;;) {
    const std::string path = folder + platform::processTag() + "-" + nextSequence() + ".JNL";
    LockedFile file = createMakingFolder(path, folder);
    if (file.linked()) return UpdateJournal(std::move(file), folder);
  }
}

UpdateJournal::~UpdateJournal() {
  if (!file_.isOpen() || written_ || removed_) return;
  try {
    platform::removeFileIfPresent(file_.path());
  } catch (...) {
    // Left behind, it is an empty journal: the next looker removes it.
  }
}

void UpdateJournal::write(const Journal& journal) {
  const std::string bytes = encodeJournal(journal);
  journal_testing::step("journal write");
  file_.write(bytes);
  journal_testing::step("journal sync");
  file_.sync();
  journal_testing::step("folder sync");
  platform::syncKeptFolder(folder_);
  // Until here the data is untouched and a failure removes the journal (the destructor).
  written_ = true;
}

void UpdateJournal::remove() {
  journal_testing::step("journal unlink");
  platform::removeFileIfPresent(file_.path());
  removed_ = true;
}

bool holdsHotJournal(const std::string& folder, const std::string& own) {
  for (const std::string& name : platform::namesInKeptFolder(folder)) {
    if (!endsWith(name, journalSuffix) || name == own) continue;
    LockedFile looked = LockedFile::openIfUnlocked(folder + name);
    if (looked.isOpen() && looked.linked()) return true;
  }
  return false;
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
