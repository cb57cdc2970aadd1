// The counters MERCH.FIL's cells call for, counted from the file: what the checker compares with
// KEYS.FIL record 6 and what its mend writes there. The counted highest record is the stored
// one (it is never lowered) unless an item lies above it; the empty cells are counted at or
// below it; the hint moves down to the first empty cell when one lies below it, as no cell
// below the hint may be empty. The capacity is left as stored: the file's size is another
// finding, and enlarging the file is not ours.
#pragma once

#include <string>
#include <vector>

#include "records/merchandise_record.hpp"

namespace qdn::look {

// Entry r (1..) true for an empty cell; entry 0 is not used.
std::vector<bool> merchandiseEmptyCells(const std::string& path);

MerchandiseCounters recountedCounters(const MerchandiseCounters& stored,
                                      const std::vector<bool>& emptyCells);

// The counters as fields 1 to 4 of record 6 hold them, each within 0 .. 2^30 (a negative count
// reads 0); putCounters of merchandise_record writes them back.
MerchandiseCounters countersOfRecord(const std::string& record);

}  // namespace qdn::look
