// The Esc action of page 2: a new selection when the criteria changed since the last one, the
// sort by city or zip code, then the printing. Every way out comes back to the form: page 1
// when nobody was selected, page 2 otherwise (printed, or left by Esc at any step).

#include "cuslabel/label_printing.hpp"
#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"
#include "cuslabel/label_steps.hpp"
#include "frame/control_flow.hpp"
#include "frame/run_notices.hpp"
#include "frame/screen_frame.hpp"
#include "frame/sort_file.hpp"
#include "frame/step_location.hpp"
#include "frame/video.hpp"
#include "records/customer_pass.hpp"

namespace qdn::cuslabel {

namespace {

void showSortNotice(ProgramContext& context) {
  setPair(context, 5);
  context.console().locate(23, 1);
  context.console().write("WAIT FOR SORTING              ");
  setPair(context, 1);
}

// How the selection and the sort ended: the work file ready, nobody selected, or the sort
// stopped by Esc (Esc during the selection throws ReportAbandoned).
enum class Loading { loaded, nobody, abandoned };

Loading loadLabels(ProgramContext& context, LabelProgram& program) {
  atStep(context, step::selection, [&] { selectLabelCustomers(context, program); });
  if (program.selectedCount == 0) return Loading::nobody;
  if (program.criteria[entry::sortOrder] != "N") {
    showSortNotice(context);
    bool sorted = atStep(context, step::sort, [&] { return sortLabelWorkFile(context, program); });
    if (!sorted) return Loading::abandoned;
  }
  program.labelsLoaded = true;
  program.workFileStamp = platform::fileStamp(sortFileName(context));
  return Loading::loaded;
}

// The work file of the last selection, claimed for this run; false when another station has
// written it since.
bool workFileStillLoaded(ProgramContext& context, const LabelProgram& program) {
  claimSortFile(context);
  return platform::fileStamp(sortFileName(context)) == program.workFileStamp;
}

}  // namespace

FormPage printCustomerLabels(ProgramContext& context, LabelProgram& program) {
  displayLabelCriterion(context, program, program.field);
  clearWindow(context, 6, 43, 11, 80);
  SortFileRun run(context);
  try {
    if (program.labelsLoaded && !workFileStillLoaded(context, program))
      program.labelsLoaded = false;
    if (!program.labelsLoaded) {
      Loading loading = loadLabels(context, program);
      if (loading == Loading::nobody) {
        showNoCustomersFound(context);
        return FormPage::first;
      }
      if (loading == Loading::abandoned) return FormPage::second;
    }
    printLabels(context, program);
  } catch (const ReportAbandoned&) {
  }
  return FormPage::second;
}

}  // namespace qdn::cuslabel
