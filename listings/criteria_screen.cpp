// Labels go in pair 1 and values in pair 2; every value is drawn through its mask so that a
// shorter value wipes out a longer one. Page 1's labels end at column 43, where its values and
// fields stand; page 2's flags stand beside the label of their column.
#include "listings/criteria_screen.hpp"

#include <array>
#include <string>
#include <string_view>

#include "frame/edit_mask.hpp"
#include "frame/field_types.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"

namespace qdn::listings {

namespace {

// The value masks begin with a blank, which falls on the label's closing blank in column 43; the
// first character of the value itself stands in column 44.
constexpr int valueColumn = 43;
constexpr std::string_view pageIndicator[] = {" PAGE 1 OF 2 ", " PAGE 2 OF 2 "};

// In the order of criteria 3 to 7, the numbers statusCriterion returns for I, O, S, D and a store
// digit. A label moved here would stand beside another status's answer.
constexpr std::array<std::string_view, 5> statusLabels{
    "                 INCLUDE \"IN\" ITEMS (Y/N): ",
    "                INCLUDE \"OUT\" ITEMS (Y/N): ",
    "               INCLUDE \"SOLD\" ITEMS (Y/N): ",
    "            INCLUDE \"DAMAGED\" ITEMS (Y/N): ",
    "        INCLUDE \"OTHER STORE\" ITEMS (Y/N): ",
};

constexpr std::array<std::string_view, 4> printLabels{
    "                     PRINT HEADINGS (Y/N): ",
    "                USE CONDENSED PRINT (Y/N): ",
    "                  USE SPECIAL PRINT (Y/N): ",
    "                  LINES PER INCH (6 OR 8): ",
};

// Page 2 from row 5; rows 6, 7 and 10 are the kind's.
constexpr std::array<std::string_view, 15> columnLabels{
    "DESCRIPTION..............(22):       DATE PURCHASED...............(12): ",
    "",
    "",
    "RENTAL PRICE CODE.........(7):       DAYS SINCE LAST RENT..........(7): ",
    "ITEM'S STATUS.............(6):",
    "",
    "REPAIRS #1...............(40):",
    "REPAIRS #2...............(40):",
    "REPAIRS #3...............(40):",
    "RETAIL PRICE..............(9):                                     A    B    C",
    "CURRENT SALE PRICE........(9):                                    ---  ---  ---",
    "PURCHASE PRICE............(9):       TOTAL TIMES RENTED......(9):",
    "LOWER LIMIT SALE PRICE....(9):       TOTAL DOLLARS GENERATED.(9):",
    "DEPRECIATION METHOD USED.(15):",
    "WHERE PURCHASED..........(15):",
};

constexpr std::string_view totalWidthLabel =
    "                                       TOTAL COLUMN WIDTH =      ";

// Leaves row 7 empty after the unit numbers and row 13 after the status answers: criterion 2 is on
// row 6, 3 on row 8, 7 on row 12 and 8 on row 14. drawCriteriaPage1 counts its label rows
// separately, so the two must change together.
int criterionRow(int k) { return k <= criterion::lastUnit ? k + 4 : k <= 7 ? k + 5 : k + 6; }

// Builds the fields in criterion order. The unit numbers get three places to match the mask of
// showCriterion; their limits depend on the program's data and are set when the field is entered,
// not in this table.
std::vector<FormField> firstPageTable() {
  std::vector<FormField> fields;
  for (int k = 1; k <= criteriaCount; ++k) {
    bool number = k <= criterion::lastUnit || k == criterion::linesPerInch;
    fields.push_back(formField(k, criterionRow(k), valueColumn,
                           number ? fieldTypes::integer : fieldTypes::yesNo,
                           k <= criterion::lastUnit ? 3 : 1));
  }
  // Relies on lines per inch being the last criterion; one added after it would receive these
  // limits instead.
  FormField& linesPerInch = fields.back();
  linesPerInch.min = 6;
  linesPerInch.max = 8;
  return fields;
}

// Columns 1 to 15 down the left, 16 to 19 at the top right, the three periods of 20 to 25 side
// by side on rows 16 and 17.
FormField columnField(int k) {
  // Column 15 lands on row 19 and column 16 back on row 5. Column 24 gives row 17 and, as (24 -
  // 20) % 3 is 1, screen column 72, under column 21.
  int row = k <= 15 ? k + 4 : k <= 19 ? k - 11 : k <= 22 ? 16 : 17;
  int column = k <= 15 ? 31 : k <= 19 ? 72 : 67 + 5 * ((k - 20) % 3);
  return formField(k, row, column, fieldTypes::yesNo, 1);
}

std::vector<FormField> secondPageTable() {
  std::vector<FormField> fields;
  for (int k = 1; k <= columnCount; ++k) fields.push_back(columnField(k));
  return fields;
}

void showPageIndicator(ProgramContext& context, int page) {
  writeAt(context, 3, 1, pageIndicator[page - 1], 3);
}

// Rows 5 and 6 end in the highest number, so that the field after them keeps column 43 for
// numbers up to six digits.
std::string rangeLabel(std::string_view label, const Text& highest) {
  // A highest number of 999 gets three blanks in front, one of six digits none. The size is cast
  // to int first so that a longer number gives a negative lead, taken as no blanks, rather than a
  // huge unsigned one.
  int lead = 6 - static_cast<int>(highest.size());
  return std::string(static_cast<std::size_t>(lead > 0 ? lead : 0), ' ') + std::string(label) +
         highest + "): ";
}

}  // namespace

// Each table is built once, at the first call, and the reference stays valid for the rest of the
// run. Any page number but the first gives the second page's table.
const std::vector<FormField>& pageFields(int page) {
  static const std::vector<FormField> first = firstPageTable();
  static const std::vector<FormField> second = secondPageTable();
  return page == firstPage ? first : second;
}

void drawCriteriaPage1(ProgramContext& context, const ListingProgram& program) {
  showPageIndicator(context, firstPage);
  Text highest = numberText(static_cast<Number>(program.highest));
  writeAt(context, 5, 1, rangeLabel(program.kind.startLabel, highest), 1);
  writeAt(context, 6, 1, rangeLabel(program.kind.endLabel, highest), 1);
  for (std::size_t i = 0; i < statusLabels.size(); ++i)
    writeAt(context, 8 + static_cast<int>(i), 1, statusLabels[i]);
  for (std::size_t i = 0; i < printLabels.size(); ++i)
    writeAt(context, 14 + static_cast<int>(i), 1, printLabels[i]);
  for (int k = 1; k <= criteriaCount; ++k) showCriterion(context, program, k);
}

void drawCriteriaPage2(ProgramContext& context, const ListingProgram& program) {
  showPageIndicator(context, secondPage);
  setPair(context, 1);
  // The index sets the row, so the empty entries must stay in columnLabels to hold the places of
  // the kind's labels. Labels go before flags because the longer ones run on under the flags in
  // column 31 and would blank them.
  for (std::size_t i = 0; i < columnLabels.size(); ++i) {
    std::string_view label = columnLabels[i];
    if (i == 1) label = program.kind.secondPageLabels[0];
    if (i == 2) label = program.kind.secondPageLabels[1];
    if (i == 5) label = program.kind.secondPageLabels[2];
    writeAt(context, 5 + static_cast<int>(i), 1, label);
  }
  writeAt(context, 21, 1, totalWidthLabel);
  for (int k = 1; k <= 19; ++k) showColumnFlag(context, program, k);
  // The last six flags are drawn a row at a time, starting from columns 20 and 23. The mask puts
  // its characters 5 apart, at screen columns 68, 73 and 78, just where showColumnFlag puts each
  // one alone; a change to the spacing in columnField must be made in the mask too.
  for (int first : {20, 23}) {
    const FormField f = columnField(first);
    const auto& s = program.selected;
    auto at = [&](int k) { return MaskValue(s[static_cast<std::size_t>(k)]); };
    writeAt(context, f.row, f.column,
            formatMask(" !    !    ! ", {at(first), at(first + 1), at(first + 2)}), 2);
  }
  // Must follow the label of row 21, whose closing blanks cover the place of the number.
  showTotalColumnWidth(context, program);
}

// Criteria are indexed by k itself, not k - 1. Unit numbers are turned from text to a number so
// that the mask sets them to the right: "7" is drawn as three blanks and a 7, covering all of an
// earlier "123".
void showCriterion(ProgramContext& context, const ListingProgram& program, int k) {
  const Text& value = program.criteria[static_cast<std::size_t>(k)];
  std::string shown = k <= criterion::lastUnit
                          ? formatMask(" ###", static_cast<Number>(textToNumber(value)))
                          : formatMask(" !", value);
  writeAt(context, criterionRow(k), valueColumn, shown, 2);
}

void showColumnFlag(ProgramContext& context, const ListingProgram& program, int k) {
  const FormField f = columnField(k);
  writeAt(context, f.row, f.column,
          formatMask(" !", program.selected[static_cast<std::size_t>(k)]), 2);
}

// The total is worked out afresh from the flags at each call, so a changed flag must be stored
// before this runs. A total equal to the limit still shows in pair 1.
void showTotalColumnWidth(ProgramContext& context, const ListingProgram& program) {
  int total = totalColumnWidth(program);
  writeAt(context, 21, 60, formatMask("####", total), total > columnWidthLimit(program) ? 5 : 1);
  // Sets pair 1 again so that the warning colour does not carry over into what is written next.
  setPair(context, 1);
}

}  // namespace qdn::listings
