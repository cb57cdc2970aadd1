/*
 * Renders a page into an image in memory, then encodes it as PNG into a file of its own. The
 * constructor prepares the directory; each write() after it uses only the settings fixed there.
 * The encoded bytes pass through an OutputStream, which keeps the errno that cairo's own status
 * would lose.
 */
#include "preview/png_pages.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/descriptor.hpp"
#include "preview/output_stream.hpp"
#include "preview/page_drawing.hpp"
#include "preview/preview_errors.hpp"

namespace qdn::preview {

namespace {

constexpr double pointsPerInch = 72;

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoRelease {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// Rounds to the nearest pixel: 8.27 inches at scale 2 is 1190.88, so 1191 rather than 1190.
int pixels(double inches, double scale) {
  return static_cast<int>(std::lround(inches * pointsPerInch * scale));
}

}  // namespace

PngPages::PngPages(std::string directory, const platform::Paper& paper, const PrintFonts& fonts,
                   double scale)
    : directory_(std::move(directory)), paper_(paper), fonts_(fonts), scale_(scale) {
  // Makes only the last component of the path, so its parent must exist already.
  if (::mkdir(directory_.c_str(), 0755) != 0 && errno != EEXIST)
    throw OutputFailed(directory_, errno);
}

std::string PngPages::fileName(int pageNumber) const {
  char name[32];
  std::snprintf(name, sizeof name, "page-%04d.png", pageNumber);
  return directory_ + "/" + name;
}

void PngPages::write(const platform::PrintPage& page) const {
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, pixels(paper_.width, scale_), pixels(paper_.height, scale_)));
  std::unique_ptr<cairo_t, CairoRelease> cairo(cairo_create(surface.get()));
  // A new RGB24 surface is all zeros, which is black, so the white must be painted before anything
  // else.
  cairo_set_source_rgb(cairo.get(), 1, 1, 1);
  cairo_paint(cairo.get());
  cairo_scale(cairo.get(), scale_, scale_);
  drawPage(cairo.get(), page, paper_, fonts_);
  cairo_surface_flush(surface.get());

  std::string name = fileName(page.number);
  platform::Descriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) throw OutputFailed(name, errno);
  OutputStream out(file.get(), name);
  cairo_status_t status =
      cairo_surface_write_to_png_stream(surface.get(), &OutputStream::write, &out);
  // Comes before the test of cairo's status: flush() throws with the errno, where the status says
  // only that a write failed.
  out.flush();
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo cannot write " + name + ": " + cairo_status_to_string(status));
  if (!file.close()) throw OutputFailed(name, errno);
}

}  // namespace qdn::preview
