// The state of the item editor while it runs: the one item on the form (its record number and
// its 34 fields as they will be written), whether it is new and changed, where the cursor is,
// whether the running function has asked its password, and the position item stepping keeps.
// The counters are never kept here: each operation reads them afresh.
#pragma once

#include "frame/program_context.hpp"
#include "merch/item_cells.hpp"
#include "records/merchandise_record.hpp"

namespace qdn::merch {

struct MerchProgram {
  MerchandiseRecord editBuffer;
  int r = 0;  // the record on the form; its item number is r + 18000
  bool isNewItem = false;
  bool itemChanged = false;
  int page = 1;   // 1 or 2
  int field = 1;  // 1..15 on page 1, 16..34 on page 2
  bool passwordAsked = false;
  bool keepPosition = false;  // item stepping: the next item opens where this one was left
  int keptPage = 1;
  int keptField = 1;
  int station = 1;          // the workstation number as the search counts it
  int highestAtPrompt = 0;  // highestRecord as read at the last item-number prompt
  MerchandiseFile items;
  platform::RecordFile counterLockFile;  // KEYS.FIL once more, for the lock of the counters

  ItemFiles files(ProgramContext& context) {
    return {context.state, context.keys, items, counterLockFile};
  }
};

}  // namespace qdn::merch
