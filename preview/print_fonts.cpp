#include "preview/print_fonts.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "preview/preview_errors.hpp"

namespace qdn::preview {

namespace {

// FreeType's library, shared by every face made over it: cairo may keep a face (in its font
// cache) after the fonts that made it are gone, so the last face frees the library.
using Library = std::shared_ptr<FT_LibraryRec_>;

Library freetype() {
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (Library library = shared.lock()) return library;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) throw std::runtime_error("FreeType cannot start");
  Library library(raw, FT_Done_FreeType);
  shared = library;
  return library;
}

struct FaceOwner {
  Library library;
  FT_Face face;
};

const cairo_user_data_key_t ownerKey{};

void releaseOwner(void* data) {
  auto* owner = static_cast<FaceOwner*>(data);
  FT_Done_Face(owner->face);
  delete owner;
}

struct FontFile {
  std::string path;
  int index = 0;
  int rank = 0;  // outline formats cairo embeds best come first
};

int formatRank(const FcChar8* format) {
  if (format == nullptr) return 3;
  std::string name(reinterpret_cast<const char*>(format));
  return name == "CFF" || name == "TrueType" ? 0 : name == "Type 1" ? 1 : 2;
}

std::vector<FontFile> candidates(FcFontSet* set) {
  std::vector<FontFile> files;
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format);
    files.push_back({reinterpret_cast<const char*>(file), index, formatRank(format)});
  }
  return files;
}

// The fonts installed, as fontconfig knew them when first asked; owned here (and let go at
// the exit) rather than left in fontconfig's default configuration.
FcConfig* installedFonts() {
  struct Release {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
  };
  static const std::unique_ptr<FcConfig, Release> config(FcInitLoadConfigAndFonts());
  if (!config) throw std::runtime_error("fontconfig cannot start");
  return config.get();
}

// Fonts of exactly this family and style (FcFontList matches, it never substitutes), the best
// format first and, within one, by path, so every run picks the same file.
FontFile fontFile(const FontFamily& family, const char* style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.name.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
  FcFontSet* set = FcFontList(installedFonts(), pattern, objects);
  std::vector<FontFile> files = candidates(set);
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (files.empty()) throw MissingFont(family.name, style, family.package);
  return *std::min_element(files.begin(), files.end(), [](const FontFile& a, const FontFile& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.path < b.path;
  });
}

FT_Face openFace(const Library& library, const FontFamily& family, const char* style) {
  FontFile file = fontFile(family, style);
  FT_Face face = nullptr;
  if (FT_New_Face(library.get(), file.path.c_str(), file.index, &face) != 0)
    throw MissingFont(family.name, style, family.package);
  if (face->family_name == nullptr || family.name != face->family_name) {
    FT_Done_Face(face);
    throw MissingFont(family.name, style, family.package);
  }
  return face;
}

}  // namespace

PrintFace::PrintFace(const FontFamily& family, const char* style) {
  Library library = freetype();
  FT_Face face = openFace(library, family, style);
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  auto* owner = new FaceOwner{library, face};
  if (cairo_font_face_set_user_data(cairoFace, &ownerKey, owner, releaseOwner) !=
      CAIRO_STATUS_SUCCESS) {
    releaseOwner(owner);
    cairo_font_face_destroy(cairoFace);
    throw std::runtime_error("cairo cannot take the font " + family.name);
  }
  face_.reset(cairoFace);
  ftFace_ = face;
  double em = face->units_per_EM;
  if (FT_Load_Char(face, ' ', FT_LOAD_NO_SCALE) == 0)
    advance_ = static_cast<double>(face->glyph->metrics.horiAdvance) / em;
  if (glyph(U'\u2588') != 0 && FT_Load_Char(face, U'\u2588', FT_LOAD_NO_SCALE) == 0) {
    const FT_Glyph_Metrics& block = face->glyph->metrics;
    blockTop_ = static_cast<double>(block.horiBearingY) / em;
    blockBottom_ = static_cast<double>(block.horiBearingY - block.height) / em;
  }
}

unsigned long PrintFace::glyph(char32_t character) const {
  return FT_Get_Char_Index(static_cast<FT_Face>(ftFace_), character);
}

}  // namespace qdn::preview
