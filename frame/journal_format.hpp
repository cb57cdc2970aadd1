// What a rollback journal holds (frame/update_journal.hpp), and its bytes.
// The format: text lines and the old bytes as they are.
//   QDN-JOURNAL 2 LENGTH UPDATE                          (LENGTH: all bytes to the end line's
//                                                        newline, ten digits, what follows is
//                                                        ignored; UPDATE: the writer's count of
//                                                        its updates, twenty digits)
//   station HOST-PID
//   file RECORDLENGTH OLDSIZE GROWN NAMELENGTH NAME     (per file; NAME beside the folder,
//                                                        in the folder's parent)
//   lock FILE FIRST LAST                                 (records, in the order they are taken)
//   run FILE OFFSET LENGTH, a newline, LENGTH old bytes, a newline
//   end CHECKSUM                                         (FNV-1a 64 of all before, hex)
// A journal whose checksum does not match is torn: its writer died before it was written whole
// and durable, so the data was never touched, and it is removed. A writer's commit clears the
// first line; the update's number in it sets every journal apart from the ones before it in the
// same file, so that one torn over an earlier one never reads as that earlier one (its first line
// is cleared, or the new one's). Version 1 (a first line of its own, nothing after the end line)
// is still read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qdn {

// The first line of a journal: what a commit clears.
constexpr std::size_t journalHeadBytes = 46;

struct JournalFile {
  std::string path;  // a bare name, of a file in the journal folder's parent
  int recordLength = 1;
  long long oldSize = 0;  // bytes before the update
  bool grown = false;     // the update makes the file longer: a rollback cuts it to oldSize
};
struct JournalLock {
  int file = 0;  // index into files
  int first = 1, last = 1;
};
struct JournalRun {
  int file = 0;
  long long offset = 0;  // bytes from the start of the file
  std::string oldBytes;
};
struct Journal {
  std::string station;  // HOST-PID (platform::processTag), which also starts the name
  long long update = 0;
  std::vector<JournalFile> files;
  std::vector<JournalLock> locks;
  std::vector<JournalRun> runs;
};

std::string encodeJournal(const Journal& journal);
// Nothing when the bytes are torn, foreign or inconsistent, or name a file by any other than a
// bare name.
std::optional<Journal> decodeJournal(std::string_view bytes);

// A name of a file in a directory: not empty, no "/", no NUL, neither "." nor "..".
bool isBareFileName(std::string_view name);

}  // namespace qdn
