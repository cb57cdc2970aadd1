// The record files but the invoices, each against its layout: the size a whole number of
// records, then every record that holds something (an empty cell, "XX" in its marker, holds
// nothing to read) for numeric fields that do not read as numbers and dates that are no dates.
// A customer's account record is read when the address record of the same number holds one.
#include <array>
#include <optional>
#include <vector>

#include "look/checks.hpp"
#include "look/record_scan.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"

namespace qdn::look {

namespace {

using A = CustomerAddressLayout;
using B = CustomerAccountLayout;
using M = MerchandiseLayout;

// Adds one rule for each field of a run, which counts from 1: run[1] to run[count]. The caller's
// count must not pass the run's end.
template <class Run>
void addRun(std::vector<FieldRule>& rules, const Run& run, int count, Value value) {
  for (int i = 1; i <= count; ++i) rules.push_back({run[i], value});
}

// Birthdays and the anniversary go by the monthDay rule, the dates of the other record files by
// date.
std::vector<FieldRule> addressRules() {
  std::vector<FieldRule> rules{{A::cityCode, Value::number}, {A::anniversaryDate, Value::monthDay}};
  addRun(rules, A::birthDate, 5, Value::monthDay);
  return rules;
}

std::vector<FieldRule> accountRules() {
  std::vector<FieldRule> rules;
  for (FieldSpec date : {B::firstVisitDate, B::lastVisitDate, B::joinDate, B::expiryDate})
    rules.push_back({date, Value::date});
  for (FieldSpec number :
       {B::lateInvoiceCount, B::lateInvoiceHours, B::lateFeesCharged, B::membershipFeesCharged,
        B::movieCredits, B::accountCharges, B::lateFeesDue, B::depositsOnFile})
    rules.push_back({number, Value::number});
  addRun(rules, B::movieRents, 3, Value::number);
  addRun(rules, B::playerRents, 3, Value::number);
  addRun(rules, B::dollarsSpent, 3, Value::number);
  return rules;
}

std::vector<FieldRule> merchandiseRules() {
  std::vector<FieldRule> rules{{M::lastReceiptDate, Value::date}, {M::lastSaleDate, Value::date}};
  for (FieldSpec number :
       {M::retailPrice, M::salePrice, M::minOnHand, M::maxOnHand, M::memberDiscount,
        M::reorderQuantity, M::deliveryDays, M::onOrder, M::backOrder})
    rules.push_back({number, Value::number});
  // The runs are taken by address, and all must have one type for the braced list to compile.
  for (const auto* run :
       {&M::levelCost, &M::levelQuantity, &M::unitsSold, &M::salesDollars, &M::costOfSales})
    addRun(rules, *run, 3, Value::number);
  return rules;
}

// Players and misc items share these field names, but a field's place can depend on the kind, so
// in(kind) settles it before it becomes a rule.
std::vector<FieldRule> unitRules(InventoryKind kind) {
  using F = InventoryFields;
  std::vector<FieldRule> rules{{F::purchaseDate.in(kind), Value::date},
                               {F::lastRentDate.in(kind), Value::date}};
  for (const UnitField& number :
       {F::purchasePrice, F::retailPrice, F::salePrice, F::lowerLimitPrice})
    rules.push_back({number.in(kind), Value::number});
  // Not each kind has this field, so that is asked before in(kind) is called.
  if (F::flatRentalPrice.isFieldOf(kind))
    rules.push_back({F::flatRentalPrice.in(kind), Value::number});
  for (int i = 1; i <= 3; ++i) {
    rules.push_back({F::timesRented[i].in(kind), Value::number});
    rules.push_back({F::dollarsGenerated[i].in(kind), Value::number});
  }
  return rules;
}

// What checkFile needs to know of one file: its name under the data directory, its record length,
// how an empty cell shows and which fields to test.
struct RecordFileRules {
  std::string name;
  int length;
  std::optional<FieldSpec> marker;  // "XX" there: an empty cell
  std::vector<FieldRule> rules;
};

bool isEmpty(const RecordFileRules& file, std::string_view bytes) {
  // Without a marker no record is empty by its own bytes; the customer accounts rely on skip
  // instead.
  if (!file.marker) return false;
  return bytes.substr(static_cast<std::size_t>(file.marker->offset), 2) == "XX";
}

// One file; the records it holds nothing in are noted in empties when asked, and skipped when
// skip marks them.
CheckLines checkFile(const Store& store, const RecordFileRules& file,
                     std::vector<bool>* empties = nullptr,
                     const std::vector<bool>* skip = nullptr) {
  std::string path = store.dataDirectory + file.name;
  RecordFileSize size = recordFileSize(path, file.length);
  // A missing file is a NOTE and ends the check early, with empties left untouched.
  if (!size.exists)
    return {{Mark::note, file.name, "", "missing: a program that opens it creates it empty"}};
  CheckLines lines;
  // A partial record is listed ahead of the field findings and does not stop the scan.
  if (auto partial = partialRecordLine(file.name, path, file.length, size))
    lines.push_back(*partial);
  FieldFindings findings;
  forEachRecord(path, file.length, [&](int record, std::string_view bytes) {
    auto index = static_cast<std::size_t>(record);
    // A record past the end of skip is checked: when the marks end at record 10, accounts 11 and
    // 12 are still read.
    bool empty =
        isEmpty(file, bytes) || (skip != nullptr && index < skip->size() && (*skip)[index]);
    if (empties != nullptr) {
      // Indexed by record number, so record 3 makes the vector 4 long, and entries not visited
      // stay false.
      if (empties->size() <= index) empties->resize(index + 1);
      (*empties)[index] = empty;
    }
    if (!empty) findings.check(record, bytes, file.rules);
  });
  CheckLines found = findings.lines(file.name, size.wholeRecords);
  lines.insert(lines.end(), found.begin(), found.end());
  return lines;
}

void append(CheckLines& lines, const CheckLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

CheckLines checkRecordFiles(const Store& store) {
  CheckLines lines;
  // Built once, since the loop hands the same rules to each store's files.
  const std::vector<FieldRule> address = addressRules(), account = accountRules();
  for (int s = firstStore; s <= lastStore; ++s) {
    std::string digit = std::to_string(s);
    // Declared inside the loop so each store starts with no marks; marks kept from another store
    // would skip the wrong accounts.
    std::vector<bool> removed;  // customer numbers whose address record holds none
    append(lines, checkFile(store, {"CUSTA-" + digit + ".FIL", A::length, A::cityCode, address},
                            &removed));
    // Has to follow the address file, whose check fills removed. If that file is missing, removed
    // stays empty and no account is skipped.
    append(lines, checkFile(store, {"CUSTB-" + digit + ".FIL", B::length, std::nullopt, account},
                            nullptr, &removed));
  }
  append(lines, checkFile(store, {"MERCH.FIL", M::length, M::unitOfMeasure, merchandiseRules()}));
  for (InventoryKind kind : {InventoryKind::players, InventoryKind::miscItems}) {
    // The two kinds keep their XX in different fields.
    const UnitField& marker = kind == InventoryKind::players ? InventoryFields::playerType
                                                             : InventoryFields::purchaseLocation;
    append(lines, checkFile(store, {kind == InventoryKind::players ? "PLAYERS.FIL" : "MISC.FIL",
                                    recordLength(kind), marker.in(kind), unitRules(kind)}));
  }
  append(lines, checkFile(store, {"MOVIES.FIL",
                                  MovieLayout::length,
                                  FieldSpec{"marker", 0, 0, 2},
                                  {{MovieLayout::titleRecordNumber, Value::number}}}));
  // No marker and no rules: only the file's presence and size are tested.
  append(lines, checkFile(store, {"TITLES.FIL", TitleLayout::length, std::nullopt, {}}));
  return lines;
}

}  // namespace qdn::look
