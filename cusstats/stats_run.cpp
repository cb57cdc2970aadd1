// The run behind Esc: the work file is claimed from the pass until the run ends, however it
// ends (printed, Esc at any step, nobody selected, an error), so no other station rewrites it
// between the sort and the last line of the bottom list.
#include "cusstats/stats_run.hpp"

#include "cusstats/stats_reports.hpp"
#include "cusstats/stats_selection.hpp"
#include "cusstats/stats_steps.hpp"
#include "frame/control_flow.hpp"
#include "frame/run_notices.hpp"
#include "frame/screen_frame.hpp"
#include "frame/sort_file.hpp"
#include "frame/step_location.hpp"
#include "records/customer_pass.hpp"

namespace qdn::cusstats {

namespace {

void showSortNotice(ProgramContext& context) {
  writeAt(context, 23, 1, "WAIT FOR SORTING", 5);
  setPair(context, 1);
}

// The pass and the sort; false when the run ends here (nobody selected, Esc in the sort).
bool selectAndSort(ProgramContext& context, StatsProgram& program) {
  atStep(context, step::selection, [&] { selectStatisticsCustomers(context, program); });
  if (program.selectedCount == 0) {
    showNoCustomersFound(context);
    return false;
  }
  if (!listsRequested(program)) return true;
  showSortNotice(context);
  return atStep(context, step::sort, [&] { return sortStatisticsWorkFile(context, program); });
}

}  // namespace

void printCustomerStatistics(ProgramContext& context, StatsProgram& program) {
  SortFileRun run(context);
  try {
    if (selectAndSort(context, program)) printStatisticsReport(context, program);
  } catch (const ReportAbandoned&) {
  }
}

}  // namespace qdn::cusstats
