/*
 * Draws both pages of the form and supplies the field tables that the form engine walks. Rows,
 * prompts and values are looked up by entry number, with slot 0 left unused. A page is laid down
 * in layers: the frame or a cleared window, the fixed prompts, then the values and the prompts
 * that carry a real bound. Displaying some entries also redraws the ones after them, and removing
 * the box beside field 4 relies on that.
 */
#include "cusstats/stats_form_screen.hpp"

#include <array>
#include <stdexcept>

#include "cusstats/stats_criteria.hpp"
#include "frame/edit_mask.hpp"
#include "frame/field_types.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"

namespace qdn::cusstats {

namespace {

namespace types = fieldTypes;

// The prompts are 43 and 48 characters long from column 1, so the blank that leads each value text
// falls on the last blank of its prompt.
constexpr int criteriaColumn = 43, optionColumn = 48;

// Indexed by entry number. Rows 13 and 17 are left out to set the member questions and the print
// questions apart.
constexpr std::array<int, criteriaCount + 1> criteriaRows{0,  5,  6,  7,  8,  9,  10,
                                                          11, 12, 14, 15, 16, 18, 19};

constexpr std::array<std::string_view, criteriaCount + 1> criteriaPrompts{
    "",
    "  STORE NUMBER TO USE (1, 2, 3, 4, A-ALL): ",
    "        START AT CUSTOMER NUMBER (1-XXXX): ",
    "          END AT CUSTOMER NUMBER (1-XXXX): ",
    "         WHICH STATISTIC TO SORT BY (1-5): ",
    "         WHICH PERIOD TO USE (A, B, or C): ",
    "      INCLUDE ONLY CUSTOMERS ADDED BEFORE: ",
    "       INCLUDE ONLY CUSTOMERS ADDED AFTER: ",
    "ONLY CUSTOMERS WHOSE LAST VISIT WAS AFTER: ",
    "              INCLUDE \"NON-MEMBERS\" (Y/N): ",
    "          INCLUDE \"CURRENT MEMBERS\" (Y/N): ",
    "          INCLUDE \"EXPIRED MEMBERS\" (Y/N): ",
    "                USE CONDENSED PRINT (Y/N): ",
    "                  USE SPECIAL PRINT (Y/N): ",
};

constexpr std::array<std::string_view, optionCount + 1> optionPrompts{
    "",
    "     NUMBER OF TOP CUSTOMERS TO PRINT (0-1001): ",
    "  NUMBER OF BOTTOM CUSTOMERS TO PRINT (0-1001): ",
    "                  PRINT CUSTOMER PROFILE (Y/N): ",
    "                      PRINT CITY PROFILE (Y/N): ",
    "          PRINT DATES DISTRIBUTION CHART (Y/N): ",
};

std::vector<FormField> criteriaFields() {
  std::vector<FormField> fields;
  for (int k = 1; k <= criteriaCount; ++k) {
    int row = criteriaRows[static_cast<std::size_t>(k)];
    if (k == entry::store || k == entry::period) {
      fields.push_back(formField(k, row, criteriaColumn, types::text, 1));
    } else if (k == entry::firstCustomer || k == entry::lastCustomer) {
      // No bounds are given here, because they depend on the chosen store; the page's request hook
      // sets them.
      fields.push_back(formField(k, row, criteriaColumn, types::integer, 4));
    } else if (k == entry::statistic) {
      fields.push_back(formField(k, row, criteriaColumn, types::integer, 1, 1, statisticCount));
    } else if (k >= entry::addedBefore && k <= entry::lastVisitAfter) {
      // This test counts on the three date entries being numbered one after the other.
      fields.push_back(formField(k, row, criteriaColumn, types::date, 10));
    } else {
      fields.push_back(formField(k, row, criteriaColumn, types::yesNo, 1));
    }
  }
  return fields;
}

std::vector<FormField> optionFields() {
  std::vector<FormField> fields;
  for (int k = 1; k <= optionCount; ++k) {
    // Length 1 suits the yes/no entries; for the two counts the page's request hook puts in the
    // real length and bounds.
    int type = k <= option::bottomCount ? types::integer : types::yesNo;
    fields.push_back(formField(k, k + 4, optionColumn, type, 1));
  }
  return fields;
}

void writeMasked(ProgramContext& context, int row, int column, std::string_view mask,
                 const MaskValue& value) {
  writeAt(context, row, column, formatMask(mask, value), 2);
}

// For all stores the two numbers stay in the criteria and only the screen shows NA, so choosing a
// single store brings the start number back into view.
void showCustomerNumber(ProgramContext& context, const StatsProgram& program, int k) {
  int row = criteriaRows[static_cast<std::size_t>(k)];
  if (program.criteria[entry::store] == "A") {
    writeAt(context, row, criteriaColumn, " NA     ", 1);
  } else {
    writeMasked(context, row, criteriaColumn, " ####", numberOf(program.criteria[k]));
  }
}

// The name is written at the cursor, directly behind the number, so nothing may move the cursor in
// between. A number outside the list, or one with a fraction, gets an empty name instead of
// indexing the table; the mask still blanks out the old one.
void showStatistic(ProgramContext& context, const StatsProgram& program) {
  const Text& value = program.criteria[entry::statistic];
  writeMasked(context, criteriaRows[entry::statistic], criteriaColumn, " #", numberOf(value));
  setPair(context, 1);
  double k = numberOf(value);
  std::string_view name = k >= 1 && k <= statisticCount && k == wholePart(k)
                              ? statisticName[static_cast<std::size_t>(k)]
                              : std::string_view{};
  context.console().write(formatMask("-\\                       \\", name));
}

// Rows 5 and 6 of page 2 with the bound m.
void showListPrompts(ProgramContext& context, const StatsProgram& program) {
  Text m = rangeSizeText(program);
  // Lead and m together fill six places, so the prompt keeps its 48 columns: "350" gets three
  // blanks, "20" four. The size test prevents the unsigned subtraction from wrapping round when m
  // is longer than six.
  Text lead(m.size() < 6 ? 6 - m.size() : 0, ' ');
  writeAt(context, 5, 1, lead + "   NUMBER OF TOP CUSTOMERS TO PRINT (0-" + m + "): ", 1);
  writeAt(context, 6, 1, lead + "NUMBER OF BOTTOM CUSTOMERS TO PRINT (0-" + m + "): ", 1);
}

void drawFrame(ProgramContext& context, bool frameShown) {
  if (frameShown) {
    clearWindow(context, 2, 1, 21, 80);
  } else {
    showFrame(context, formTitle, 2);
  }
}

void drawFirstPage(ProgramContext& context, const StatsProgram& program) {
  writeAt(context, 3, 1, " PAGE 1 OF 2 ", 3);
  for (int k = 1; k <= criteriaCount; ++k)
    writeAt(context, criteriaRows[static_cast<std::size_t>(k)], 1,
            criteriaPrompts[static_cast<std::size_t>(k)], 1);
  // For a single store the XXXX in rows 6 and 7 gives way to its highest number, so this must
  // follow the fixed prompts.
  if (program.criteria[entry::store] != "A") showCustomerRangePrompts(context, program);
  for (int k = 1; k <= criteriaCount; ++k) displayStatisticsCriterion(context, program, k);
}

void drawSecondPage(ProgramContext& context, const StatsProgram& program) {
  writeAt(context, 3, 1, " PAGE 2 OF 2 ", 3);
  for (int k = 1; k <= optionCount; ++k)
    writeAt(context, k + 4, 1, optionPrompts[static_cast<std::size_t>(k)], 1);
  for (int k = 1; k <= optionCount; ++k) displayReportOption(context, program, k);
  // This overwrites the fixed prompts of rows 5 and 6. It ends at column 48, the values' leading
  // blank, so the counts already shown survive.
  showListPrompts(context, program);
}

}  // namespace

const std::vector<FormField>& statisticsPageFields(int page) {
  // Both tables are built once, on the first call, and live until the program ends, so callers may
  // keep the references.
  static const std::vector<FormField> first = criteriaFields();
  static const std::vector<FormField> second = optionFields();
  if (page == firstPage) return first;
  if (page == secondPage) return second;
  throw std::out_of_range("no page " + std::to_string(page));
}

const FormField& statisticsFieldOf(int page, int entryNumber) {
  for (const FormField& f : statisticsPageFields(page))
    if (f.entry == entryNumber) return f;
  throw std::out_of_range("no entry " + std::to_string(entryNumber));
}

Text rangeSizeText(const StatsProgram& program) {
  double size = numberOf(program.criteria[entry::lastCustomer]) -
                numberOf(program.criteria[entry::firstCustomer]) + 1;
  return numberText(static_cast<Number>(size));
}

void showCustomerRangePrompts(ProgramContext& context, const StatsProgram& program) {
  RangePrompts prompts =
      customerRangePrompts(highestOfStore(program, chosenStore(program)), criteriaColumn);
  writeAt(context, 6, 1, prompts.start, 1);
  writeAt(context, 7, 1, prompts.end, 1);
}

// Entries redraw their dependants: the store redraws both customer numbers, and the end number
// redraws the statistic. The chain stops there, since the statistic calls nothing further.
void displayStatisticsCriterion(ProgramContext& context, const StatsProgram& program, int k) {
  const Text& value = program.criteria[static_cast<std::size_t>(k)];
  int row = criteriaRows.at(static_cast<std::size_t>(k));
  switch (k) {
    case entry::store:
      writeMasked(context, row, criteriaColumn, " !", value);
      displayStatisticsCriterion(context, program, entry::firstCustomer);
      displayStatisticsCriterion(context, program, entry::lastCustomer);
      break;
    case entry::firstCustomer: showCustomerNumber(context, program, k); break;
    case entry::lastCustomer:
      showCustomerNumber(context, program, k);
      displayStatisticsCriterion(context, program, entry::statistic);
      break;
    case entry::statistic: showStatistic(context, program); break;
    case entry::addedBefore:
    case entry::addedAfter:
    case entry::lastVisitAfter:
      writeMasked(context, row, criteriaColumn, " \\        \\", value);
      break;
    default: writeMasked(context, row, criteriaColumn, " !", value); break;
  }
  // Some branches leave pair 1 set, as the statistic's name does; callers get pair 2 back
  // whichever entry was drawn.
  setPair(context, 2);
}

void displayReportOption(ProgramContext& context, const StatsProgram& program, int k) {
  const Text& value = program.options.at(static_cast<std::size_t>(k));
  if (k <= option::bottomCount) {
    // The trailing blanks wipe out a longer count shown before.
    writeAt(context, k + 4, optionColumn, " " + value + "     ", 2);
  } else {
    writeMasked(context, k + 4, optionColumn, " !", value);
  }
}

void drawStatisticsPage(ProgramContext& context, StatsProgram& program, int page, bool frameShown) {
  drawFrame(context, frameShown);
  if (page == firstPage) {
    drawFirstPage(context, program);
  } else {
    drawSecondPage(context, program);
  }
}

void showSortOptionsBox(ProgramContext& context) {
  // The statistic's name starts at column 45 and runs into the box's place. Blanking columns 45 to
  // 60 has to come before the dashes, which start at column 56 of the same row.
  writeAt(context, 8, 45, Text(16, ' '), 1);
  writeAt(context, 7, 56, "SORT OPTIONS         ", 1);
  writeAt(context, 8, 56, "----------------     ", 1);
  for (int k = 1; k <= statisticCount; ++k)
    writeAt(
        context, 8 + k, 56,
        formatMask("#-\\                     \\", {k, statisticName[static_cast<std::size_t>(k)]}),
        1);
  setPair(context, 2);
}

void removeSortOptionsBox(ProgramContext& context, const StatsProgram& program) {
  // The window starts at column 55, just clear of the dates, which end at column 53. Of the values
  // only the statistic's name reaches into it, so that alone needs redrawing.
  clearWindow(context, 5, 55, 14, 80);
  displayStatisticsCriterion(context, program, entry::lastCustomer);  // redraws field 4 too
}

}  // namespace qdn::cusstats
