// The form on the frame's form engine: the field tables of both pages with the hooks that are
// the statistics' own. The letters the editor cannot check and the dates are checked here; a
// new store brings its highest number as the end of the range.
#include "cusstats/stats_form.hpp"

#include <memory>

#include "cusstats/stats_criteria.hpp"
#include "cusstats/stats_form_screen.hpp"
#include "cusstats/stats_run.hpp"
#include "cusstats/stats_steps.hpp"
#include "frame/dates.hpp"
#include "frame/field_types.hpp"
#include "frame/form_pages.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"

namespace qdn::cusstats {

namespace {

constexpr int saveAndPrint = 2;  // escape action 1 leaves the program, as everywhere

// The length is tested first, so an empty text is refused before its first character is read.
bool isOneOf(const Text& typed, std::string_view letters) {
  return typed.size() == 1 && letters.find(typed[0]) != std::string_view::npos;
}

// The page hooks capture this object's pointer, so it has to outlive the FormRun built from its
// pages. It keeps no state of its own: what must last beyond the form goes into program_.
class StatisticsForm {
 public:
  StatisticsForm(ProgramContext& context, StatsProgram& program)
      : context_(context), program_(program) {}

  qdn::FormPage firstPage();
  qdn::FormPage secondPage();

 private:
  Verdict check(const FormField& field, Text& typed);
  void store(const FormField& field, const Text& typed);
  void escape(FormRun& run);
  void seeReportOptions();
  bool allStores() const { return program_.criteria[entry::store] == "A"; }

  ProgramContext& context_;
  StatsProgram& program_;
};

qdn::FormPage StatisticsForm::firstPage() {
  qdn::FormPage page;
  page.fields = statisticsPageFields(cusstats::firstPage);
  page.escape = {saveAndPrint, [this](FormRun& run) { escape(run); }};
  page.draw = [this](FormRun& run, bool fullFrame) {
    program_.currentPage = 1;
    drawStatisticsPage(context_, program_, cusstats::firstPage, !fullFrame);
    run.showKeyHelp("[Esc] = SAVE & PRINT");
  };
  page.value = [this](const FormField& f) {
    return program_.criteria[static_cast<std::size_t>(f.entry)];
  };
  page.show = [this](const FormField& f) {
    displayStatisticsCriterion(context_, program_, f.entry);
  };
  page.check = [this](const FormField& f, Text& typed) { return check(f, typed); };
  page.store = [this](const FormField& f, const Text& typed) { store(f, typed); };
  // The direction of travel is ignored, so both customer number fields are passed over going
  // forward and back while the store is "A".
  page.skipped = [this](const FormField& f, Travel) {
    return allStores() && (f.entry == entry::firstCustomer || f.entry == entry::lastCustomer);
  };
  // The upper bound is worked out at each request because it depends on the store chosen by then;
  // the other fields keep the bounds of their table.
  page.request = [this](const FormField& f, FieldRequest& request) {
    if (f.entry != entry::firstCustomer && f.entry != entry::lastCustomer) return;
    request.fieldMin = 1;
    request.fieldMax = static_cast<Number>(highestOfStore(program_, chosenStore(program_)));
  };
  page.before = [this](const FormField& f) {
    program_.field = f.entry;
    if (f.entry == entry::statistic) showSortOptionsBox(context_);
  };
  // Leaving field 4 either way arrives at field 3 backward or at field 5 forward.
  page.after = [this](const FormField& f, Travel) {
    if (f.entry == entry::statistic) removeSortOptionsBox(context_, program_);
  };
  return page;
}

qdn::FormPage StatisticsForm::secondPage() {
  qdn::FormPage page;
  page.fields = statisticsPageFields(cusstats::secondPage);
  page.escape = {saveAndPrint, [this](FormRun& run) { escape(run); }};
  page.draw = [this](FormRun& run, bool fullFrame) {
    // This has to run before the drawing, since it may change the two counts the page is about to
    // show.
    seeReportOptions();
    drawStatisticsPage(context_, program_, cusstats::secondPage, !fullFrame);
    run.showKeyHelp("[Esc] = SAVE & PRINT");
  };
  page.value = [this](const FormField& f) {
    return program_.options[static_cast<std::size_t>(f.entry)];
  };
  page.show = [this](const FormField& f) { displayReportOption(context_, program_, f.entry); };
  page.store = [this](const FormField& f, const Text& typed) {
    program_.options[static_cast<std::size_t>(f.entry)] = typed;
  };
  // The counts are bounded by the customer range as it now stands: customers 101 to 350 give m =
  // "250", so 0 to 250 in a field of three characters. The yes/no entries leave at the first line.
  page.request = [this](const FormField& f, FieldRequest& request) {
    if (f.entry > option::bottomCount) return;
    Text m = rangeSizeText(program_);
    request.fieldMin = 0;
    request.fieldMax = static_cast<Number>(numberOf(m));
    request.fieldLength = static_cast<int>(m.size());
  };
  page.before = [this](const FormField& f) { program_.field = f.entry; };
  return page;
}

// On the first visit, a range of fewer than 20 customers is listed whole at the top.
void StatisticsForm::seeReportOptions() {
  const auto& c = program_.criteria;
  // The span is one less than the number of customers. Customers 5 to 12 give 7, so the top list
  // becomes 8 and the bottom list 0; 1 to 20 give 19 and still pass, while 1 to 21 give 20 and
  // leave both counts alone.
  double span = numberOf(c[entry::lastCustomer]) - numberOf(c[entry::firstCustomer]);
  if (!program_.reportOptionsSeen && span < 20) {
    program_.options[option::topCount] = numberText(static_cast<Number>(span + 1));
    program_.options[option::bottomCount].assign(1, '0');
  }
  program_.currentPage = 2;
  program_.reportOptionsSeen = true;
}

// Store and period take capitals only; a date is normalised in place, and its check beeps of
// its own.
Verdict StatisticsForm::check(const FormField& field, Text& typed) {
  auto verdict = [](bool accepted) { return accepted ? Verdict::accept : Verdict::reject; };
  if (field.entry == entry::store) return verdict(isOneOf(typed, "1234A"));
  if (field.entry == entry::period) return verdict(isOneOf(typed, "ABC"));
  if (field.type != fieldTypes::date) return Verdict::accept;
  validateDate(context_.state, context_.date, typed, [this] { beep(context_); });
  // The callback has already sounded the beep for a wrong date, so the quiet verdict avoids a
  // second one.
  return context_.date.dateError == 0 ? Verdict::accept : Verdict::rejectQuietly;
}

// The entry is stored first because the prompts and the new end of the range read the store back
// from program_. The start number stays as it was, and with "A" so does the end number.
void StatisticsForm::store(const FormField& field, const Text& typed) {
  program_.criteria[static_cast<std::size_t>(field.entry)] = typed;
  if (field.entry != entry::store) return;
  showCustomerRangePrompts(context_, program_);
  if (typed != "A")
    program_.criteria[entry::lastCustomer] =
        numberText(static_cast<Number>(highestOfStore(program_, chosenStore(program_))));
}

// The first Esc on page 1 only turns to page 2, whose drawing marks the options as seen; after
// that, Esc prints from either page and returns to page 1. Entry numbers overlap between the
// pages, so the current page decides which table program_.field refers to.
void StatisticsForm::escape(FormRun& run) {
  if (run.page() == cusstats::firstPage && !program_.reportOptionsSeen) {
    run.turnTo(cusstats::secondPage);
    return;
  }
  if (run.page() == cusstats::firstPage) {
    displayStatisticsCriterion(context_, program_, program_.field);
  } else {
    displayReportOption(context_, program_, program_.field);
  }
  run.redrawFrame();
  printCustomerStatistics(context_, program_);
  run.turnTo(cusstats::firstPage);
}

}  // namespace

void runStatisticsForm(ProgramContext& context, StatsProgram& program) {
  StatisticsForm form(context, program);
  FormRun run(context, {form.firstPage(), form.secondPage()});
  atStep(context, step::criteriaForm, [&] {
    for (;;) run.run(firstPage);  // only F10 (or an Esc that leaves) ends the form
  });
}

// Copies of the returned menu share one flag, so a copy does not set the criteria up again. The
// flag is raised only once startStatsProgram has returned: if that throws, the next entry starts
// over. The menu holds program by reference, so program must outlive it.
MainMenu statisticsMainMenu(StatsProgram& program) {
  auto started = std::make_shared<bool>(false);
  return [&program, started](ProgramContext& context) {
    if (!*started) {
      startStatsProgram(context, program);
      *started = true;
    }
    runStatisticsForm(context, program);
  };
}

}  // namespace qdn::cusstats
