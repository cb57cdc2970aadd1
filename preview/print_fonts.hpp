// The faces the preview prints with. Text is Nimbus Mono PS, whose cells are Courier's (600/1000
// em: 12 pt is 10 cpi, 7 pt 17.14 cpi); box drawing and blocks, and any CP437 character it
// lacks, come from DejaVu Sans Mono, scaled into the cell. Each family is looked up through
// fontconfig by its exact name, never a stand-in: a missing one throws MissingFont. Faces are
// loaded with FreeType; each FT_Face lives as long as the cairo face made over it.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace qdn::preview {

// A family the preview asks fontconfig for, and the Debian package that installs it.
struct FontFamily {
  std::string name;
  std::string package;
};

struct FontChoice {
  FontFamily text{"Nimbus Mono PS", "fonts-urw-base35"};
  FontFamily graphics{"DejaVu Sans Mono", "fonts-dejavu-core"};
};

// One face of a family, as cairo draws it and as its character map answers.
class PrintFace {
 public:
  PrintFace(const FontFamily& family, const char* style);
  cairo_font_face_t* cairoFace() const { return face_.get(); }
  // The glyph of the character, or 0 when the face has none.
  unsigned long glyph(char32_t character) const;
  // In em, y up from the baseline: the advance of a cell and the extent of the full block
  // (U+2588), which the graphics face is stretched to so that its blocks and lines fill a cell.
  double advance() const { return advance_; }
  double blockTop() const { return blockTop_; }
  double blockBottom() const { return blockBottom_; }

 private:
  struct Release {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
  };
  std::unique_ptr<cairo_font_face_t, Release> face_;
  void* ftFace_ = nullptr;  // owned by face_
  double advance_ = 0.6, blockTop_ = 0, blockBottom_ = 0;
};

struct PrintFonts {
  explicit PrintFonts(const FontChoice& choice = {})
      : regular(choice.text, "Regular"),
        bold(choice.text, "Bold"),
        graphics(choice.graphics, "Book") {}
  PrintFace regular;
  PrintFace bold;  // the special print
  PrintFace graphics;
};

}  // namespace qdn::preview
