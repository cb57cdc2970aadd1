// Movies go through their movie record to the title record it names.
#include "invregst/item_description.hpp"

namespace qdn::invregst {

// Splits an item number into a catalogue and a record number, then reads the description from that
// catalogue's file. Players and miscellaneous items share one record layout and differ only in the
// file; movies and merchandise have their own reads. The short name is set before the read, so it
// depends on the number alone and not on what the file holds.
ItemDescription describeItem(const ItemFiles& files, const InvoiceItem& item) {
  CatalogEntry entry = catalogEntryOf(item.number(item.itemNumber));
  ItemDescription described{std::string(catalogShortName(entry.catalog)), {}};
  switch (entry.catalog) {
    case ItemCatalog::players:
    case ItemCatalog::miscItems: {
      const InventoryFile& file =
          entry.catalog == ItemCatalog::players ? files.players : files.miscItems;
      InventoryRecord record = file.readInventoryRecord(entry.record);
      described.description = record.text(InventoryRecord::description);
      break;
    }
    case ItemCatalog::movies: {
      TitleRecord title = files.movies.readMovieTitle(entry.record);
      described.description = title.text(title.titleText);
      break;
    }
    case ItemCatalog::merchandise: {
      MerchandiseRecord record = files.merchandise.readMerchandise(entry.record);
      described.description = record.text(record.description);
      break;
    }
  }
  return described;
}

}  // namespace qdn::invregst
