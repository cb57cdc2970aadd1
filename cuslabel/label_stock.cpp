#include "cuslabel/label_stock.hpp"

namespace qdn::cuslabel {

namespace {

// Continuous stock: the first label's left edge at column 0 of the carriage (the printer's
// left margin, 0.25 in), one label row every inch, cut into 11-in pages.
constexpr double carriageLeft = 0.25;
constexpr double labelHeight = 15.0 / 16.0;

platform::Paper continuous(const char* name, int across, double width, double pitch) {
  return {name, 8.5, 11,
          platform::LabelStock{width, labelHeight, across, pitch, 1.0, 11, carriageLeft, 0}};
}

// A Letter sheet of 3 x 11 labels of 2-13/16 x 1 in without gaps, centred on the sheet.
platform::Paper copierSheet() {
  constexpr double width = 2.0 + 13.0 / 16.0;
  return {"#5351", 8.5, 11,
          platform::LabelStock{width, 1.0, 3, width, 1.0, 11, (8.5 - 3 * width) / 2, 0}};
}

}  // namespace

platform::Paper labelStock(LabelFormat format) {
  switch (format) {
    case LabelFormat::oneAcross:
      return continuous("#4013", 1, 3.5, 3.5);
    case LabelFormat::twoAcross:
      return continuous("#4030", 2, 3.5, 3.5);  // the 35 columns of the normal masks
    case LabelFormat::threeAcross:
      return continuous("#4144", 3, 2.5, 2.6);  // the 26 columns of the normal masks
    case LabelFormat::copier:
      return copierSheet();
    case LabelFormat::plainPaper:
      break;
  }
  return {};
}

}  // namespace qdn::cuslabel
