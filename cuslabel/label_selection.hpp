// The selection pass of the mailing labels: the customers of the chosen stores are read one at a
// time, in number order, and each one who meets the criteria becomes a record of the sort work
// file (LabelSortRecord: the sort key, then the store and customer number as text). The work
// file, not memory, holds the selection, whatever the size of the stores.
#pragma once

#include <string>
#include <string_view>

#include "cuslabel/label_program.hpp"
#include "frame/sort_file.hpp"

namespace qdn::cuslabel {

inline constexpr SortVariant labelSortVariant = SortVariant::textKey;

// One record of the work file as the printing reads it back.
struct LabelSortRecord {
  std::string sortKey;  // 16 characters, blank padded
  int store = 0;        // the number in the first character of customerRef
  int customer = 0;     // the number in its last four characters
};

LabelSortRecord labelSortRecordOf(const SortEntry& entry);

// The store and customer number as the loading notice shows them, through the mask "# ####".
std::string loadingProgressText(int store, int customer);

// Builds the work file and program.selectedCount from program.criteria. Esc between two
// customers throws ReportAbandoned; labelsLoaded is left as it was.
void selectLabelCustomers(ProgramContext& context, LabelProgram& program);

// Sorts records 1..selectedCount by sortKey. False when Esc stopped the sort part-way.
[[nodiscard]] bool sortLabelWorkFile(ProgramContext& context, LabelProgram& program);

}  // namespace qdn::cuslabel
