// What a print should show, worked out from the stream alone, without the printer's reading or
// the preview: the characters and where each lands. Pages end at a form feed and where the
// form runs out; lines at a line feed or where the carriage runs out; a cell is 7.2 pt (10 cpi)
// or 4.2 pt (condensed), twice that in double width; a line's baseline lies three quarters
// down the spacing in force (12 pt or 9 pt). Underline and special print move nothing, so
// they are only skipped here. Lengths are in points from the page's top left corner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qdn::testing {

struct ReferenceCell {
  double x = 0;
  double top = 0;  // of the line's cell
  double spacing = 12;
  double baseline = 0;
  double fontSize = 12;    // 12 normal, 7 condensed
  std::string text;        // the character in UTF-8; " " for a blank cell
  bool fillsCell = false;  // box drawing or a block, drawn to fill the whole cell
};

struct ReferenceLine {
  std::vector<ReferenceCell> cells;
  std::string text() const;
};

struct ReferencePage {
  std::vector<ReferenceLine> lines;  // the lines that have cells, top to bottom
};

struct ReferencePaper {
  double leftMargin = 18;
  double topOfForm = 0;
  double pageLength = 792;
  double carriage = 576;
};

std::vector<ReferencePage> referencePages(std::string_view stream,
                                          const ReferencePaper& paper = {});

}  // namespace qdn::testing
