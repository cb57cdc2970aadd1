// The item files: merchandise, players, misc. rental items and titles, a row per record that
// holds an item (empty cells, marked "XX", and records of blanks left out), its item number
// first: merchandise from 18001, players from 1, misc. items from 501; a title by its record.
#include "records/inventory_records.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"
#include "tools/export/export_tables_internal.hpp"

namespace qdn::exporting {

namespace {

constexpr int recordsAtATime = 128;

bool isBlankRecord(const std::string& bytes) {
  return bytes.find_first_not_of(' ') == std::string::npos;
}

struct ItemSheet {
  const HandOverState& state;
  SheetWriter& sheet;
  ExportTally& tally;
  std::vector<FieldSpec> fields;
  Row row;

  void header(const char* numberName) {
    std::vector<Column> columns;
    addColumn(columns, numberName, FieldKind::count, 8);
    addColumns(columns, fields);
    sheet.header(columns);
  }
  void add(int number, const std::string& bytes) {
    row.clear();
    row.push_back(numberCell(number));
    const RecordPart parts[] = {{fields, bytes}};
    sheet.recordRow(row, parts, state, tally.damage);
    ++tally.rows;
  }
};

// Every record of the file in the data directory, in record order; none when it is missing.
template <class R, class Visit>
void eachRecord(const HandOverState& state, const char* name, const Visit& visit) {
  LayoutFile<R> file;
  if (!openIfPresent(file, state, state.dataDirectory + name)) return;
  file.file().setReadAhead(recordsAtATime);
  int count = file.file().recordCount();
  for (int r = 1; r <= count; ++r) visit(r, file.read(r));
}

void writeMerchandise(ItemSheet& items) {
  items.header("itemNumber");
  eachRecord<MerchandiseRecord>(items.state, "MERCH.FIL",
                                [&](int r, const MerchandiseRecord& item) {
                                  if (!isEmptyCell(item) && !isBlankRecord(item.bytes()))
                                    items.add(recordToItemNumber(r), item.bytes());
                                });
}

void writeUnits(ItemSheet& items, InventoryKind kind) {
  items.header("itemNumber");
  const char* name = kind == InventoryKind::players ? "PLAYERS.FIL" : "MISC.FIL";
  if (!isPresent(items.state.dataDirectory + name)) return;
  InventoryFile file;
  file.openInventoryFile(items.state, kind);
  file.readInOrder();
  int count = file.recordCount();
  for (int r = 1; r <= count; ++r) {
    InventoryRecord unit = file.readInventoryRecord(r);
    if (!isEmptyCell(unit) && !isBlankRecord(unit.bytes()))
      items.add(recordToItemNumber(kind, r), unit.bytes());
  }
}

void writeTitles(ItemSheet& items) {
  items.header("titleRecord");
  eachRecord<TitleRecord>(items.state, "TITLES.FIL", [&](int r, const TitleRecord& title) {
    if (!title.isBlank(title.titleText)) items.add(r, title.bytes());
  });
}

}  // namespace

void writeItems(const HandOverState& state, ExportKind kind, SheetWriter& sheet,
                ExportTally& tally) {
  ItemSheet items{state, sheet, tally, {}, {}};
  switch (kind) {
    case ExportKind::merchandise:
      items.fields = shownFields(MerchandiseLayout::table);
      return writeMerchandise(items);
    case ExportKind::players:
      items.fields = shownFields(PlayerRecord::table);
      return writeUnits(items, InventoryKind::players);
    case ExportKind::misc:
      items.fields = shownFields(MiscItemRecord::table);
      return writeUnits(items, InventoryKind::miscItems);
    default: items.fields = shownFields(TitleLayout::table); return writeTitles(items);
  }
}

}  // namespace qdn::exporting
