// What the text read back from a PDF cannot show: the underline under every cell printed while
// it was on (blanks too), and the faces the PDF prints with.
#include "preview/page_drawing.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "preview/check/program_run.hpp"
#include "preview_files.hpp"

namespace qdn::preview {
namespace {

constexpr double scale = 4;  // pixels a point

class DrawnRun {
 public:
  explicit DrawnRun(const platform::PrintRun& run)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 612 * 4, 24 * 4)) {
    cairo_t* cairo = cairo_create(surface_);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_scale(cairo, scale, scale);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    static const PrintFonts fonts;
    drawRun(cairo, run, fonts);
    cairo_destroy(cairo);
    cairo_surface_flush(surface_);
  }
  ~DrawnRun() { cairo_surface_destroy(surface_); }
  DrawnRun(const DrawnRun&) = delete;
  DrawnRun& operator=(const DrawnRun&) = delete;

  // Whether the pixel at this point (in points) is dark.
  bool inkAt(double x, double y) const {
    int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    auto column = static_cast<int>(std::floor(x * scale));
    auto row = static_cast<int>(std::floor(y * scale));
    return pixels[row * stride + column * 4 + 1] < 128;  // green, in the native byte order
  }

 private:
  cairo_surface_t* surface_;
};

platform::PrintRun runOf(const std::string& text, bool underline) {
  platform::PrintRun run;
  run.x = 18;
  run.top = 0;
  run.baseline = 9;
  run.pitch = 7.2;
  run.spacing = 12;
  run.underline = underline;
  run.text = text;
  return run;
}

TEST(PageDrawing, UnderlinesEveryCellOfTheRunBlanksIncluded) {
  const double underlineY = 9 + 0.1 * normalSize;
  DrawnRun underlined(runOf("AB  CD", true));
  DrawnRun plain(runOf("AB  CD", false));
  for (int cell = 0; cell < 6; ++cell) {
    double middle = 18 + 7.2 * (cell + 0.5);
    EXPECT_TRUE(underlined.inkAt(middle, underlineY)) << "cell " << cell;
    EXPECT_FALSE(plain.inkAt(middle, underlineY)) << "cell " << cell;
  }
  EXPECT_FALSE(underlined.inkAt(18 + 7.2 * 6.5, underlineY)) << "past the run";
  EXPECT_FALSE(underlined.inkAt(18 - 3.6, underlineY)) << "before the run";
}

// The faces embedded in the PDF of the stream: the names pdffonts lists, subset tags left off.
std::vector<std::string> embeddedFaces(const testing::TempDirectory& directory,
                                       const std::string& stream) {
  std::string pdf = testing::renderedPdf(directory, "faces", stream);
  testing::ProgramRun listing = testing::runProgram({"pdffonts", pdf});
  EXPECT_EQ(listing.status, 0) << listing.err;
  std::vector<std::string> faces;
  std::istringstream lines(listing.out);
  std::string line;
  for (int header = 0; header < 2 && std::getline(lines, line); ++header) {
  }
  while (std::getline(lines, line)) {
    std::string name = line.substr(0, line.find(' '));
    name = name.substr(name.find('+') + 1);
    if (std::find(faces.begin(), faces.end(), name) == faces.end()) faces.push_back(name);
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

// Box drawing and blocks fill their cells from the graphics face; letters come from the text
// faces (Nimbus Mono PS of fonts-urw-base35 has every other CP437 character).
TEST(PageDrawing, PrintsEachCharacterFromItsFace) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string stream;
    std::vector<std::string> faces;
  };
  const std::vector<Case> cases = {
      {"plain", "PLAIN\r\n", {"NimbusMonoPS-Regular"}},
      {"special print", "\x1bX\x01SPECIAL\x1bX\x00\r\n"s, {"NimbusMonoPS-Bold"}},
      {"box drawing and blocks", "\xc9\xcd\xbb\xb0\xb1\xb2\xdb\r\n", {"DejaVuSansMono"}},
      {"letters of code page 437", "\x81\x82\x9c\xe1\xe3\r\n", {"NimbusMonoPS-Regular"}},
      {"all three",
       "A\x1bX\x01"
       "B\x1bX\x00\xdb\r\n"s,
       {"DejaVuSansMono", "NimbusMonoPS-Bold", "NimbusMonoPS-Regular"}},
  };
  testing::TempDirectory directory;
  for (const Case& c : cases) EXPECT_EQ(embeddedFaces(directory, c.stream), c.faces) << c.name;
}

}  // namespace
}  // namespace qdn::preview
