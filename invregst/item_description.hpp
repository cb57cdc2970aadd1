// What an invoice's item slot names: the item's catalogue by its number and the description
// kept in that catalogue's file. A number naming no record (blank, 0, negative, a removed
// movie, past the end of a file) describes as blanks, so one damaged slot never stops a day's
// register.
#pragma once

#include <string>

#include "invregst/register_program.hpp"

namespace qdn::invregst {

struct ItemDescription {
  std::string shortName;    // "PLR", "MISC", "MOV", "MERCH"
  std::string description;  // 20 characters (movies: the 35 of the title)
};

ItemDescription describeItem(const ItemFiles& files, const InvoiceItem& item);

}  // namespace qdn::invregst
