// Runs as glyphs. Box drawing and blocks come from the graphics face stretched so that its
// full block fills the cell (lines join from cell to cell and line to line at any pitch and
// spacing); every other character from the text face, or the graphics face where the text
// face lacks it. Blanks (32 and CP437's 255) draw nothing; an underline is a line of its own
// under all the run's cells.
#include "preview/page_drawing.hpp"

#include <utility>
#include <vector>

#include "platform/cp437.hpp"

namespace qdn::preview {

namespace {

// Courier's underline, in em below the baseline, and its thickness.
constexpr double underlinePosition = 0.1;
constexpr double underlineThickness = 0.05;

char32_t characterOf(char byte) {
  auto code = static_cast<unsigned char>(byte);
  return code < 128 ? char32_t(code) : platform::cp437::toUnicode(code);
}

// Box drawing and blocks: they must fill the cell, whatever the size of the type, so that
// lines and bars join from cell to cell and from line to line.
bool fillsCell(char32_t character) { return character >= U'\u2500' && character <= U'\u259F'; }

double fontSize(const platform::PrintRun& run) {
  return run.condensed ? condensedSize : normalSize;
}

void showGlyphs(cairo_t* cairo, const std::vector<cairo_glyph_t>& glyphs, cairo_font_face_t* face,
                const cairo_matrix_t& matrix) {
  if (glyphs.empty()) return;
  cairo_set_font_face(cairo, face);
  cairo_set_font_matrix(cairo, &matrix);
  cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
}

// The graphics face stretched to the cell: its advance to the pitch, its full block to the
// line's height, the block's top at the cell's top.
void showGraphics(cairo_t* cairo, const platform::PrintRun& run, const PrintFace& face,
                  std::vector<cairo_glyph_t> glyphs) {
  double blockHeight = face.blockTop() - face.blockBottom();
  if (blockHeight <= 0) return;
  double yScale = run.spacing / blockHeight;
  for (cairo_glyph_t& glyph : glyphs) glyph.y = run.top + face.blockTop() * yScale;
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, run.pitch / face.advance(), yScale);
  showGlyphs(cairo, glyphs, face.cairoFace(), matrix);
}

void drawUnderline(cairo_t* cairo, const platform::PrintRun& run) {
  double size = fontSize(run);
  double y = run.baseline + underlinePosition * size;
  cairo_set_line_width(cairo, underlineThickness * size);
  cairo_move_to(cairo, run.x, y);
  cairo_line_to(cairo, run.x + run.pitch * static_cast<double>(run.text.size()), y);
  cairo_stroke(cairo);
}

}  // namespace

void drawRun(cairo_t* cairo, const platform::PrintRun& run, const PrintFonts& fonts) {
  const PrintFace& text = run.bold ? fonts.bold : fonts.regular;
  std::vector<cairo_glyph_t> glyphs, graphics;
  for (std::size_t cell = 0; cell < run.text.size(); ++cell) {
    char32_t character = characterOf(run.text[cell]);
    if (character == U' ' || character == U'\u00A0') continue;  // blanks on paper
    double x = run.x + run.pitch * static_cast<double>(cell);
    unsigned long index = fillsCell(character) ? 0 : text.glyph(character);
    if (index != 0)
      glyphs.push_back({index, x, run.baseline});
    else if (unsigned long other = fonts.graphics.glyph(character); other != 0)
      graphics.push_back({other, x, run.baseline});
  }
  double size = fontSize(run);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, run.doubleWidth ? 2 * size : size, size);
  showGlyphs(cairo, glyphs, text.cairoFace(), matrix);
  showGraphics(cairo, run, fonts.graphics, std::move(graphics));
  if (run.underline) drawUnderline(cairo, run);
}

void drawPage(cairo_t* cairo, const platform::PrintPage& page, const platform::Paper& paper,
              const PrintFonts& fonts) {
  drawLabelOutlines(cairo, paper);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  for (const platform::PrintRun& run : page.runs) drawRun(cairo, run, fonts);
}

}  // namespace qdn::preview
