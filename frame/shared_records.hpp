// Read-modify-writes of records that other stations update too: the counters of KEYS.FIL, the
// header of an invoice file. Under an exclusive lock of the records they are read afresh from
// the file (never from a read-ahead window), handed to the change, and only the bytes it
// altered go back, so a change that alters nothing writes nothing. The change runs while the
// lock is held: it must not wait for a key or do anything slow, as every other station that
// needs the records waits for it. Show the result and ask the user afterwards.
#pragma once

#include <functional>
#include <string>

#include "platform/record_file.hpp"

namespace qdn {

// The records' bytes (recordLength x count, blanks past the end of the file), changed in
// place; their length must stay as it is.
using RecordChange = std::function<void(std::string& records)>;

// Record n under a lock of its own. Throws PlatformError, a refused lock among them, and
// std::length_error when the change alters the length; then nothing is written. The lock
// waits for the station before; both sharing modes take it.
void updateSharedRecord(platform::RecordFile& file, int record, const RecordChange& change);
// Records first .. first + count - 1 under one lock, as one piece of bytes.
void updateSharedRecords(platform::RecordFile& file, int first, int count,
                         const RecordChange& change);

}  // namespace qdn
