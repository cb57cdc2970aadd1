/*
 * Turns a print stream into a PDF, and into PNG pages when a directory is named. feedAll passes
 * the bytes to the interpreter, whose callback gives each page to the PDF writer first and then to
 * the PNG writer. Both writers are made before the interpreter, because the callback holds them by
 * reference.
 */
#include "preview/render_print.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string_view>

#include "preview/pdf_writer.hpp"
#include "preview/png_pages.hpp"
#include "preview/preview_errors.hpp"

namespace qdn::preview {

namespace {

constexpr double pointsPerInch = 72;
constexpr std::size_t pieceSize = 64 * 1024;

void feedAll(int input, platform::PrintInterpreter& printer) {
  std::array<char, pieceSize> piece;
  for (;;) {
    ssize_t got = ::read(input, piece.data(), piece.size());
    if (got == 0) return;
    // A signal can interrupt the read before any byte arrives; the same read is then tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InputFailed("cannot read the print", errno);
    printer.feed(std::string_view(piece.data(), static_cast<std::size_t>(got)));
  }
}

}  // namespace

platform::PrintGeometry geometryOn(const platform::Paper& paper, platform::PrintGeometry geometry) {
  // Points are 1/72 inch, so a width of 8.5 becomes 612. The geometry came by value, so the
  // caller's settings keep their own page size.
  geometry.pageWidth = paper.width * pointsPerInch;
  geometry.pageHeight = paper.height * pointsPerInch;
  return geometry;
}

int renderPrint(int input, OutputStream& pdf, const RenderSettings& settings,
                const PrintFonts& fonts) {
  PdfWriter writer(pdf, settings.paper, fonts);
  std::optional<PngPages> png;
  if (!settings.pngDirectory.empty()) png.emplace(settings.pngDirectory, settings.paper, fonts);
  platform::PrintInterpreter printer(
      [&](const platform::PrintPage& page) {
        writer.addPage(page);
        if (png) png->write(page);
      },
      geometryOn(settings.paper, settings.geometry));
  feedAll(input, printer);
  // The interpreter finishes before the writer, so a page it hands on at the end still goes into
  // the PDF.
  printer.finish();
  writer.finish();
  return printer.pagesHandedOn();
}

}  // namespace qdn::preview
