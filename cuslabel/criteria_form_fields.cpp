#include "cuslabel/criteria_form_fields.hpp"

#include <stdexcept>
#include <string>

#include "cuslabel/label_criteria.hpp"
#include "frame/field_types.hpp"

namespace qdn::cuslabel {

namespace {

namespace types = fieldTypes;

constexpr int lastFieldOfFirstPage = 29;
constexpr int firstFieldOfSecondPage = 29, lastFieldOfSecondPage = 59;
constexpr int valueColumn = 51;  // of the page 1 fields in a column of their own

// The windows of page 1 sit in pairs, before-date or start at column 42, after-date or end at 66.
constexpr int pairedColumn(int field) { return field % 2 == 0 ? 42 : 66; }
constexpr int pairedRow(int field) { return field / 2 + 7; }

constexpr CriteriaField windowField(int field, int type, int length) {
  return {field, pairedRow(field), pairedColumn(field), type, length, Bounds::none, Shown::date};
}

// The statistics bounds pair the other way: minimum (odd field) at 42, maximum at 66.
constexpr CriteriaField statisticsField(int field, int row, int type, int length, Shown shown) {
  return {field, row, field % 2 == 1 ? 42 : 66, type, length, Bounds::statistics, shown};
}

constexpr CriteriaField firstPageField(int field) {
  switch (field) {
    case 1:
      return {entry::sortOrder, 3, valueColumn, types::text, 1, Bounds::none, Shown::sortOrder};
    case 2: return {entry::store, 4, valueColumn, types::text, 1, Bounds::none, Shown::store};
    case 3:
    case 4:
      return {field, field + 2, valueColumn, types::integer, 4, Bounds::customerRange,
              Shown::customerNumber};
    case 22: return {entry::period, 18, 42, types::text, 1, Bounds::none, Shown::period};
    case 23:
    case 24: return statisticsField(field, 19, types::integer, 4, Shown::count);
    case 25:
    case 26: return statisticsField(field, 20, types::integer, 4, Shown::count);
    case 27:
    case 28: return statisticsField(field, 21, types::decimal, 7, Shown::dollars);
    case 29: return {entry::negativeBalance, 8, 76, types::yesNo, 1, Bounds::none, Shown::yesNo};
    default: break;
  }
  if (field >= 5 && field <= 9) return {field, field + 2, valueColumn, types::yesNo, 1};
  if (field >= 10 && field <= 17) return windowField(field, types::date, 10);
  return windowField(field, types::monthDay, 5);  // 18..21
}

// The flags of page 2 below the format: the print options, then the four columns of cities.
constexpr CriteriaField flagField(int field) {
  if (field <= entry::specialPrint) return {field, field - 24, 36, types::yesNo, 1};
  if (field <= 41) return {field, field - 21, 17, types::yesNo, 1};
  if (field <= 48) return {field, field - 28, 37, types::yesNo, 1};
  if (field <= 55) return {field, field - 35, 57, types::yesNo, 1};
  return {field, field - 42, 77, types::yesNo, 1};
}

constexpr CriteriaField secondPageField(int field) {
  if (field == entry::format)
    return {entry::format, 5, 36, types::integer, 1, Bounds::format, Shown::format};
  if (field == entry::addressCorrection)
    return {field, 6, 36, types::yesNo, 1, Bounds::none, Shown::addressCorrection};
  return flagField(field);
}

bool onPage(int page, int field) {
  if (page == firstPage) return field >= 1 && field <= lastFieldOfFirstPage;
  if (page == secondPage) return field >= firstFieldOfSecondPage && field <= lastFieldOfSecondPage;
  return false;
}

bool allStores(const LabelProgram& program) { return program.criteria[entry::store] == "A"; }

bool skipped(const LabelProgram& program, int page, int field) {
  if (page == firstPage)
    return (field == entry::firstCustomer || field == entry::lastCustomer) && allStores(program);
  return field == entry::addressCorrection && chosenFormat(program) != 5;
}

}  // namespace

CriteriaField criteriaField(int page, int field) {
  if (!onPage(page, field))
    throw std::out_of_range("no field " + std::to_string(field) + " on page " +
                            std::to_string(page));
  return page == firstPage ? firstPageField(field) : secondPageField(field);
}

int pageOfEntry(int entryNumber) {
  if (entryNumber == entry::negativeBalance || entryNumber < entry::format) return firstPage;
  return secondPage;
}

CriteriaField fieldOfEntry(int entryNumber) {
  if (entryNumber == entry::negativeBalance) return criteriaField(firstPage, lastFieldOfFirstPage);
  return criteriaField(pageOfEntry(entryNumber), entryNumber);
}

int firstFieldOf(int page) { return page == firstPage ? 1 : firstFieldOfSecondPage; }

int nextField(const LabelProgram& program, int page, int field) {
  int last = page == firstPage ? lastFieldOfFirstPage : lastFieldOfSecondPage;
  int next = field == last ? firstFieldOf(page) : field + 1;
  while (skipped(program, page, next)) ++next;
  return next;
}

int previousField(const LabelProgram& program, int page, int field) {
  int last = page == firstPage ? lastFieldOfFirstPage : lastFieldOfSecondPage;
  int previous = field == firstFieldOf(page) ? last : field - 1;
  while (skipped(program, page, previous)) --previous;
  return previous;
}

}  // namespace qdn::cuslabel
