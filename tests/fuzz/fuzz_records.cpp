// Feeds any bytes to the record readers: as one record of every layout (cut or blank-padded to
// its length), calling every reading operation on it, and (for some inputs) as the whole of
// every record file and KEYS.FIL, read through the file classes record by record to past the
// end. Counts and record numbers taken from the bytes must stay within their bounds; a unit
// record of either kind also gives the listing's 25 column texts, each exactly its width.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "frame/dates.hpp"
#include "frame/numbers.hpp"
#include "listings/listing_columns.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"
#include "records/invoice_record.hpp"
#include "records/invoice_validity.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"

namespace {

using namespace qdn;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

template <class R>
void readEveryField(const R& record) {
  for (const FieldSpec& tableField : R::table) {
    typename R::Handle field(tableField.name, tableField.offset, tableField.width, tableField.index);
    require(record.view(field).size() == static_cast<std::size_t>(tableField.width));
    // The quick paths of the readers and of the writing give what the long ways give.
    double number = record.number(field);
    require(number == scanNumber(record.view(field)));
    require(numberText(toNumber(number)) == numberTextByDigits(toNumber(number)));
    (void)record.isBlank(field);
  }
}

void readInventory(const HandOverState& state, double today, const InventoryRecord& unit,
                   std::size_t length) {
  require(unit.bytes().size() == length);
  (void)isEmptyCell(unit);
  for (const UnitField& date : {unit.purchaseDate, unit.lastRentDate})
    require(std::isfinite(unitDays(state, today, unit.view(date))));
  for (int p = 1; p <= 3; ++p) (void)unit.number(unit.dollarsGenerated[p]);
  (void)unit.view(unit.repair[3].part3);
  // The listing's 25 columns of the unit: each its width whatever the bytes, or longer only for
  // a number too wide for its mask, written in full after "%"; the same through the reused masks
  // of a printed line as on their own.
  const listings::ListingKind& kind =
      unit.kind() == InventoryKind::players ? listings::plyrlistKind : listings::misclistKind;
  std::string line;
  std::size_t widths = 0;
  for (const listings::ListingColumn& column : listings::listingColumns(kind)) {
    std::string text = listings::columnText(column, unit, state, today);
    const auto width = static_cast<std::size_t>(column.width);
    require(text.size() == width || (text.size() > width && text.find('%') != std::string::npos));
    listings::appendColumnText(line, column, listings::columnMask(column), unit, state, today);
    widths += text.size();
    require(line.size() == widths && line.ends_with(text));
  }
  (void)listings::statusCriterion(unit.view(unit.status)[0]);
}

struct Fixture {
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qdn-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    directory = pattern + "/";
    initHandOverState(state);
    state.dataDirectory = directory;
    for (int i = 0; i <= 25; ++i) state.optionText[6][i] = "CITY";
    today = dayNumberOf(state, "06-15-1995");
  }
  ~Fixture() { std::filesystem::remove_all(directory); }

  std::string directory;
  HandOverState state;
  double today = 0;
};

// A date text's day number, by its quick path for plain digits and by splitting it.
void compareDateReaders(const HandOverState& state, std::string_view text) {
  DateWork date;
  splitDateText(date, text);
  dayNumber(state, date);
  require(dayNumberOf(state, text) == date.dateNumber);
}

void readAsRecords(const Fixture& fixture, const std::string& bytes) {
  const HandOverState& state = fixture.state;
  for (std::size_t first = 0; first < std::min<std::size_t>(bytes.size(), 16); ++first)
    compareDateReaders(state, std::string_view(bytes).substr(first, 10));
  CustomerAddressRecord address(bytes);
  CustomerAccountRecord account(bytes);
  readEveryField(address);
  readEveryField(account);
  std::string city = cityName(state, address);
  require(city.empty() || city == "CITY");
  (void)isEmptyCell(address);
  (void)labelMembershipState(state, account, fixture.today);
  (void)statisticsMembershipState(state, account, fixture.today);

  InvoiceRecord invoice(bytes);
  InvoiceFileHeader header(bytes);
  readEveryField(invoice);
  readEveryField(header);
  (void)hasValidSignature(header);
  require(invoiceCountOf(header) >= 0);
  int used = usedItemCount(invoice);
  require(used >= 0 && used <= invoiceSlots);
  for (int k = 1; k <= invoiceSlots; ++k) {
    InvoiceItem item = invoice.item(k);
    readEveryField(item);
    readEveryField(invoice.itemReturn(k));
    require(catalogEntryOf(item.number(item.itemNumber)).record >= 0);
    (void)isStillOut(invoice.itemReturn(k));
  }
  (void)invoiceTotal(invoice);
  (void)paymentMethodOf(invoice);
  for (int c = 2; c <= 5; ++c) (void)chargeIsTaxable(invoice, c);
  for (int k = 1; k <= 2; ++k) (void)extraChargeIsTaxable(invoice, k);

  MerchandiseRecord item(bytes);
  readEveryField(item);
  (void)isEmptyCell(item);
  MovieRecord movie(bytes);
  readEveryField(movie);
  require(titleRecordOf(movie) >= 0);
  readEveryField(TitleRecord(bytes));
  readInventory(state, fixture.today, InventoryRecord(InventoryKind::players, bytes), 312);
  readInventory(state, fixture.today, InventoryRecord(InventoryKind::miscItems, bytes), 316);
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The validity test with its repair, on whatever the day's file holds: it changes nothing but
// the status of the invoices it marks and the header's count of them, and never grows the file.
void validateInvoices(const Fixture& fixture, InvoiceFile& invoices, int past) {
  const std::string path = fixture.directory + "01-05-89.INV";
  const std::string before = contentsOf(path);
  int count = std::min(invoiceCountOf(invoices.readInvoiceHeader()), past);
  for (int k = 1; k <= count; ++k) {
    InvoiceRecord invoice = invoices.readInvoice(k);
    (void)validateInvoice(invoices, k, invoice);
  }
  const std::string after = contentsOf(path);
  require(after.size() == before.size());
  constexpr auto length = static_cast<std::size_t>(InvoiceRecord::length);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    bool countField = i >= 3 && i < 6;
    bool statusField = i >= length && (i % length == 30 || i % length == 31);
    require(countField || statusField);
  }
}

void readAsFiles(Fixture& fixture, const std::string& bytes) {
  HandOverState& state = fixture.state;
  for (const char* name : {"KEYS.FIL", "CUSTA-1.FIL", "CUSTB-1.FIL", "01-05-89.INV", "MERCH.FIL",
                           "MOVIES.FIL", "TITLES.FIL", "PLAYERS.FIL", "MISC.FIL"})
    writeFile(fixture.directory + name, bytes);
  KeysFile keys;
  keys.open(state);
  for (int store = 0; store <= 5; ++store) {
    int highest = highestCustomerNumber(keys, store);
    require(highest >= 0 && highest <= maxCustomerNumber);
  }
  (void)readMerchandiseCounters(keys);
  require(highestUnitNumber(keys, InventoryKind::miscItems) >= 500);

  CustomerFiles customers;
  customers.openCustomerFiles(state, 1);
  InvoiceFile invoices;
  invoices.openInvoiceFile(state, "01-05-1989");
  MerchandiseFile merchandise;
  merchandise.openMerchandiseFile(state);
  MovieFiles movies;
  movies.open(state);
  InventoryFile players;
  players.openInventoryFile(state, InventoryKind::players);
  (void)invoiceCountOf(invoices.readInvoiceHeader());
  int past = static_cast<int>(bytes.size() / 158) + 2;
  for (int n = 0; n <= past; ++n) {
    readEveryField(customers.readCustomer(n).account);
    readEveryField(invoices.readInvoice(n));
    (void)isEmptyCell(merchandise.readMerchandise(n));
    readEveryField(movies.readMovieTitle(n));
    (void)isEmptyCell(players.readInventoryRecord(n));
  }
  validateInvoices(fixture, invoices, past);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  readAsRecords(fixture, bytes);
  // Files cost system calls; one input in eight goes through them.
  if (size > 0 && size <= 4 * 1112 && data[0] % 8 == 0) readAsFiles(fixture, bytes);
  return 0;
}
