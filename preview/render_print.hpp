// A print made into its preview: the stream read in pieces from a descriptor, fed to the
// printer's reading, and each page drawn into the PDF (and a PNG, on request) as soon as it is
// handed on, so memory does not grow with the number of pages.
#pragma once

#include <string>

#include "platform/paper.hpp"
#include "platform/print_pages.hpp"
#include "preview/output_stream.hpp"
#include "preview/print_fonts.hpp"

namespace qdn::preview {

struct RenderSettings {
  platform::Paper paper;
  platform::PrintGeometry geometry;  // its page size is the paper's
  std::string pngDirectory;          // empty: no PNG pages
};

// The geometry of the settings on the paper they name.
platform::PrintGeometry geometryOn(const platform::Paper& paper, platform::PrintGeometry geometry);

// The number of pages written. Throws InputFailed when the stream cannot be read and
// OutputFailed when the PDF or a page cannot be written.
int renderPrint(int input, OutputStream& pdf, const RenderSettings& settings,
                const PrintFonts& fonts);

}  // namespace qdn::preview
