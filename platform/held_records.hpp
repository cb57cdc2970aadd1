// Records a file holds whole. A record file reads blanks wherever the file ends, so a header
// can name records that are not there and the last record can be cut short; a repair that
// writes into such a record would grow the file with records nobody wrote. These tell a
// record on disk from one made up of blanks, and write only inside the first kind.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/record_file.hpp"

namespace qdn::platform {

// Every byte of record n (1-based) is in the file. False below 1 and for a short last
// record. Throws PlatformError.
bool holdsRecord(const RecordFile& file, int n);

// The bytes at offset inside record n, nothing else touched, and only when the file holds the
// record whole: false and nothing written otherwise. Bytes reaching past the record's end
// throw std::out_of_range. Throws PlatformError.
bool writeWithin(RecordFile& file, int n, std::size_t offset, std::string_view bytes);

}  // namespace qdn::platform
