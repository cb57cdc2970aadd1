// Customers: numbers 1 to each store's highest number in KEYS.FIL, as the programs read them;
// empty cells ("XX" city code) and records of blanks are no customers. A row is the store, the
// number and every field of both records.
#include <array>

#include "frame/keys_file.hpp"
#include "records/customer_records.hpp"
#include "tools/export/export_tables_internal.hpp"

namespace qdn::exporting {

namespace {

// Writes the customer sheet: the header first, then one pass per wanted store over its customer
// numbers, joining the address and account records that share a number. The header and the rows
// both walk addressFields and accountFields, so a value lands under its own column only while the
// two keep the same order. The sheet and the tally come from the caller and are shared by all
// stores of the run.
constexpr int recordsAtATime = 128;

bool holdsCustomer(const CustomerAddressView& address) {
  return !isEmptyCell(address) && address.bytes().find_first_not_of(' ') != std::string::npos;
}

// Indexed by the store number itself, hence the size lastStore + 1. Without KEYS.FIL every entry
// stays 0, so the loop in store() makes no pass and the sheet holds just its header.
std::array<int, lastStore + 1> highestNumbers(const HandOverState& state) {
  std::array<int, lastStore + 1> highest{};
  if (!isPresent(state.dataDirectory + "KEYS.FIL")) return highest;
  KeysFile keys;
  keys.open(state);
  for (int store = firstStore; store <= lastStore; ++store)
    highest[static_cast<std::size_t>(store)] = highestCustomerNumber(keys, store);
  return highest;
}

struct CustomerSheet : TableRun {
  explicit CustomerSheet(const TableRun& run) : TableRun(run) {}

  std::vector<FieldSpec> addressFields = shownFields(CustomerAddressLayout::table);
  std::vector<FieldSpec> accountFields = shownFields(CustomerAccountLayout::table);

  void header() {
    std::vector<Column> columns;
    addColumn(columns, "store", FieldKind::count, 6);
    addColumn(columns, "number", FieldKind::count, 7);
    addColumns(columns, addressFields);
    addColumns(columns, accountFields);
    sheet.header(columns);
  }

  void store(int number, int highest) {
    LayoutFile<CustomerAddressRecord> addresses;
    LayoutFile<CustomerAccountRecord> accounts;
    // The address file decides whether a store has rows at all; a missing account file does not
    // stop them.
    if (!openIfPresent(addresses, state,
                       customerFileName(state, CustomerFileKind::address, number)))
      return;
    openIfPresent(accounts, state, customerFileName(state, CustomerFileKind::account, number));
    addresses.file().setReadAhead(recordsAtATime);
    if (accounts.isOpen()) accounts.file().setReadAhead(recordsAtATime);
    // The records where they lie in the files' windows: nothing copied but into the sheet.
    Row row;
    // Takes the place of every account when the store has no account file, so that a row still
    // fills the account columns. It lives outside the loop because the views point into it.
    CustomerAccountRecord noAccount;
    for (int customer = 1; customer <= highest; ++customer) {
      CustomerAddressView address = addresses.view(customer);
      if (!holdsCustomer(address)) continue;
      CustomerAccountView account =
          accounts.isOpen() ? accounts.view(customer) : noAccount.asView();
      // Tested before the row is begun, so a skipped customer reaches neither the sheet nor the
      // row count.
      if (request.membersOnly &&
          labelMembershipState(state, account, 0) == MembershipState::nonMember)
        continue;
      row.clear();
      row.push_back(numberCell(number));
      row.push_back(numberCell(customer));
      // Same order as in header(): store, number, address fields, account fields.
      const RecordPart parts[] = {{addressFields, address.bytes()},
                                  {accountFields, account.bytes()}};
      sheet.recordRow(row, parts, state, tally.damage);
      ++tally.rows;
    }
  }
};

}  // namespace

void writeCustomers(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
                    ExportTally& tally) {
  CustomerSheet customers({state, request, sheet, tally});
  customers.header();
  std::array<int, lastStore + 1> highest = highestNumbers(state);
  // A request for store 3 makes one call, with highest[3]; 0 lets each store through.
  for (int store = firstStore; store <= lastStore; ++store)
    if (request.store == 0 || request.store == store)
      customers.store(store, highest[static_cast<std::size_t>(store)]);
}

}  // namespace qdn::exporting
