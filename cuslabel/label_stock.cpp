#include "cuslabel/label_stock.hpp"

namespace qdn::cuslabel {

namespace {

// Column 0 of the carriage sits at the printer's left margin, 0.25 in. The operator sets the
// tractors so that the first printed character lands a little inside the first label's left
// edge, never on it: the stock's left edge is that much left of column 0.
constexpr double carriageLeft = 0.25;
constexpr double insideLeftEdge = 0.1;
constexpr double labelHeight = 15.0 / 16.0;

// Continuous stock: one label row every inch, cut into 11-in pages; stockLeft is where the
// first label's left edge lies on the page.
platform::Paper continuous(const char* name, int across, double width, double pitch,
                           double stockLeft) {
  return {name, 8.5, 11,
          platform::LabelStock{width, labelHeight, across, pitch, 1.0, 11, stockLeft, 0}};
}

// Stock whose labels print from column 0: its first label's edge a little left of it.
platform::Paper fromColumnZero(const char* name, int across, double width, double pitch) {
  return continuous(name, across, width, pitch, carriageLeft - insideLeftEdge);
}

// A Letter sheet of 3 x 11 labels of 2-13/16 x 1 in without gaps. The rows of 26 columns
// (2.6 in a label) are narrower than the labels, so they drift across the sheet; fed this much
// right of centre, the first row ends and the last one begins inside its label.
platform::Paper copierSheet() {
  constexpr double width = 2.0 + 13.0 / 16.0;
  constexpr double left = (8.5 - 3 * width) / 2 + 0.05;  // right of centre
  return {"#5351", 8.5, 11, platform::LabelStock{width, 1.0, 3, width, 1.0, 11, left, 0}};
}

}  // namespace

platform::Paper labelStock(LabelFormat format) {
  switch (format) {
    case LabelFormat::oneAcross: return fromColumnZero("#4013", 1, 3.5, 3.5);
    case LabelFormat::twoAcross:
      return fromColumnZero("#4030", 2, 3.5, 3.5);  // the 35 columns of the normal masks
    case LabelFormat::threeAcross:
      // The 26 columns of the normal masks, the first three blank: the first label's edge
      // lies between column 1 and column 2, the text a little inside it.
      return continuous("#4144", 3, 2.5, 2.6, carriageLeft + 0.175);
    case LabelFormat::copier:
      return copierSheet();
    case LabelFormat::plainPaper:
      break;
  }
  return {};
}

}  // namespace qdn::cuslabel
