#include "preview/pdf_writer.hpp"

#include <cairo-pdf.h>

#include <stdexcept>

#include "preview/page_drawing.hpp"

namespace qdn::preview {

namespace {

constexpr double pointsPerInch = 72;
// Every PDF says it was made at this moment, so that a PDF depends on its stream alone.
constexpr const char* fixedCreationDate = "2000-01-01T00:00:00Z";

}  // namespace

PdfWriter::PdfWriter(OutputStream& out, const platform::Paper& paper, const PrintFonts& fonts)
    : out_(out),
      paper_(paper),
      fonts_(fonts),
      surface_(cairo_pdf_surface_create_for_stream(
          &OutputStream::write, &out, paper.width * pointsPerInch, paper.height * pointsPerInch)),
      cairo_(cairo_create(surface_)) {
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, fixedCreationDate);
  check();
}

PdfWriter::~PdfWriter() {
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

void PdfWriter::addPage(const platform::PrintPage& page) {
  drawPage(cairo_, page, paper_, fonts_);
  cairo_show_page(cairo_);
  check();
}

void PdfWriter::finish() {
  cairo_surface_finish(surface_);
  check();
  out_.flush();
}

// A failed write shows first as the stream's errno; any other failure is cairo's own.
void PdfWriter::check() {
  out_.check();
  cairo_status_t status = cairo_status(cairo_);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo cannot draw " + out_.name() + ": " +
                             cairo_status_to_string(status));
}

}  // namespace qdn::preview
