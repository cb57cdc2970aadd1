/*
 * Feeds raw terminal bytes to a KeyDecoder and compares the keys that come out, expected in PC
 * codes. Table tests go through expectKeys, which gives each row a fresh decoder by way of decode:
 * feed, then expire, then drain. Tests about waiting, split input or reset drive a decoder by
 * hand, because there it matters whether expire has been called yet. Between calls a decoder keeps
 * both the keys already decoded and any sequence begun but not finished, and the last tests check
 * the two separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.hpp"

namespace qdn::platform {
namespace {

// Takes keys until next() gives nullopt. An unfinished sequence yields no key here and stays in
// the decoder, so callers that want it settled call expire first.
std::vector<Key> drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (auto key = decoder.next()) keys.push_back(*key);
  return keys;
}

// The keys of these bytes when nothing more follows.
std::vector<Key> decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  // Without this a trailing Esc would stay pending: the bytes ESC ESC would give one key 27
  // instead of two.
  decoder.expire();
  return drain(decoder);
}

std::string show(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    // Where char is signed, byte 0xC3 would be -61 without the cast. With it the byte is 195 and
    // shows as \x195, since to_string writes decimal digits after the \x.
    auto byte = static_cast<unsigned char>(c);
    if (byte == 27) text += "ESC ";
    else if (byte < 32 || byte >= 127) text += "\\x" + std::to_string(byte) + " ";
    else text += c;
  }
  return text;
}

struct Case {
  // Only a view: a row built from a temporary std::string, like the one with forty digits, is
  // valid just until the expectKeys call holding it ends. Such a row must not move into a table
  // that outlives the statement.
  std::string_view bytes;
  std::vector<Key> keys;
};

void expectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << show(c.bytes);
}

// These must stay above vt100Keys, which copies f1, f5 and f10: namespace-scope objects that need
// run-time initialization get it in the order they are defined in a file.
const Key f1 = Key::function(1), f5 = Key::function(5), f10 = Key::function(10);
const Key leftKey = Key::extendedKey(Key::leftCode), rightKey = Key::extendedKey(Key::rightCode);

TEST(KeyDecoder, FunctionKeysInEveryTerminalsForm) {
  // The numbers before the ~ have a gap: F5 is 15 but F6 is 17, so one fixed subtraction cannot
  // give the key.
  expectKeys({
      {"\x1bOP", {f1}},
      {"\x1bOQ", {Key::function(2)}},
      {"\x1bOR", {Key::function(3)}},
      {"\x1bOS", {Key::function(4)}},
      {"\x1b[11~", {f1}},
      {"\x1b[12~", {Key::function(2)}},
      {"\x1b[13~", {Key::function(3)}},
      {"\x1b[14~", {Key::function(4)}},
      {"\x1b[15~", {f5}},
      {"\x1b[17~", {Key::function(6)}},
      {"\x1b[18~", {Key::function(7)}},
      {"\x1b[19~", {Key::function(8)}},
      {"\x1b[20~", {Key::function(9)}},
      {"\x1b[21~", {f10}},
      {"\x1b[[A", {f1}},
      {"\x1b[[B", {Key::function(2)}},
      {"\x1b[[E", {f5}},
  });
}

// A vt100's function keys as its description gives them: F5 to F10 in the keypad's letters.
const std::vector<DeclaredKey> vt100Keys = {
    {"\x1bOP", f1},
    {"\x1bOt", f5},
    {"\x1bOu", Key::function(6)},
    {"\x1bOv", Key::function(7)},
    {"\x1bOl", Key::function(8)},
    {"\x1bOw", Key::function(9)},
    {"\x1bOx", f10},
    {"\x1bOy", f10},
};

// Sequences the terminal declares go first; the built-in forms read what it does not declare.
TEST(KeyDecoder, SequencesTheTerminalDeclaresGoFirst) {
  struct DeclaredCase {
    const char* name;
    std::vector<DeclaredKey> declared;
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const std::vector<DeclaredKey> none;
  // ESC O t shows the precedence: F5 with the vt100 table, a typed 4 from the keypad without it.
  // The empty declaration and the one starting with byte 1 must have no effect, so 1 and @ arrive
  // as typed keys. A declaration ending in A must not catch the same sequence ending in B.
  const DeclaredCase cases[] = {
      {"vt100 F5", vt100Keys, "\x1bOt", {f5}},
      {"vt100 F6", vt100Keys, "\x1bOu", {Key::function(6)}},
      {"vt100 F7", vt100Keys, "\x1bOv", {Key::function(7)}},
      {"vt100 F8", vt100Keys, "\x1bOl", {Key::function(8)}},
      {"vt100 F9", vt100Keys, "\x1bOw", {Key::function(9)}},
      {"vt100 F10", vt100Keys, "\x1bOx", {f10}},
      {"vt100 F0 is F10", vt100Keys, "\x1bOy", {f10}},
      {"vt100 F1 then F5", vt100Keys, "\x1bOP\x1bOt", {f1, f5}},
      {"undeclared, built in", vt100Keys, "\x1b[15~\x1bOr", {f5, Key::typed('2')}},
      {"modified, built in", vt100Keys, "\x1bO2P", {Key::extendedKey(84)}},
      {"no description: the keypad", none, "\x1bOt\x1bOl", {Key::typed('4'), Key::typed(',')}},
      {"declared over built in", {{"\x1b[11~", Key::function(2)}}, "\x1b[11~", {Key::function(2)}},
      {"the Linux form",
       {{"\x1b[[A", Key::function(3)}},
       "\x1b[[A\x1b[[B",
       {Key::function(3), Key::function(2)}},
      {"a form it cannot read",
       {{"\x01@", f1}, {"", f5}},
       "\x01@",
       {Key::typed(1), Key::typed('@')}},
      {"only the whole sequence", {{"\x1b[1;5A", f1}}, "\x1b[1;5B", {Key::extendedKey(145)}},
  };
  for (const DeclaredCase& c : cases) {
    KeyDecoder decoder(c.declared);
    decoder.feed(c.bytes);
    decoder.expire();
    EXPECT_EQ(drain(decoder), c.keys) << c.name << ": " << show(c.bytes);
  }
}

TEST(KeyDecoder, ModifiedKeysGetThePcCodesWithAltOverCtrlOverShift) {
  // The modifier parameter is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 7 is 1+2+4,
  // Ctrl with Alt, and F5 gets the Alt code 108; 6 is 1+1+4, Ctrl with Shift, and Left gets the
  // Ctrl code 115.
  expectKeys({
      {"\x1b[1;2P", {Key::extendedKey(84)}},   // Shift-F1
      {"\x1bO2P", {Key::extendedKey(84)}},     // Shift-F1, older xterm
      {"\x1b[21;5~", {Key::extendedKey(103)}}, // Ctrl-F10
      {"\x1b[15;3~", {Key::extendedKey(108)}}, // Alt-F5
      {"\x1b[15;7~", {Key::extendedKey(108)}}, // Ctrl-Alt-F5 counts as Alt
      {"\x1b[1;6D", {Key::extendedKey(115)}},  // Ctrl-Shift-Left counts as Ctrl
      {"\x1b[1;2C", {rightKey}},               // Shift-Right is Right
      {"\x1b[1;9C", {Key::extendedKey(157)}},  // Meta-Right taken as Alt
      {"\x1b[23~", {Key::extendedKey(133)}},   // F11
      {"\x1b[24;2~", {Key::extendedKey(136)}}, // Shift-F12
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  // Arrows come as ESC [ or ESC O depending on the terminal's cursor mode, and both must give the
  // same key. ESC O w is the keypad's 7 here because no description is given; vt100Keys declares
  // the same bytes as F9.
  expectKeys({
      {"\x1b[D", {leftKey}},
      {"\x1b[C", {rightKey}},
      {"\x1bOD", {leftKey}},
      {"\x1bOC", {rightKey}},
      {"\x1b[A", {Key::extendedKey(72)}},
      {"\x1b[B", {Key::extendedKey(80)}},
      {"\x1b[H", {Key::extendedKey(71)}},
      {"\x1b[1~", {Key::extendedKey(71)}},
      {"\x1b[4~", {Key::extendedKey(79)}},
      {"\x1b[3~", {Key::extendedKey(83)}},
      {"\x1b[Z", {Key::extendedKey(15)}},
      {"\x1bOM", {Key::typed(13)}},  // keypad Enter in application mode
      {"\x1bOw", {Key::typed('7')}},
  });
}

TEST(KeyDecoder, AltDigitsAreEscapeAndTheDigit) {
  // The literals are split because a hex escape takes every hex digit after it: written in one
  // piece, \x1b1 would be a single, too large character. In the last row the x must come out as a
  // key of its own, not as part of the Alt sequence.
  expectKeys({
      {"\x1b" "1", {Key::altDigit(1)}},
      {"\x1b" "9", {Key::altDigit(9)}},
      {"\x1b" "0", {Key::extendedKey(129)}},
      {"\x1b" "5x", {Key::altDigit(5), Key::typed('x')}},
  });
}

TEST(KeyDecoder, ControlCharactersAsThePcTypesThem) {
  // CR and LF both become 13, and DEL and BS both become 8, so callers need to test only one code
  // for Enter and one for Backspace.
  expectKeys({
      {"\r", {Key::typed(13)}},
      {"\n", {Key::typed(13)}},
      {"\x7f", {Key::typed(8)}},
      {"\b", {Key::typed(8)}},
      {"\t", {Key::typed(9)}},
      {"\x03", {Key::typed(3)}},
      {"\x04", {Key::typed(4)}},
      {"aZ 9", {Key::typed('a'), Key::typed('Z'), Key::typed(' '), Key::typed('9')}},
  });
}

TEST(KeyDecoder, Utf8TextArrivesAsCp437) {
  // Two, three and four byte characters are each taken as a unit: é, U+00E9, becomes the single
  // code 130. One without a CP437 code gives no key at all, not a substitute, and the b after the
  // emoji still arrives.
  expectKeys({
      {"\xc3\xa9", {Key::typed(130)}},                       // é
      {"\xc3\x87" "a", {Key::typed(128), Key::typed('a')}},  // Ç
      {"\xe2\x96\x91", {Key::typed(176)}},                   // ░
      {"\xc2\xa0", {Key::typed(255)}},                       // no-break space
      {"\xe2\x82\xac", {}},                                  // € has no code
      {"\xf0\x9f\x98\x80" "b", {Key::typed('b')}},           // an emoji is dropped
  });
}

TEST(KeyDecoder, TypedGlyphsOfControlCodesAreDropped) {
  // CP437 also has pictures for its control codes. Translating them back by table would let a
  // pasted heart act as Ctrl-C, so these characters give no key.
  expectKeys({
      {"\xe2\x99\xa5", {}},  // ♥, code 3, would be Ctrl-C
      {"\xe2\x86\x90", {}},  // ←, code 27, would be Esc
      {"\xe2\x8c\x82", {}},  // ⌂, code 127
  });
}

TEST(KeyDecoder, BrokenUtf8IsDroppedWithoutSwallowingTheNextKey) {
  // A lead byte followed by something other than a continuation byte is dropped, and that byte is
  // read afresh: after 0xC3 the a is still typed. Overlong forms must go too, since E0 80 83 would
  // otherwise decode to 3, which is Ctrl-C.
  expectKeys({
      {"\xc3" "a", {Key::typed('a')}},
      {"\xe2\x96" "\r", {Key::typed(13)}},
      {"\x80\xbf" "c", {Key::typed('c')}},
      {"\xc0\x81" "d", {Key::typed('d')}},           // overlong
      {"\xe0\x80\x83", {}},                           // overlong Ctrl-C
      {"\xed\xa0\x80" "e", {Key::typed('e')}},       // surrogate
      {"\xf5\x80\x80\x80", {}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  // The key after each sequence shows that the decoder found its end: were only the first bytes
  // dropped, digits or a ~ would appear as typed text. The row with forty digits checks this for a
  // very long parameter.
  expectKeys({
      {"\x1b[99~x", {Key::typed('x')}},
      {"\x1b[?1;2c" "y", {Key::typed('y')}},           // a terminal's answer
      {"\x1b[200~", {}},
      {"\x1b[1;2;3D", {}},
      {"\x1b[1;99D", {}},
      {"\x1b[5D", {}},
      {"\x1b[I" "z", {Key::typed('z')}},               // focus in
      {"\x1bO~" "q", {Key::typed('q')}},
      {"\x1b[[Z", {}},
      {"\x1b" "a", {}},                                // Alt-a
      {"\x1b\xc3\xa9" "f", {Key::typed('f')}},         // Alt-é
      {"\x1b[" + std::string(40, '1') + "~g", {Key::typed('g')}},
  });
}

TEST(KeyDecoder, ABrokenSequenceGivesWayToWhatFollows) {
  // A control character or a new Esc inside a sequence abandons it and is then read itself: ESC [
  // 1 followed by CR gives Enter, not nothing.
  expectKeys({
      {"\x1b[1\r", {Key::typed(13)}},
      {"\x1b[1\x1bOP", {f1}},
      {"\x1bO\x1b" "3", {Key::altDigit(3)}},
      {"\x1b[[\x1b[D", {leftKey}},
  });
}

TEST(KeyDecoder, LoneEscapeWaitsForTheDelayThenIsEsc) {
  KeyDecoder decoder;
  decoder.feed(27);
  EXPECT_TRUE(decoder.pending());
  // No key yet, as the Esc may still be the start of a sequence; expire is what settles it.
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.expire();
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(drain(decoder), std::vector<Key>{Key::typed(27)});
}

TEST(KeyDecoder, EscapeTwiceIsEscThenANewSequence) {
  EXPECT_EQ(decode("\x1b\x1b"), (std::vector<Key>{Key::typed(27), Key::typed(27)}));
  // The second Esc settles the first as a key and itself begins ESC O P, which is F1.
  EXPECT_EQ(decode("\x1b\x1bOP"), (std::vector<Key>{Key::typed(27), f1}));
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsStillOneKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1");
  EXPECT_TRUE(decoder.pending());
  // Completes ESC [ 17 ~, which is F6, and leaves the first byte of é waiting. No expire is
  // needed, because complete sequences are queued at once.
  decoder.feed("7~\xc3");
  decoder.feed("\xa9");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{Key::function(6), Key::typed(130)}));
}

TEST(KeyDecoder, AnIncompleteSequenceExpiresToNothing) {
  // Unlike a lone Esc, these prefixes give no key when the wait ends.
  for (std::string_view bytes : {"\x1b[", "\x1bO", "\x1b[15", "\x1b[[", "\xe2\x96"}) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    EXPECT_TRUE(decoder.pending()) << show(bytes);
    decoder.expire();
    EXPECT_EQ(drain(decoder), std::vector<Key>{}) << show(bytes);
    // A plain k shows that expire left no state behind; after a kept ESC [ 15 it would be taken as
    // part of the sequence.
    decoder.feed('k');
    EXPECT_EQ(drain(decoder), std::vector<Key>{Key::typed('k')}) << show(bytes);
  }
}

TEST(KeyDecoder, ResetDropsDecodedKeysAndABegunSequence) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[1");
  decoder.reset();
  EXPECT_FALSE(decoder.pending());
  // With the begun ESC [ 1 still kept, these bytes would complete ESC [ 15 ~ and give F5 instead
  // of two typed characters.
  decoder.feed("5~");
  EXPECT_EQ(drain(decoder), (std::vector<Key>{Key::typed('5'), Key::typed('~')}));
}

}  // namespace
}  // namespace qdn::platform
