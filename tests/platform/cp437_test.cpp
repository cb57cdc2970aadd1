/*
 * Holds the two directions of the code page 437 table against each other, against hand-picked
 * screen glyphs and against iconv. toUnicode takes a byte, while fromUnicode gives an optional
 * that is empty when a character has no code. Code 0 is the one exception to the round trip and
 * has a test of its own.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/cp437.hpp"

namespace qdn::platform {
namespace {

TEST(Cp437, EveryCodeButZeroComesBackFromItsCharacter) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int code = 1; code < 256; ++code) {
    auto character = cp437::toUnicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(cp437::fromUnicode(character), code) << "code " << code;
  }
}

TEST(Cp437, ZeroShowsAsABlankThatTypesBackAs32) {
  EXPECT_EQ(cp437::toUnicode(0), U' ');
  EXPECT_EQ(cp437::fromUnicode(U' '), 32);
}

TEST(Cp437, ScreenGlyphsOfTheForms) {
  struct Case {
    std::uint8_t code;
    char32_t character;
  };
  const Case cases[] = {
      {1, U'\u263A'},   {3, U'\u2665'},   {4, U'\u2666'},   {7, U'\u2022'},   {15, U'\u263C'},
      {16, U'\u25BA'},  {20, U'\u00B6'},  {22, U'\u25AC'},  {24, U'\u2191'},  {25, U'\u2193'},
      {26, U'\u2192'},  {27, U'\u2190'},  {31, U'\u25BC'},  {127, U'\u2302'}, {130, U'\u00E9'},
      {175, U'\u00BB'}, {188, U'\u255D'}, {196, U'\u2500'}, {201, U'\u2554'}, {205, U'\u2550'},
      {219, U'\u2588'}, {225, U'\u00DF'}, {255, U'\u00A0'}, {'A', U'A'},      {'~', U'~'},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::toUnicode(c.code), c.character) << int(c.code);
}

// The system's own converter knows the printable half of the code page (its codes below 32 are
// control characters, not the screen glyphs), so the table is checked against it there.
TEST(Cp437, PrintableCodesAgreeWithTheSystemsConverter) {
  iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter here";
  for (int code = 32; code < 256; ++code) {
    // The glyph table above wants U+2302 for 127, which in ASCII is the control character DEL.
    if (code == 127) continue;
    char in = static_cast<char>(code);
    // UTF-32LE output carries no byte order mark, so on a little-endian host its four bytes form
    // this value directly.
    char32_t out = 0;
    char* inPointer = &in;
    auto* outPointer = reinterpret_cast<char*>(&out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    ASSERT_NE(result, static_cast<std::size_t>(-1)) << "code " << code;
    EXPECT_EQ(cp437::toUnicode(static_cast<std::uint8_t>(code)), out) << "code " << code;
  }
  iconv_close(converter);
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
  // U+00E3 is in Latin-1 but not in this code page, and character 0 has no code although code 0
  // has a character.
  for (char32_t character : {U'\u20AC', U'\u0100', U'\u00E3', U'\U0001F600', char32_t{0}})
    EXPECT_EQ(cp437::fromUnicode(character), std::nullopt)
        << std::hex << static_cast<std::uint32_t>(character);
}

}  // namespace
}  // namespace qdn::platform
