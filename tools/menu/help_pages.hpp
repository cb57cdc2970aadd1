// The help pages of the menu: one for the menu itself, one for each program it starts, for
// the report shelf and for the export. Plain text held here, at most 19 lines of 78 columns.
#pragma once

#include <span>
#include <string_view>

namespace qdn {

struct HelpPage {
  std::string_view name;   // "MENU", "CUSLABEL", ...: the program's name without ".EXE"
  std::string_view title;  // the frame's title
  std::string_view text;   // lines ending in "\n"
};

// The menu's page first, then the programs in the menu's order.
std::span<const HelpPage> helpPages();

}  // namespace qdn
