/*
 * Lays out the two criteria pages as tables of fields and answers questions about them by entry
 * number. Each row comes from field(), which packs the Shown value into the field's kind, where
 * shownOf reads it back for the drawing and checking code. The tables are built at the first call
 * of pageFields and then shared by every caller, and the order of their rows is the order of the
 * cursor's walk.
 */
#include "cuslabel/criteria_form_fields.hpp"

#include <stdexcept>
#include <string>

#include "cuslabel/label_criteria.hpp"
#include "frame/field_types.hpp"

namespace qdn::cuslabel {

namespace {

namespace types = fieldTypes;

constexpr int valueColumn = 51;  // of the page 1 fields in a column of their own

FormField field(int entry, int row, int column, int type, int length, Shown shown,
                Number min = 0, Number max = 0) {
  FormField f = formField(entry, row, column, type, length, min, max);
  f.kind = static_cast<int>(shown);
  return f;
}

// The windows of page 1 sit in pairs, before-date or start at column 42, after-date or end at 66;
// the statistics bounds pair the other way: minimum (odd entry) at 42, maximum at 66.
int windowColumn(int entry) { return entry % 2 == 0 ? 42 : 66; }
int statisticsColumn(int entry) { return entry % 2 == 1 ? 42 : 66; }

std::vector<FormField> firstPageTable() {
  std::vector<FormField> fields = {
      field(entry::sortOrder, 3, valueColumn, types::text, 1, Shown::sortOrder),
      field(entry::store, 4, valueColumn, types::text, 1, Shown::store),
      field(entry::firstCustomer, 5, valueColumn, types::integer, 4, Shown::customerNumber),
      field(entry::lastCustomer, 6, valueColumn, types::integer, 4, Shown::customerNumber)};
  // Entries 5 to 9 go on rows 7 to 11.
  for (int k = 5; k <= 9; ++k)
    fields.push_back(field(k, k + 2, valueColumn, types::yesNo, 1, Shown::yesNo));
  // Integer division puts an even entry and the odd one after it on the same row: 10 and 11 give
  // 12, 16 and 17 give 15. The month-days below carry on with rows 16 and 17.
  for (int k = 10; k <= 17; ++k)
    fields.push_back(field(k, k / 2 + 7, windowColumn(k), types::date, 10, Shown::date));
  for (int k = 18; k <= 21; ++k)
    fields.push_back(field(k, k / 2 + 7, windowColumn(k), types::monthDay, 5, Shown::date));
  fields.push_back(field(entry::period, 18, 42, types::text, 1, Shown::period));
  // These pairs start with an odd entry, so k / 2 + 7 would split them: 23 gives 18 but 24 gives
  // 19.
  for (int k = 23; k <= 26; ++k)
    fields.push_back(
        field(k, k <= 24 ? 19 : 20, statisticsColumn(k), types::integer, 4, Shown::count, 0, 9999));
  for (int k = 27; k <= 28; ++k)
    fields.push_back(field(k, 21, statisticsColumn(k), types::decimal, 7, Shown::dollars, 0, 9999));
  // Pushed last, so the cursor reaches it at the end of the page although it sits up on row 8.
  fields.push_back(field(entry::negativeBalance, 8, 76, types::yesNo, 1, Shown::yesNo));
  return fields;
}

// The format and its correction line, the print options, then the four columns of cities.
std::vector<FormField> secondPageTable() {
  std::vector<FormField> fields = {
      field(entry::format, 5, 36, types::integer, 1, Shown::format, 1, formatCount),
      field(entry::addressCorrection, 6, 36, types::yesNo, 1, Shown::addressCorrection)};
  for (int k = entry::customerNumber; k <= entry::specialPrint; ++k)
    fields.push_back(field(k, k - 24, 36, types::yesNo, 1, Shown::yesNo));
  for (int k = entry::firstCity; k <= entry::lastCity; ++k) {
    int c = k - entry::firstCity;  // 0..24: seven to a column
    // City 8 has c = 7 and lands at row 14, column 37; the last, c = 24, at row 17, column 77.
    fields.push_back(field(k, 14 + c % 7, 17 + 20 * (c / 7), types::yesNo, 1, Shown::yesNo));
  }
  return fields;
}

bool allStores(const LabelProgram& program) { return program.criteria[entry::store] == "A"; }

}  // namespace

const std::vector<FormField>& pageFields(int page) {
  static const std::vector<FormField> first = firstPageTable();
  static const std::vector<FormField> second = secondPageTable();
  if (page == firstPage) return first;
  if (page == secondPage) return second;
  throw std::out_of_range("no page " + std::to_string(page));
}

// The negative balance entry must be tested by name, as its number lies above those of page 2. No
// range is checked here: 0 yields page 1 and 61 page 2, and fieldOfEntry then throws because no
// row matches.
int pageOfEntry(int entryNumber) {
  if (entryNumber == entry::negativeBalance || entryNumber < entry::format) return firstPage;
  return secondPage;
}

const FormField& fieldOfEntry(int entryNumber) {
  for (const FormField& f : pageFields(pageOfEntry(entryNumber)))
    if (f.entry == entryNumber) return f;
  throw std::out_of_range("no entry " + std::to_string(entryNumber));
}

bool passedOver(const LabelProgram& program, const FormField& field) {
  switch (shownOf(field)) {
    case Shown::customerNumber: return allStores(program);
    case Shown::addressCorrection: return chosenFormat(program) != 5;
    default: return false;
  }
}

}  // namespace qdn::cuslabel
