// The faces the preview prints with: exactly the families asked for, Courier's cells, a glyph
// for every character of code page 437 in one face or the other, and a missing family told
// by name and package instead of printed with a stand-in.
#include "preview/print_fonts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.hpp"
#include "preview/preview_errors.hpp"

namespace qdn::preview {
namespace {

TEST(PrintFonts, TextFacesHaveCourierCells) {
  PrintFonts fonts;
  EXPECT_DOUBLE_EQ(fonts.regular.advance(), 0.6);
  EXPECT_DOUBLE_EQ(fonts.bold.advance(), 0.6);
  EXPECT_NE(fonts.regular.cairoFace(), fonts.bold.cairoFace());
}

TEST(PrintFonts, EveryCp437CharacterHasAGlyph) {
  PrintFonts fonts;
  for (int code = 128; code < 255; ++code) {
    char32_t character = platform::cp437::toUnicode(static_cast<std::uint8_t>(code));
    bool drawn = fonts.regular.glyph(character) != 0 || fonts.graphics.glyph(character) != 0;
    EXPECT_TRUE(drawn) << "code " << code;
    EXPECT_EQ(fonts.regular.glyph(character) != 0, fonts.bold.glyph(character) != 0)
        << "code " << code;
  }
  EXPECT_GT(fonts.graphics.blockTop() - fonts.graphics.blockBottom(), 0);
}

TEST(PrintFonts, AMissingFamilyIsToldByNameAndPackage) {
  const FontFamily nowhere{"Nimbus Mono Nowhere", "fonts-nowhere"};
  FontChoice noText, noGraphics;
  noText.text = nowhere;
  noGraphics.graphics = nowhere;
  for (const FontChoice& choice : {noText, noGraphics}) {
    try {
      PrintFonts fonts(choice);
      ADD_FAILURE() << "printed without " << nowhere.name;
    } catch (const MissingFont& error) {
      EXPECT_EQ(error.family(), nowhere.name);
      std::string message = error.what();
      EXPECT_NE(message.find(nowhere.name), std::string::npos) << message;
      EXPECT_NE(message.find(nowhere.package), std::string::npos) << message;
    }
  }
}

// A family is matched whole: a name that fontconfig would complete or substitute is missing.
TEST(PrintFonts, APartOfAFamilysNameIsNoMatch) {
  EXPECT_THROW(PrintFace({"Nimbus Mono", "fonts-urw-base35"}, "Regular"), MissingFont);
  EXPECT_THROW(PrintFace({"Courier", "fonts-urw-base35"}, "Regular"), MissingFont);
}

}  // namespace
}  // namespace qdn::preview
