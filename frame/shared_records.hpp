// Read-modify-writes of records that other stations update too: the counters of KEYS.FIL, the
// header of an invoice file, and updates of several records at once (an item and the counters,
// an invoice and its header). Under an exclusive lock of the records they are read afresh from
// the file (never from a read-ahead window), handed to the change, and only the bytes it
// altered go back, so a change that alters nothing writes nothing. The change runs while the
// lock is held: it must not wait for a key or do anything slow, as every other station that
// needs the records waits for it. Show the result and ask the user afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/record_file.hpp"

namespace qdn {

// The records' bytes (recordLength x count, blanks past the end of the file), changed in
// place; their length must stay as it is.
using RecordChange = std::function<void(std::string& records)>;

// Record n under a lock of its own. It writes no journal (each run of changed bytes is one
// write), but a journal a gone writer left on the file is rolled back before the record is read.
// Throws PlatformError, a refused lock among them, and std::length_error when the change alters the
// length; then nothing is written. The lock waits for the station before; both sharing modes take
// it.
void updateSharedRecord(platform::RecordFile& file, int record, const RecordChange& change);
// Records first .. first + count - 1 under one lock, as one piece of bytes.
void updateSharedRecords(platform::RecordFile& file, int first, int count,
                         const RecordChange& change);

// Records first .. first + count - 1 of an open file.
struct RecordSpan {
  platform::RecordFile& file;
  int first = 1;
  int count = 1;
};
// The pieces' bytes, one string a piece in the order given, changed in place.
using RecordSetChange = std::function<void(std::vector<std::string>& pieces)>;

// Several pieces, in one file or several, changed as one step for every other station and for
// a crash (frame/update_journal.hpp): the locks are taken in the order given (every update of a
// file must list its locks in one order), a journal left by a gone writer is rolled back, the
// pieces are read afresh, changed, and the runs that differ are journalled, written piece by
// piece in the order given (what a station reading without the locks sees first), made durable
// and the journal removed. A piece needs no lock of its own where a lock of the list guards it
// (MERCH.FIL's cells under the counters' record). A change that alters nothing writes nothing
// and leaves no journal (the empty one made before the locks is removed). Throws as
// updateSharedRecord does; a write that fails is rolled back.
void updateSharedRecordSet(const std::vector<RecordSpan>& locks,
                           const std::vector<RecordSpan>& pieces, const RecordSetChange& change);

}  // namespace qdn
