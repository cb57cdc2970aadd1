// The PDF of a print: one page of the paper's size for every page the printer's reading hands
// on, written as it comes through an OutputStream. The creation date is fixed and no other
// metadata varies, so the same stream always gives the same bytes.
#pragma once

#include <cairo.h>

#include "platform/paper.hpp"
#include "platform/print_pages.hpp"
#include "preview/output_stream.hpp"
#include "preview/print_fonts.hpp"

namespace qdn::preview {

class PdfWriter {
 public:
  // out and fonts must outlive the writer.
  PdfWriter(OutputStream& out, const platform::Paper& paper, const PrintFonts& fonts);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // Each throws OutputFailed when the PDF cannot be written.
  void addPage(const platform::PrintPage& page);
  // The closing objects; the PDF is complete (and on the disk, for a file) once this returns.
  void finish();

 private:
  void check();

  OutputStream& out_;
  platform::Paper paper_;
  const PrintFonts& fonts_;
  cairo_surface_t* surface_;
  cairo_t* cairo_;
};

}  // namespace qdn::preview
