// The pages as field tables with the listing's hooks: the first and last numbers bounded by the
// kind's range, the lines per inch held to 6 or 8, the total width redrawn after every flag.
// Esc on either page runs saveAndPrint.
#include "listings/criteria_pages.hpp"

#include <memory>
#include <string_view>

#include "frame/control_flow.hpp"
#include "frame/form_pages.hpp"
#include "frame/pause_loop.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "frame/video.hpp"
#include "listings/criteria_screen.hpp"
#include "listings/listing_printing.hpp"
#include "listings/listing_steps.hpp"

namespace qdn::listings {

namespace {

constexpr int saveAndPrintAction = 3;  // escape action 1 leaves the program, as everywhere
constexpr std::string_view promptText = "[Esc] = SAVE & PRINT";

FormKey key(int number, int action, const char* label, KeyRole role) {
  return {number, action, label, role, {}};
}

// Page 1 answers every key at action 1; page 2 moves back and turns at action 2.
std::vector<FormKey> pageKeys(int page) {
  int own = page == firstPage ? 1 : 2;
  return {key(1, own, "CURSOR\x18", KeyRole::previousField),
          key(2, 1, "CURSOR\x19", KeyRole::enter),
          key(3, own, " PAGE\x1b ", KeyRole::turnBack),
          key(4, own, " PAGE\x1a ", KeyRole::turnOn),
          key(10, 1, " ABORT ", KeyRole::leaveProgram)};
}

bool noColumnSelected(const ListingProgram& program) {
  for (int k = 1; k <= columnCount; ++k)
    if (isSelected(program, k)) return false;
  return true;
}

void showNoPrintFields(ProgramContext& context) {
  setPair(context, 1);
  context.console().clear();
  beep(context);
  setPair(context, 5);
  context.console().locate(1, 1);
  context.console().writeLine("NO PRINT FIELDS HAVE BEEN SPECIFIED!");
  context.console().writeLine();
  setPair(context, 1);
  context.console().write("Enter a [Y] by those fields you wish to print.");
  pauseLoop(context, 2 * context.state.messagePause);
}

class CriteriaPages {
 public:
  CriteriaPages(ProgramContext& context, ListingProgram& program)
      : context_(context), program_(program) {}

  FormPage page(int number);

 private:
  void saveAndPrint(FormRun& run);
  void show(int page, const FormField& field);
  // A criterion of page 1 or a column flag of page 2.
  Text& valueOf(int page, int entry) {
    auto i = static_cast<std::size_t>(entry);
    return page == firstPage ? program_.criteria.at(i) : program_.selected.at(i);
  }

  ProgramContext& context_;
  ListingProgram& program_;
};

FormPage CriteriaPages::page(int number) {
  FormPage page;
  page.fields = pageFields(number);
  page.keys = pageKeys(number);
  page.escape = {saveAndPrintAction, [this](FormRun& run) { saveAndPrint(run); }};
  page.draw = [this, number](FormRun& run, bool fullFrame) {
    if (fullFrame) {
      showFrame(context_, program_.kind.screenTitle, 2);
      run.showKeyHelp(Text(promptText));
    } else {
      clearWindow(context_, 2, 1, 21, 80);
    }
    if (number == firstPage) drawCriteriaPage1(context_, program_);
    else drawCriteriaPage2(context_, program_);
  };
  page.value = [this, number](const FormField& f) { return valueOf(number, f.entry); };
  page.show = [this, number](const FormField& f) { show(number, f); };
  page.store = [this, number](const FormField& f, const Text& typed) {
    valueOf(number, f.entry) = typed;
    if (number == secondPage) showTotalColumnWidth(context_, program_);
  };
  if (number == firstPage) {
    // The unit numbers keep to the kind's range as the start read it.
    page.request = [this](const FormField& f, FieldRequest& request) {
      if (f.entry > criterion::lastUnit) return;
      request.fieldMin = static_cast<Number>(program_.kind.lowestUnit);
      request.fieldMax = static_cast<Number>(program_.highest);
    };
    // The editor takes 6 to 8; 7 is refused here.
    page.check = [](const FormField& f, Text& typed) {
      bool refused = f.entry == criterion::linesPerInch && typed != "6" && typed != "8";
      return refused ? Verdict::reject : Verdict::accept;
    };
  }
  return page;
}

void CriteriaPages::show(int page, const FormField& field) {
  if (page == firstPage) showCriterion(context_, program_, field.entry);
  else showColumnFlag(context_, program_, field.entry);
}

// Without a column page 1 turns to page 2 and page 2 says what is missing; with one the entry
// box goes and the listing prints, then page 1 comes back in full.
void CriteriaPages::saveAndPrint(FormRun& run) {
  if (noColumnSelected(program_)) {
    if (run.page() == secondPage) {
      showNoPrintFields(context_);
      run.redrawFrame();
    }
    run.turnTo(secondPage);
    return;
  }
  show(run.page(), run.field());
  try {
    printListing(context_, program_);
  } catch (const ReportAbandoned&) {
  }
  run.redrawFrame();
  run.turnTo(firstPage);
}

}  // namespace

void runCriteriaPages(ProgramContext& context, ListingProgram& program) {
  CriteriaPages pages(context, program);
  FormRun run(context, {pages.page(firstPage), pages.page(secondPage)});
  atStep(context, step::criteriaPages, [&] {
    for (;;) run.run(firstPage);  // only F10 (or an Esc that leaves) ends the pages
  });
}

MainMenu listingMainMenu(ListingProgram& program) {
  auto started = std::make_shared<bool>(false);
  return [&program, started](ProgramContext& context) {
    if (!*started) {
      startListingProgram(context, program);
      *started = true;
    }
    runCriteriaPages(context, program);
  };
}

MainMenu listingMainMenu(const ListingKind& kind) {
  auto program = std::make_shared<ListingProgram>(kind);
  MainMenu menu = listingMainMenu(*program);
  return [program, menu](ProgramContext& context) { menu(context); };
}

}  // namespace qdn::listings
