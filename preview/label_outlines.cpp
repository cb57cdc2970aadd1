// The label outlines: where the stock's labels lie, so that a preview shows whether the text
// lands inside them. Outlines only; the printer never prints them.
#include "preview/page_drawing.hpp"

namespace qdn::preview {

namespace {

constexpr double pointsPerInch = 72;
constexpr double outlineGrey = 0.7;
constexpr double outlineWidth = 0.4;

}  // namespace

void drawLabelOutlines(cairo_t* cairo, const platform::Paper& paper) {
  if (!paper.labels) return;
  const platform::LabelStock& stock = *paper.labels;
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, outlineGrey, outlineGrey, outlineGrey);
  cairo_set_line_width(cairo, outlineWidth);
  for (int row = 0; row < stock.rowsPerPage; ++row)
    for (int column = 0; column < stock.across; ++column)
      cairo_rectangle(cairo, (stock.left + column * stock.horizontalPitch) * pointsPerInch,
                      (stock.top + row * stock.verticalPitch) * pointsPerInch,
                      stock.width * pointsPerInch, stock.height * pointsPerInch);
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

}  // namespace qdn::preview
