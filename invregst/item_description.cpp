// Movies go through their movie record to the title record it names.
#include "invregst/item_description.hpp"

namespace qdn::invregst {

namespace {

// A catalog that matches no case gives an empty description, so the item still gets its line.
std::string descriptionOf(const ItemFiles& files, const CatalogEntry& entry) {
  switch (entry.catalog) {
    case ItemCatalog::players:
    case ItemCatalog::miscItems: {
      const InventoryFile& file =
          entry.catalog == ItemCatalog::players ? files.players : files.miscItems;
      InventoryRecord record = file.readInventoryRecord(entry.record);
      return record.text(InventoryRecord::description);
    }
    case ItemCatalog::movies: {
      int title = titleRecordOf(files.movies.readMovie(entry.record));
      // Titles are remembered by title record, so two movie records naming the same title share
      // one reading of it.
      return files.titles.find(title, [&] {
        TitleRecord record = files.movies.readTitle(title);
        return record.text(record.titleText);
      });
    }
    case ItemCatalog::merchandise: {
      MerchandiseRecord record = files.merchandise.readMerchandise(entry.record);
      return record.text(record.description);
    }
  }
  return {};
}

}  // namespace

ItemDescription describeItem(const ItemFiles& files, const InvoiceItem& item) {
  CatalogEntry entry = catalogEntryOf(item.number(item.itemNumber));
  // The catalog fills the upper 32 bits and the record the lower: catalog value 2 with record 5
  // gives 0x200000005. The mask keeps the sign bits of a negative record out of the catalog's
  // half.
  std::int64_t key = static_cast<std::int64_t>(entry.catalog) << 32 | (entry.record & 0xffffffffLL);
  return {std::string(catalogShortName(entry.catalog)),
          files.descriptions.find(key, [&] { return descriptionOf(files, entry); })};
}

}  // namespace qdn::invregst
