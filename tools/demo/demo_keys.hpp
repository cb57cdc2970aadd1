// KEYS.FIL: the counters the programs read. Record 4 field 2 the highest player record,
// record 5 field 2 the highest misc. item record, record 6 fields 1 to 4 the merchandise
// counters, records 7 to 10 field 2 the highest customer number of stores 1 to 4. Every
// other field is blank.
#pragma once

#include <array>
#include <string>

#include "records/merchandise_record.hpp"

namespace qdn::demo {

struct KeyCounters {
  int playersHighest = 0;
  int miscHighest = 0;
  MerchandiseCounters merchandise;
  std::array<int, 4> highestCustomer{};  // stores 1..4
};

void writeKeys(const std::string& directory, const KeyCounters& counters);

}  // namespace qdn::demo
