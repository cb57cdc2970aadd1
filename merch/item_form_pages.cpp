// The field tables of both pages and what they draw. Text fields show as stored; numbers show
// through their mask after the text-to-number rule, so a blank or garbled field shows (and
// counts in the totals) as the number its text begins with.
#include "merch/item_form_pages.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "frame/edit_mask.hpp"
#include "frame/field_types.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"

namespace qdn::merch {

namespace {

using namespace fieldTypes;

// From the first backslash to the last a text mask spans the length of the fields that use it: 20
// places here, 30 in longText and 10 in dateMask. A field made longer in the tables below needs a
// wider mask as well, or its value is entered at one width and shown at another.
constexpr std::string_view shortText = " \\                  \\ ";
constexpr std::string_view longText = " \\                            \\ ";
constexpr std::string_view dateMask = " \\        \\ ";
// The next three masks are printed end to end as one stock row, so their widths set its columns.
// From column 10 the cost takes 12 places (10 to 21), the quantity 10 (22 to 31) and the level
// total 12 (32 to 43). Widening one moves whatever stands to its right.
constexpr std::string_view costMask = " ####.####  ";
constexpr std::string_view quantityMask = "  ########";
constexpr std::string_view levelTotalMask = "########,.##";
// Both period masks are 13 wide, the distance between the period columns 29, 42 and 55, and both
// put their last digit in the tenth place. Units and dollars of the first period therefore end
// together in column 38, where the date above them ends too.
constexpr std::string_view soldMask = "   #######   ";
constexpr std::string_view dollarsMask = "######,.##   ";

// Entry k stands in row k + 4, and drawPageTexts puts label k in the same row by the same sum. A
// row changed here alone parts the value from its label. The entries must stay in rising order
// without gaps, because itemField finds them by position.
constexpr ItemField firstPage[] = {
    {.form = {.entry = 1, .row = 5, .column = 37, .type = text, .length = 20},
     .shownAt = 37,
     .mask = shortText},
    {.form = {.entry = 2, .row = 6, .column = 37, .type = text, .length = 30},
     .shownAt = 37,
     .mask = longText},
    {.form = {.entry = 3, .row = 7, .column = 37, .type = text, .length = 2},
     .shownAt = 37,
     .mask = " \\\\ "},
    {.form = {.entry = 4, .row = 8, .column = 37, .type = yesNo, .length = 1},
     .shownAt = 37,
     .mask = " ! "},
    {.form = {.entry = 5, .row = 9, .column = 37, .type = text, .length = 1},
     .shownAt = 37,
     .mask = " ! "},
    {.form = {.entry = 6, .row = 10, .column = 37, .type = text, .length = 20},
     .shownAt = 37,
     .mask = shortText},
    {.form = {.entry = 7, .row = 11, .column = 37, .type = text, .length = 20},
     .shownAt = 37,
     .mask = shortText},
    {.form = {.entry = 8, .row = 12, .column = 37, .type = decimal, .length = 7, .max = 9999.99f},
     .shownAt = 37,
     .mask = " ####.## "},
    {.form = {.entry = 9, .row = 13, .column = 37, .type = decimal, .length = 7, .max = 9999.99f},
     .shownAt = 37,
     .mask = " ####.## "},
    {.form = {.entry = 10, .row = 14, .column = 37, .type = integer, .length = 4, .max = 9999},
     .shownAt = 37,
     .mask = " #### "},
    {.form = {.entry = 11, .row = 15, .column = 37, .type = integer, .length = 4, .max = 9999},
     .shownAt = 37,
     .mask = " #### "},
    {.form = {.entry = 12, .row = 16, .column = 37, .type = integer, .length = 3, .max = 100},
     .shownAt = 37,
     .mask = " ###"},
    {.form = {.entry = 13, .row = 17, .column = 37, .type = integer, .length = 4, .max = 9999},
     .shownAt = 37,
     .mask = " #### "},
    {.form = {.entry = 14, .row = 18, .column = 37, .type = integer, .length = 2, .max = 99},
     .shownAt = 37,
     .mask = " ## "},
    {.form = {.entry = 15, .row = 19, .column = 37, .type = text, .length = 30},
     .shownAt = 37,
     .mask = longText},
};

// Entries 20 to 25 run cost, quantity, cost, quantity through the three levels, in rows 11 to 13.
// The level arithmetic in handleOf, drawStockRow and drawTotalsRow depends on that alternation, so
// these six cannot be reordered or renumbered in the table alone.
constexpr ItemField secondPage[] = {
    {.form = {.entry = 16, .row = 3, .column = 34, .type = date, .length = 10},
     .shownAt = 34,
     .mask = dateMask},
    {.form = {.entry = 17, .row = 4, .column = 34, .type = date, .length = 10},
     .shownAt = 34,
     .mask = dateMask},
    {.form = {.entry = 18, .row = 5, .column = 34, .type = integer, .length = 4, .max = 9999},
     .shownAt = 34,
     .mask = " #### "},
    {.form = {.entry = 19, .row = 6, .column = 34, .type = integer, .length = 4, .max = 9999},
     .shownAt = 34,
     .mask = " #### "},
    {.form = {.entry = 20,
              .row = 11,
              .column = 11,
              .type = decimal,
              .length = 7,
              .max = 9999.99f,
              .trailClear = 4},
     .shownAt = 10,
     .mask = costMask},
    {.form = {.entry = 21,
              .row = 11,
              .column = 23,
              .type = integer,
              .length = 3,
              .max = 999,
              .trailClear = 5},
     .shownAt = 22,
     .mask = quantityMask},
    {.form = {.entry = 22,
              .row = 12,
              .column = 11,
              .type = decimal,
              .length = 7,
              .max = 9999.99f,
              .trailClear = 4},
     .shownAt = 10,
     .mask = costMask},
    {.form = {.entry = 23,
              .row = 12,
              .column = 23,
              .type = integer,
              .length = 3,
              .max = 999,
              .trailClear = 5},
     .shownAt = 22,
     .mask = quantityMask},
    {.form = {.entry = 24,
              .row = 13,
              .column = 11,
              .type = decimal,
              .length = 7,
              .max = 9999.99f,
              .trailClear = 4},
     .shownAt = 10,
     .mask = costMask},
    {.form = {.entry = 25,
              .row = 13,
              .column = 23,
              .type = integer,
              .length = 3,
              .max = 999,
              .trailClear = 5},
     .shownAt = 22,
     .mask = quantityMask},
    {.form = {.entry = 26,
              .row = 19,
              .column = 30,
              .type = integer,
              .length = 4,
              .max = 9999,
              .trailClear = 5},
     .shownAt = 29,
     .mask = soldMask},
    {.form = {.entry = 27,
              .row = 19,
              .column = 43,
              .type = integer,
              .length = 4,
              .max = 9999,
              .trailClear = 5},
     .shownAt = 42,
     .mask = soldMask},
    {.form = {.entry = 28,
              .row = 19,
              .column = 56,
              .type = integer,
              .length = 4,
              .max = 9999,
              .trailClear = 5},
     .shownAt = 55,
     .mask = soldMask},
    {.form = {.entry = 29,
              .row = 20,
              .column = 30,
              .type = decimal,
              .length = 8,
              .max = 99999.99f,
              .trailClear = 1},
     .shownAt = 29,
     .mask = dollarsMask},
    {.form = {.entry = 30,
              .row = 20,
              .column = 43,
              .type = decimal,
              .length = 8,
              .max = 99999.99f,
              .trailClear = 1},
     .shownAt = 42,
     .mask = dollarsMask},
    {.form = {.entry = 31,
              .row = 20,
              .column = 56,
              .type = decimal,
              .length = 8,
              .max = 99999.99f,
              .trailClear = 1},
     .shownAt = 55,
     .mask = dollarsMask},
    {.form = {.entry = 32,
              .row = 21,
              .column = 30,
              .type = decimal,
              .length = 8,
              .max = 99999.99f,
              .trailClear = 1},
     .shownAt = 29,
     .mask = dollarsMask},
    {.form = {.entry = 33,
              .row = 21,
              .column = 43,
              .type = decimal,
              .length = 8,
              .max = 99999.99f,
              .trailClear = 1},
     .shownAt = 42,
     .mask = dollarsMask},
    {.form = {.entry = 34,
              .row = 21,
              .column = 56,
              .type = decimal,
              .length = 8,
              .max = 99999.99f,
              .trailClear = 1},
     .shownAt = 55,
     .mask = dollarsMask},
};

// These two checks cover the counts only: 15 fields on the first page and 34 on both. Two entries
// swapped within a table still compile, yet itemField would then return the wrong one.
static_assert(std::size(firstPage) == firstPageFields);
static_assert(std::size(firstPage) + std::size(secondPage) == lastField);

// Each label starts in column 1 and its text ends by column 36, so the value printed from column
// 37 covers only blanks. The discount label goes on to a percent sign in column 41. That is why
// the mask of entry 12 has no trailing blank: its four places end in column 40 and leave the sign
// standing.
constexpr std::string_view firstPageLabels[] = {
    "                        DESCRIPTION: ", "          ITEM STOCKING INFORMATION: ",
    " UNIT OF MEASURE (EA, LB, BX, ETC.): ", "        APPLY STATE SALES TAX (Y/N): ",
    "    COSTING METHOD (L-LIFO, F-FIFO): ", "                   NAME OF VENDOR 1: ",
    "                   NAME OF VENDOR 2: ", "                  UNIT RETAIL PRICE: ",
    "            CURRENT UNIT SALE PRICE: ", "   MINIMUM QUANTITY ON HAND (UNITS): ",
    "   MAXIMUM QUANTITY ON HAND (UNITS): ", "          MEMBER DISCOUNT (PERCENT):    %",
    "          RE-ORDER QUANTITY (UNITS): ", "       AVERAGE DELIVERY TIME (DAYS): ",
    "                           COMMENTS: ",
};

struct FixedText {
  int row, column, pair;
  std::string_view text;
};

// The first text starts in column 15 because the form writes its page caption into columns 1 to 13
// of the same row. Several labels end in a blank at the column where the value's mask begins, so
// the values have to be drawn after these texts.
constexpr FixedText secondPageTexts[] = {
    {3, 15, 1, " LAST RECEIPT DATE: "},
    {4, 1, 1, "                  LAST SALE DATE: "},
    {5, 1, 1, "       QUANTITY ON ORDER (UNITS): "},
    {6, 1, 1, "  QUANTITY ON BACK ORDER (UNITS): "},
    {8, 1, 9, " STOCK         COST    QUANTITY       TOTAL"},
    {9, 1, 9, " LEVEL     PER UNIT     ON HAND        COST"},
    {11, 1, 1, "   A:"},
    {12, 1, 1, "   B:"},
    {13, 1, 1, "   C:"},
    {15, 1, 1, "TOTALS:"},
    {16, 1, 9, "                              PERIOD A     PERIOD B     PERIOD C"},
    {19, 1, 1, "           TOTAL UNITS SOLD: "},
    {20, 1, 1, "        TOTAL SALES DOLLARS: "},
    {21, 1, 1, "        TOTAL COST OF SALES: "},
};

// Field k of the record. The layout's table lists the three level costs before the three
// quantities, while the fields alternate cost and quantity level by level.
MerchandiseRecord::Handle handleOf(int entry) {
  // Integer division gives both fields of a level the same number: 20 and 21 give 1, 24 and 25
  // give 3. The level arrays are indexed with that 1 to 3 directly. Without this branch entry 21
  // would reach the cost of level 2, which follows the cost of level 1 in the layout's table.
  if (entry >= 20 && entry <= 25) {
    const int level = (entry - 18) / 2;
    return entry % 2 == 0 ? MerchandiseLayout::levelCost[level]
                          : MerchandiseLayout::levelQuantity[level];
  }
  // For the other fields the order of the record's table is the numbering of the form: entry 1 is
  // table element 0. A field inserted into the record layout would shift the entries after it.
  const FieldSpec& field = MerchandiseRecord::table.at(static_cast<std::size_t>(entry - 1));
  return MerchandiseRecord::Handle(field.name, field.offset, field.width, field.index);
}

// Yes/no, date and text fields count as not numeric, so drawFieldValue hands their stored text to
// the mask instead of a converted number.
bool isNumeric(const FormField& field) { return field.type == integer || field.type == decimal; }

// The single conversion behind shown numbers, row products and totals, so a garbled quantity
// enters the totals with the same value that its own column shows.
Number numberOf(const MerchandiseRecord& item, int entry) {
  return static_cast<Number>(textToNumber(fieldText(item, entry)));
}

// Joins runs of the code page 437 horizontal line with the given gap. Runs of 7, 10, 10 and 10
// with two blanks between fill columns 1 to 7, 10 to 19, 22 to 31 and 34 to 43, which ends the
// line where the level total ends.
std::string rule(std::initializer_list<int> runs, std::string_view between) {
  std::string text;
  for (int run : runs) {
    if (!text.empty()) text += between;
    text += std::string(static_cast<std::size_t>(run), '\xC4');
  }
  return text;
}

// First six and last two characters of a period date, as far as the text has them, in eight
// places so the next date keeps its column.
std::string shortDate(const Text& date) {
  // A date "01/15/1999" gives "01/15/" and then "99". The lower bound of 6 on the second start
  // matters for a text of seven characters: counting two back from its end would begin at position
  // 5 and repeat a character already taken. An empty date becomes eight blanks.
  std::string shown = date.substr(0, std::min<std::size_t>(6, date.size()));
  if (date.size() > 6) shown += date.substr(std::max<std::size_t>(6, date.size() - 2));
  shown.resize(8, ' ');
  return shown;
}

// The range must stay the same as the one in handleOf: both single out the fields whose number
// stands for a level and a kind.
bool isStockLevelField(int entry) { return entry >= 20 && entry <= 25; }

// Level 1 reads fields 20 and 21 and goes to row 11; level 3 reads 24 and 25 and goes to row 13.
// The row is written whole, since a new cost or quantity changes the product as well.
void drawStockRow(ProgramContext& context, const MerchandiseRecord& item, int level) {
  const Number cost = numberOf(item, 18 + 2 * level);
  const Number quantity = numberOf(item, 19 + 2 * level);
  writeAt(context, 10 + level, 10,
          formatMask(costMask, cost) + formatMask(quantityMask, quantity) +
              formatMask(levelTotalMask, cost * quantity),
          2);
}

// The twelve leading blanks stand in for the cost mask, which has no total, and keep the summed
// quantity under the quantities of the levels. A change to the width of costMask has to be
// repeated here.
void drawTotalsRow(ProgramContext& context, const MerchandiseRecord& item) {
  Number quantity = 0;
  for (int level = 1; level <= 3; ++level) quantity += numberOf(item, 19 + 2 * level);
  writeAt(context, 15, 10,
          std::string(12, ' ') + formatMask(quantityMask, quantity) +
              formatMask(levelTotalMask, totalStockCost(item)),
          2);
}

}  // namespace

// Any page number other than 1 yields the second page. The spans point at tables with static
// lifetime, so callers may keep them.
std::span<const ItemField> itemFieldsOf(int page) {
  if (page == 1) return firstPage;
  return secondPage;
}

// Entry 15 is the last element of the first table and entry 16 element 0 of the second. The index
// is not checked: the caller must pass 1 to 34.
const ItemField& itemField(int entry) {
  return entry <= firstPageFields ? firstPage[entry - 1] : secondPage[entry - firstPageFields - 1];
}

Text fieldText(const MerchandiseRecord& item, int entry) { return item.text(handleOf(entry)); }

// Changes the record in memory and nothing else. The form's store hook sets itemChanged beside
// this call; a caller that leaves that out gets no write from saveItem.
void setFieldText(MerchandiseRecord& item, int entry, std::string_view text) {
  item.setText(handleOf(entry), text);
}

// Rounding before adding keeps the total equal to the sum of the cent amounts. Three levels of 10
// units at 0.3333 come to 3.333 each, rounded to 3.33, and give 9.99, where rounding only the sum
// would give 10.00.
Number totalStockCost(const MerchandiseRecord& item) {
  Number total = 0;
  for (int level = 1; level <= 3; ++level)
    total += roundCents(numberOf(item, 18 + 2 * level) * numberOf(item, 19 + 2 * level));
  return total;
}

void drawPageTexts(ProgramContext& context, int page) {
  if (page == 1) {
    for (int k = 1; k <= firstPageFields; ++k)
      writeAt(context, k + 4, 1, firstPageLabels[k - 1], 1);
    return;
  }
  for (const FixedText& fixed : secondPageTexts)
    writeAt(context, fixed.row, fixed.column, fixed.text, fixed.pair);
  const std::string levels = rule({7, 10, 10, 10}, "  ");
  writeAt(context, 10, 1, levels, 1);
  writeAt(context, 14, 1, levels, 9);
  // Elements 67, 68 and 69 supply the dates under PERIOD A, B and C. After 30 blanks, eight places
  // each with five between put them in columns 31, 44 and 57, the same columns as the line drawn
  // below them. This holds only because shortDate returns exactly eight characters.
  const auto& company = context.state.companyText;
  writeScreenText(context, 0,
                  std::string(30, ' ') + shortDate(company[67]) + std::string(5, ' ') +
                      shortDate(company[68]) + std::string(5, ' ') + shortDate(company[69]),
                  17, 1, pairAttribute(context, 9));
  writeAt(context, 18, 1, std::string(30, ' ') + rule({8, 8, 8}, "     "), 9);
}

// An edited stock field cannot be redrawn alone, because the level total beside it and the totals
// row depend on it. The other fields are printed from shownAt, which on the second page can differ
// from the column of the entry box.
void drawFieldValue(ProgramContext& context, const MerchandiseRecord& item, int entry) {
  if (isStockLevelField(entry)) {
    drawStockRow(context, item, (entry - 18) / 2);
    drawTotalsRow(context, item);
    return;
  }
  const ItemField& field = itemField(entry);
  const std::string shown = isNumeric(field.form) ? formatMask(field.mask, numberOf(item, entry))
                                                  : formatMask(field.mask, fieldText(item, entry));
  writeAt(context, field.form.row, field.shownAt, shown, 2);
}

// Goes through the page in table order. On the second page the two fields of a level each redraw
// the row and the totals, which repeats the same output.
void drawPageValues(ProgramContext& context, const MerchandiseRecord& item, int page) {
  for (const ItemField& field : itemFieldsOf(page)) drawFieldValue(context, item, field.form.entry);
}

}  // namespace qdn::merch
