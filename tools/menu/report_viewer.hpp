// The reader of one shelved job: its printed pages on the screen, 20 lines and 80 columns at a
// time, with the keys of a pager (PgUp/PgDn by page, Up/Down by line, Left/Right by 10 columns,
// Home/End to a line's ends, G to a page, "/" to find a text and N for the next), P to print it
// again on the station's printer and X to draw its PDF beside it. Esc goes back to the list.
#pragma once

#include <string>

#include "frame/program_context.hpp"
#include "platform/report_shelf.hpp"

namespace qdn {

// What the reader needs besides the context: the shelf and where prn2pdf is ("" beside this
// program).
struct ReaderSetting {
  std::string shelf;
  std::string renderer;
};

void readShelvedReport(ProgramContext& context, const ReaderSetting& setting,
                       const platform::ShelfEntry& entry);

}  // namespace qdn
