// PNG pages of a print, for looking at a page as an image: DIRECTORY/page-0001.png, ... drawn
// by the same code as the PDF on an image surface, on white, `scale` pixels a point.
#pragma once

#include <string>

#include "platform/paper.hpp"
#include "platform/print_pages.hpp"
#include "preview/print_fonts.hpp"

namespace qdn::preview {

class PngPages {
 public:
  // Makes the directory when it is missing; fonts must outlive the pages.
  PngPages(std::string directory, const platform::Paper& paper, const PrintFonts& fonts,
           double scale = 2);
  // Writes the page's file; throws OutputFailed when it cannot.
  void write(const platform::PrintPage& page) const;
  // DIRECTORY/page-NNNN.png
  std::string fileName(int pageNumber) const;

 private:
  std::string directory_;
  platform::Paper paper_;
  const PrintFonts& fonts_;
  double scale_;
};

}  // namespace qdn::preview
