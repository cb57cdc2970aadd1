// The fields of the two criteria pages: where each sits, what the editor takes for it, how its
// value is shown and checked, and the order in which the cursor walks through them. Page 1
// holds fields 1 to 29 (field 29 is entry 60), page 2 fields 29 to 59 (field k is entry k).
#pragma once

#include "cuslabel/label_program.hpp"

namespace qdn::cuslabel {

inline constexpr int firstPage = 1, secondPage = 2;

// How a value is drawn, and for the letter fields which letters it takes.
enum class Shown {
  sortOrder,          // " !" and the order's word
  store,              // " " and the store, then the customer range with its bounds
  customerNumber,     // " ####", " NA     " for all stores
  yesNo,              // " !"
  date,               // " \        \ " (dates and month-days)
  period,             // " !", the letter again in the statistics prompts
  count,              // " ####"
  dollars,            // " ####.##"
  format,             // " #" and the format's description
  addressCorrection,  // " ! " with format 5, " NA" otherwise
};

// The bounds the editor gets for a numeric field.
enum class Bounds { none, customerRange, statistics, format };

struct CriteriaField {
  int entry = 0;
  int row = 0, column = 0;
  int type = 1, length = 1;
  Bounds bounds = Bounds::none;
  Shown shown = Shown::yesNo;
};

// Field 1..29 of page 1 or 29..59 of page 2; a number outside them is a programming error
// (std::out_of_range).
CriteriaField criteriaField(int page, int field);
// The field at which entry k (1..60) is shown, with its page.
CriteriaField fieldOfEntry(int entry);
int pageOfEntry(int entry);

int firstFieldOf(int page);
// The field after / before the given one, wrapping at the page's ends and passing over the
// fields the criteria make pointless: the customer range with all stores, the correction line
// with a format other than 5.
int nextField(const LabelProgram& program, int page, int field);
int previousField(const LabelProgram& program, int page, int field);

}  // namespace qdn::cuslabel
