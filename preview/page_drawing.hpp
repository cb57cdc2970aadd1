// One page of the printer's reading drawn with cairo, the same for the PDF and for PNG pages:
// the outlines of the labels the paper carries, then every run of text. Each glyph is put at
// the x of its cell, so columns never depend on a face's advance. Units are points.
#pragma once

#include <cairo.h>

#include "platform/paper.hpp"
#include "platform/print_pages.hpp"
#include "preview/print_fonts.hpp"

namespace qdn::preview {

// Font sizes of the printer's two pitches: Courier's cells are 0.6 em wide.
inline constexpr double normalSize = 12;    // 7.2 pt: 10 cpi
inline constexpr double condensedSize = 7;  // 4.2 pt: 17.14 cpi

void drawPage(cairo_t* cairo, const platform::PrintPage& page, const platform::Paper& paper,
              const PrintFonts& fonts);

// A thin grey rectangle for every label of the stock; nothing on plain paper.
void drawLabelOutlines(cairo_t* cairo, const platform::Paper& paper);

void drawRun(cairo_t* cairo, const platform::PrintRun& run, const PrintFonts& fonts);

}  // namespace qdn::preview
