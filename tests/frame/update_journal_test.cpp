// The rollback journal: its bytes, and the journals a rollback must leave alone (a live
// writer's, a torn one, one whose writer finished meanwhile) beside the hot ones it rolls back.
#include "frame/update_journal.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/shared_records.hpp"
#include "platform/durable_files.hpp"
#include "platform/record_lock.hpp"
#include "support/kill_points.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using platform::LockMode;
using platform::LockRange;
using platform::RecordFile;
using platform::RecordLock;
using platform::Sharing;
using testing::TempDirectory;
using testing::WorkerProcesses;

constexpr int length = 8;
const std::string original =
    "11111111"
    "22222222"
    "33333333";

Journal sampleJournal() {
  Journal journal;
  journal.station = "HOST-12";
  journal.files = {{"A.FIL", 8, 24, false}, {"B FILE.DAT", 80, 0, true}};
  journal.locks = {{0, 1, 1}, {1, 6, 6}};
  journal.runs = {{0, 3, std::string("ab\n\0c", 5)}, {1, 400, std::string(80, ' ')}};
  return journal;
}

TEST(JournalBytes, ReadBackAsWrittenAndEveryCutOrChangedByteIsTorn) {
  const std::string bytes = encodeJournal(sampleJournal());
  const std::optional<Journal> back = decodeJournal(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(encodeJournal(*back), bytes);
  EXPECT_EQ(back->files[1].path, "B FILE.DAT");
  EXPECT_TRUE(back->files[1].grown);
  EXPECT_EQ(back->runs[0].oldBytes, std::string("ab\n\0c", 5));
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(decodeJournal(bytes.substr(0, cut))) << "cut at " << cut;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_FALSE(decodeJournal(changed)) << "byte " << at;
  }
}

// A process rewrites its journal file in place: a journal shorter than the one before it reads
// as itself with the older one's tail behind it, and one torn anywhere over an earlier one
// reads as neither (the update's number sets their first bytes apart).
TEST(JournalBytes, AJournalWrittenOverAnEarlierOneReadsAsItselfOrAsTorn) {
  Journal longer = sampleJournal();
  longer.update = 1;
  Journal shorter = sampleJournal();
  shorter.update = 2;
  shorter.runs.pop_back();
  const std::string before = encodeJournal(longer), after = encodeJournal(shorter);
  ASSERT_LT(after.size(), before.size());
  const std::optional<Journal> read = decodeJournal(after + before.substr(after.size()));
  ASSERT_TRUE(read);
  EXPECT_EQ(encodeJournal(*read), after);
  std::string cleared = before;  // as the first update's commit left it
  cleared.replace(0, journalHeadBytes, std::string(journalHeadBytes, '\0'));
  EXPECT_FALSE(decodeJournal(cleared));
  // Torn anywhere, it is torn, or (once the bytes left to write are the same) the new one.
  auto tornReadsAsNewOrNothing = [&](const std::string& newer) {
    for (std::size_t cut = 0; cut < newer.size(); ++cut) {
      const std::optional<Journal> torn = decodeJournal(newer.substr(0, cut) + cleared.substr(cut));
      EXPECT_TRUE(!torn || encodeJournal(*torn) == newer) << "torn at " << cut;
    }
  };
  tornReadsAsNewOrNothing(after);
  // The same with journals of one length, where only the update's number tells them apart.
  Journal again = longer;
  again.update = 3;
  const std::string same = encodeJournal(again);
  ASSERT_EQ(same.size(), before.size());
  tornReadsAsNewOrNothing(same);
}

// A journal of the first version, which filled its file exactly, is still rolled back.
TEST(JournalBytes, AJournalOfTheFirstVersionIsStillRead) {
  std::string body =
      "QDN-JOURNAL 1\nstation OLD-7\nfile 8 24 0 5 A.FIL\nlock 0 1 1\nrun 0 3 2\nab\n";
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : body) hash = (hash ^ c) * 1099511628211ULL;
  char checksum[17];
  std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(hash));
  const std::optional<Journal> read = decodeJournal(body + "end " + checksum + "\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->station, "OLD-7");
  ASSERT_EQ(read->runs.size(), 1u);
  EXPECT_EQ(read->runs[0].offset, 3);
  EXPECT_EQ(read->runs[0].oldBytes, "ab");
  EXPECT_FALSE(decodeJournal(body + "end " + checksum + "\nmore"));
}

// A journal names files beside its folder only: one naming another path, however it came
// there, is never read, so a rollback writes nowhere else.
TEST(JournalBytes, FilesAreNamedBesideTheFolderAndNoOtherPathIsRead) {
  EXPECT_EQ(journalFolderFor("/data/KEYS.FIL"), "/data/JOURNAL/");
  EXPECT_EQ(journalFolderFor("KEYS.FIL"), "JOURNAL/");
  EXPECT_EQ(journalPathOf("/data/JOURNAL/", "/data/KEYS.FIL"), "KEYS.FIL");
  EXPECT_EQ(journalPathOf("JOURNAL/", "KEYS.FIL"), "KEYS.FIL");
  EXPECT_THROW(journalPathOf("/data/JOURNAL/", "/other/03-14-91.INV"), std::invalid_argument);
  EXPECT_THROW(journalPathOf("/data/JOURNAL/", "/data/sub/X.FIL"), std::invalid_argument);
  EXPECT_EQ(filePathFrom("/data/JOURNAL/", "KEYS.FIL"), "/data/KEYS.FIL");
  EXPECT_EQ(filePathFrom("JOURNAL/", "KEYS.FIL"), "KEYS.FIL");
  const std::vector<std::string> foreign = {
      "/etc/passwd", "../KEYS.FIL", "sub/KEYS.FIL", "..", ".", "", std::string("A\0B", 3)};
  for (const std::string& name : foreign) {
    Journal journal = sampleJournal();
    journal.files[0].path = name;
    EXPECT_FALSE(decodeJournal(encodeJournal(journal))) << name;
  }
}

// A data file of three records of 8 bytes and an update of two pieces of it, records 1 and 3
// growing it by a fourth, under the lock of record 1.
class Rollback : public ::testing::Test {
 protected:
  Rollback() { dir.write("DATA.FIL", original); }
  void update() {
    RecordFile file;
    file.open(dir.file("DATA.FIL"), length, Sharing::denyNone);
    updateSharedRecordSet({{file, 1, 1}}, {{file, 1, 1}, {file, 3, 2}},
                          [](std::vector<std::string>& pieces) {
                            pieces[0].replace(0, 2, "AA");
                            pieces[1].replace(6, 4, "BBBB");
                          });
  }
  // Records 1 and 2 changed together under the lock of record 1.
  void updateFirstTwo(const RecordSetChange& change) {
    RecordFile file;
    file.open(dir.file("DATA.FIL"), length, Sharing::denyNone);
    updateSharedRecordSet({{file, 1, 1}}, {{file, 1, 1}, {file, 2, 1}}, change);
  }
  // The update in a worker that dies just before the step named.
  void killedBefore(const std::string& step) {
    WorkerProcesses workers;
    pid_t worker = workers.start([&] {
      journal_testing::observeSteps([&](std::string_view name) {
        if (name.substr(0, step.size()) == step) ::raise(SIGKILL);
      });
      update();
      return 0;
    });
    ASSERT_EQ(workers.wait(worker), 128 + SIGKILL);
  }
  std::vector<std::string> journals() const { return platform::namesInFolder(folder()); }
  // The journals of other processes: this one's own is kept between its updates.
  std::vector<std::string> othersJournals() const {
    releaseUpdateJournals();
    return journals();
  }
  std::string folder() const { return dir.prefix() + "JOURNAL/"; }

  TempDirectory dir;
};

TEST_F(Rollback, AHotJournalPutsTheOldBytesBackAndCutsTheGrownFile) {
  killedBefore("journal clear");
  ASSERT_EQ(dir.read("DATA.FIL"),
            "AA111111"
            "22222222"
            "333333BB"
            "BB      ");
  ASSERT_EQ(journals().size(), 1u);
  rollBackInterruptedUpdates(dir.prefix());
  EXPECT_EQ(dir.read("DATA.FIL"), original);
  EXPECT_TRUE(journals().empty());
  update();
  EXPECT_EQ(dir.read("DATA.FIL"),
            "AA111111"
            "22222222"
            "333333BB"
            "BB      ");
  // A finished update leaves its journal clear and held; the process's end removes it.
  ASSERT_EQ(journals().size(), 1u);
  const std::string own = folder() + journals().at(0);
  EXPECT_EQ(journalStateOf(own), JournalState::live);
  EXPECT_FALSE(decodeJournal(dir.read("JOURNAL/" + journals().at(0))));
  EXPECT_FALSE(holdsHotJournal(folder()));
  EXPECT_TRUE(othersJournals().empty());
}

// The second update of a process writes its journal over the first one's: killed in it, the
// files come back to what the first update left, and a child that inherits the journal's
// descriptor leaves it to its parent.
TEST_F(Rollback, TheKeptJournalOfASecondUpdateRollsBackToTheFirst) {
  WorkerProcesses workers;
  const pid_t worker = workers.start([&] {
    update();
    int clears = 0;
    journal_testing::observeSteps([&](std::string_view name) {
      if (name == "journal clear" && ++clears == 1) ::raise(SIGKILL);
    });
    updateFirstTwo([](std::vector<std::string>& pieces) {
      pieces[0][7] = 'X';
      pieces[1][7] = 'Y';
    });
    return 0;
  });
  ASSERT_EQ(workers.wait(worker), 128 + SIGKILL);
  const std::string afterFirst =
      "AA111111"
      "22222222"
      "333333BB"
      "BB      ";
  ASSERT_EQ(dir.read("DATA.FIL"), "AA11111X2222222Y333333BBBB      ");
  ASSERT_EQ(journals().size(), 1u);
  rollBackInterruptedUpdates(dir.prefix());
  EXPECT_EQ(dir.read("DATA.FIL"), afterFirst);
  EXPECT_TRUE(journals().empty());

  update();
  const std::vector<std::string> own = journals();
  ASSERT_EQ(own.size(), 1u);
  const pid_t child = workers.start([&] {
    updateFirstTwo([](std::vector<std::string>& pieces) { pieces[1][0] = 'C'; });
    releaseUpdateJournals();  // what the child's end does
    return 0;
  });
  ASSERT_EQ(workers.wait(child), 0);
  EXPECT_EQ(journals(), own);
  EXPECT_EQ(journalStateOf(folder() + own.at(0)), JournalState::live);
}

TEST_F(Rollback, TheNextUpdateRollsBackBeforeItReads) {
  killedBefore("write");
  killedBefore("sync");  // the second worker found the first one's journal and rolled it back
  ASSERT_EQ(journals().size(), 1u);
  RecordFile file;
  file.open(dir.file("DATA.FIL"), length, Sharing::denyNone);
  updateSharedRecord(file, 2, [](std::string& record) {
    EXPECT_EQ(record, "22222222");
    record.replace(0, 1, "C");
  });
  EXPECT_EQ(dir.read("DATA.FIL"),
            "11111111"
            "C2222222"
            "33333333");
  EXPECT_TRUE(journals().empty());
}

TEST_F(Rollback, ALiveWritersJournalIsLeftAlone) {
  killedBefore("journal clear");
  const std::string name = journals().at(0);
  const std::string journal = dir.read("JOURNAL/" + name);
  const std::string written = dir.read("DATA.FIL");
  platform::removeFileIfPresent(folder() + name);
  {
    // The same journal held by a writer that is alive.
    platform::LockedFile live = platform::LockedFile::create(folder() + "HELD-1-1.JNL");
    live.write(journal);
    rollBackInterruptedUpdates(dir.prefix());
    EXPECT_EQ(dir.read("DATA.FIL"), written);
    EXPECT_EQ(journals(), std::vector<std::string>{"HELD-1-1.JNL"});
  }
  rollBackInterruptedUpdates(dir.prefix());  // its writer is gone now
  EXPECT_EQ(dir.read("DATA.FIL"), original);
  EXPECT_TRUE(journals().empty());
}

TEST_F(Rollback, ATornJournalIsRemovedAndTheDataLeft) {
  killedBefore("journal clear");
  const std::string name = journals().at(0);
  const std::string journal = dir.read("JOURNAL/" + name);
  const std::string written = dir.read("DATA.FIL");
  for (std::size_t cut :
       {std::size_t{0}, std::size_t{20}, journal.size() / 2, journal.size() - 1}) {
    dir.write("JOURNAL/" + name, journal.substr(0, cut));
    rollBackInterruptedUpdates(dir.prefix());
    EXPECT_EQ(dir.read("DATA.FIL"), written) << "cut at " << cut;
    EXPECT_TRUE(journals().empty());
  }
}

// A writer that died before its journal was whole, and one that is writing its journal now.
TEST_F(Rollback, AJournalCutShortIsRemovedAndALiveWritersEmptyOneKept) {
  platform::makeFolder(folder());
  dir.write("JOURNAL/GONE-1-1.JNL", "QDN-JOURNAL 1\nstat");
  platform::LockedFile live = platform::LockedFile::create(folder() + "LIVE-1-1.JNL");
  update();
  EXPECT_EQ(othersJournals(), std::vector<std::string>{"LIVE-1-1.JNL"});
  EXPECT_EQ(dir.read("DATA.FIL"),
            "AA111111"
            "22222222"
            "333333BB"
            "BB      ");
}

// What someone else put in the folder under a journal's name is neither read nor removed.
TEST_F(Rollback, ASymlinkOrAFolderNamedLikeAJournalIsPassedOver) {
  platform::makeFolder(folder());
  ASSERT_EQ(::symlink(dir.file("DATA.FIL").c_str(), (folder() + "LINK-1-1.JNL").c_str()), 0);
  platform::makeFolder(folder() + "DIR-1-1.JNL");
  update();
  EXPECT_EQ(dir.read("DATA.FIL"),
            "AA111111"
            "22222222"
            "333333BB"
            "BB      ");
  std::vector<std::string> left = othersJournals();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"DIR-1-1.JNL", "LINK-1-1.JNL"}));
}

// A rollback that found the journal hot waits for the data lock; meanwhile the journal is
// rolled back by another station and the record updated anew. Once it has the lock it must see
// that the journal is gone, or it would put back bytes over a finished update.
TEST_F(Rollback, AJournalRemovedWhileTheRollbackWaitedIsNotRolledBackAgain) {
  killedBefore("journal clear");
  const std::string path = folder() + journals().at(0);
  RecordFile holder;
  holder.open(dir.file("DATA.FIL"), length, Sharing::denyNone);
  RecordLock held = RecordLock::lock(holder, LockRange::record(1), LockMode::exclusive);
  WorkerProcesses workers;
  testing::Pipe atLock;
  pid_t late = workers.start([&] {
    journal_testing::observeSteps([&](std::string_view name) {
      if (name == "rollback lock") atLock.send("L");
    });
    rollBackJournal(path);
    return 0;
  });
  ASSERT_EQ(atLock.receive(), 'L');
  platform::removeFileIfPresent(path);
  holder.writeRecords(1,
                      "NEWER111"
                      "NEWER222"
                      "NEWER333");
  held.release();
  ASSERT_EQ(workers.wait(late), 0);
  EXPECT_EQ(dir.read("DATA.FIL"),
            "NEWER111"
            "NEWER222"
            "NEWER333"
            "BB      ");
}

// A rollback killed at each of its own steps is finished by the next one.
TEST_F(Rollback, ARollbackKilledAnywhereIsFinishedByTheNext) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed at rollback step " + std::to_string(n));
    dir.write("DATA.FIL", original);
    killedBefore("journal clear");
    const bool killed = testing::killedAtStep(n, [&] { rollBackInterruptedUpdates(dir.prefix()); });
    rollBackInterruptedUpdates(dir.prefix());
    EXPECT_EQ(dir.read("DATA.FIL"), original);
    EXPECT_TRUE(journals().empty());
    if (!killed) break;
  }
}

// The journal is made before the locks are taken: an update that then changes nothing, and a
// worker killed before its journal holds a byte, leave none behind and the data as it was.
TEST_F(Rollback, AJournalNeverWrittenIsRemovedByItsWriterOrTheNextLooker) {
  RecordFile file;
  file.open(dir.file("DATA.FIL"), length, Sharing::denyNone);
  updateSharedRecordSet({{file, 1, 1}}, {{file, 1, 1}, {file, 2, 1}},
                        [](std::vector<std::string>& pieces) { pieces[1] = "22222222"; });
  EXPECT_EQ(dir.read("DATA.FIL"), original);
  ASSERT_EQ(journals().size(), 1u);
  EXPECT_EQ(dir.read("JOURNAL/" + journals().at(0)), "") << "an update that changes nothing";
  EXPECT_TRUE(othersJournals().empty());

  killedBefore("journal write");
  ASSERT_EQ(journals().size(), 1u);
  EXPECT_EQ(dir.read("JOURNAL/" + journals().at(0)), "");
  updateSharedRecord(file, 3, [](std::string& record) { record[0] = 'C'; });
  EXPECT_EQ(dir.read("DATA.FIL"),
            "11111111"
            "22222222"
            "C3333333");
  EXPECT_TRUE(journals().empty());
}

// The folder is kept open between updates: one removed and made anew (a store put back from a
// copy) is looked at as it is now, not as the descriptor kept from before saw it.
TEST_F(Rollback, AJournalFolderMadeAnewIsStillLookedAt) {
  update();
  ASSERT_FALSE(holdsHotJournal(folder()));
  ASSERT_TRUE(othersJournals().empty());
  ASSERT_EQ(::rmdir(folder().c_str()), 0);
  dir.write("DATA.FIL", original);
  killedBefore("journal clear");  // the worker makes the folder again
  ASSERT_EQ(journals().size(), 1u);
  EXPECT_TRUE(holdsHotJournal(folder()));
  update();  // rolls the worker's update back first, then makes its own
  EXPECT_EQ(dir.read("DATA.FIL"),
            "AA111111"
            "22222222"
            "333333BB"
            "BB      ");
  EXPECT_TRUE(othersJournals().empty());
}

// A folder named relative to the current directory is the one it names now: a worker that
// changed its directory looks at the journals there.
TEST_F(Rollback, ARelativeJournalFolderFollowsTheCurrentDirectory) {
  killedBefore("journal clear");
  TempDirectory elsewhere;
  platform::makeFolder(elsewhere.prefix() + "JOURNAL/");
  WorkerProcesses workers;
  const pid_t worker = workers.start([&] {
    if (::chdir(elsewhere.prefix().c_str()) != 0 || holdsHotJournal("JOURNAL/")) return 1;
    if (::chdir(dir.prefix().c_str()) != 0) return 1;
    return holdsHotJournal("JOURNAL/") ? 0 : 2;
  });
  EXPECT_EQ(workers.wait(worker), 0);
}

// What a process keeps for its updates (its name for journals, the folder's descriptor) is
// made again in a forked worker: the worker's journal bears its own process, so its death is
// told by its own lock, and the parent's listing is not moved by the worker's.
TEST_F(Rollback, AForkedWorkerNamesItsJournalByItsOwnProcess) {
  update();
  const std::string parent = platform::processTag() + "-";
  releaseUpdateJournals();
  dir.write("DATA.FIL", original);
  killedBefore("journal clear");
  ASSERT_EQ(journals().size(), 1u);
  EXPECT_NE(journals().at(0).substr(0, parent.size()), parent);
  EXPECT_TRUE(holdsHotJournal(folder()));
  rollBackInterruptedUpdates(dir.prefix());
  EXPECT_TRUE(journals().empty());
}

TEST_F(Rollback, AChangeThatFailsWritesNothingAndLeavesNoJournal) {
  RecordFile file;
  file.open(dir.file("DATA.FIL"), length, Sharing::denyNone);
  EXPECT_THROW(updateSharedRecordSet({{file, 1, 1}}, {{file, 1, 1}, {file, 2, 1}},
                                     [](std::vector<std::string>& pieces) {
                                       pieces[0][0] = 'X';
                                       throw std::runtime_error("a check failed");
                                     }),
               std::runtime_error);
  EXPECT_THROW(updateSharedRecordSet({{file, 1, 1}}, {{file, 1, 1}, {file, 2, 1}},
                                     [](std::vector<std::string>& pieces) { pieces[1] += "x"; }),
               std::length_error);
  EXPECT_EQ(dir.read("DATA.FIL"), original);
  EXPECT_FALSE(holdsHotJournal(folder()));
  EXPECT_TRUE(othersJournals().empty());
  EXPECT_TRUE(RecordLock::tryLock(file, LockRange::record(1), LockMode::exclusive));
}

}  // namespace
}  // namespace qdn
