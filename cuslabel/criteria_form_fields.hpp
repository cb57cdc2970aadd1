// The fields of the two criteria pages as tables for the form engine: where each sits, what the
// editor takes for it and how its value is shown. Page 1 holds fields 1 to 29 (field 29 is
// entry 60), page 2 fields 29 to 59 (field k is entry k); a field is named by its entry.
#pragma once

#include <vector>

#include "cuslabel/label_program.hpp"
#include "frame/form_pages.hpp"

namespace qdn::cuslabel {

inline constexpr int firstPage = 1, secondPage = 2;

// How a value is drawn (the field's kind), and for the letter fields which letters it takes.
enum class Shown {
  yesNo,              // " !"
  sortOrder,          // " !" and the order's word
  store,              // " " and the store, then the customer range with its bounds
  customerNumber,     // " ####", " NA     " for all stores; bounds 1 .. the store's highest
  date,               // " \        \ " (dates and month-days)
  period,             // " !", the letter again in the statistics prompts
  count,              // " ####"
  dollars,            // " ####.##"
  format,             // " #" and the format's description
  addressCorrection,  // " ! " with format 5, " NA" otherwise
};

inline Shown shownOf(const FormField& field) { return static_cast<Shown>(field.kind); }

// The fields of page 1 or 2 in the order the cursor walks them.
const std::vector<FormField>& pageFields(int page);
// The field that shows entry k (1..60), and its page; std::out_of_range for another number.
const FormField& fieldOfEntry(int entry);
int pageOfEntry(int entry);

// Fields the criteria make pointless: the customer range with all stores, the correction line
// with a format other than 5.
bool passedOver(const LabelProgram& program, const FormField& field);

}  // namespace qdn::cuslabel
