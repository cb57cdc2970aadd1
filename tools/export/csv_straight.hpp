// CSV fields written straight from a record's bytes, for the values a store's files mostly
// hold: blanks, text of printable ASCII that needs no quotes, dates that exist, money and counts
// written plainly. Eight bytes at a time where it can, so that a field takes few branches that
// depend on its bytes: a customer export is millions of fields, and a mispredicted branch costs
// as much as the rest of a field. Any other value comes back for the full reading (valueOf and
// appendValue), which also gives these the same bytes: the tests hold the two ways together.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "records/record_layout.hpp"
#include "tools/export/field_reading.hpp"

namespace qdn::exporting {

static_assert(std::endian::native == std::endian::little,
              "the words below are read low byte first");

// The bytes that may be read on either side of a field given to putStraight: the sheet copies a
// record between this many bytes of its own at each end.
inline constexpr std::size_t straightPadding = 8;

// The most bytes putStraight writes at `to` for a field `width` bytes wide (words are stored
// whole, up to seven bytes past the field's end, which the next field writes over).
constexpr std::size_t straightRoom(std::size_t width) { return width + 8; }

// What a field written straight from its bytes came to (two words, returned in registers).
struct StraightField {
  static constexpr long long noNumber = std::numeric_limits<long long>::min();
  char* end = nullptr;         // past the field written; none: the field needs the full reading
  long long units = noNumber;  // a number read: its units (cents or whole) for an option
  bool isNumber() const { return units != noNumber; }
};

namespace straight {

using Word = std::uint64_t;

inline Word wordAt(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}
inline void putWord(char* to, Word word) { std::memcpy(to, &word, sizeof word); }

constexpr Word eachByte(std::uint8_t byte) { return Word{0x0101010101010101} * byte; }
constexpr Word tops = eachByte(0x80);

// The first `count` (1..8) bytes of a word.
constexpr Word lowBytes(std::ptrdiff_t count) { return ~Word{0} >> (8 * (8 - count)); }

// The top bit of every byte of a word that is not a blank: neither a space nor a zero byte.
inline Word nonBlankBytes(Word word) {
  Word x = word & eachByte(0xDF);  // a space and a zero byte both become zero
  return (((x & eachByte(0x7F)) + eachByte(0x7F)) | x) & tops;
}
inline std::ptrdiff_t lowestByte(Word marks) { return std::countr_zero(marks) >> 3; }
inline std::ptrdiff_t highestByte(Word marks) { return (63 - std::countl_zero(marks)) >> 3; }

// Whether a word has a byte of zero, or one below n (n at most 0x80): the top bit of some byte.
inline Word anyZero(Word word) { return (word - eachByte(1)) & ~word & tops; }
inline Word anyBelow(Word word, std::uint8_t n) { return (word - eachByte(n)) & ~word & tops; }

// The same trimming as reading::trimmedView, of bytes that may be read past both ends: the
// trimmed text is [first, last), empty when last is 0.
inline void trim(const char* bytes, std::ptrdiff_t width, std::ptrdiff_t& first,
                 std::ptrdiff_t& last) {
  first = last = 0;
  for (std::ptrdiff_t end = width; end > 0; end -= 8) {
    Word marks = nonBlankBytes(wordAt(bytes + end - 8));
    if (end < 8) marks &= ~lowBytes(8 - end);  // only the field's own bytes
    if (marks != 0) {
      last = end - 8 + highestByte(marks) + 1;
      break;
    }
  }
  if (last == 0) return;
  // The byte before last is no blank, so a word with one is found by then.
  for (;; first += 8) {
    Word marks = nonBlankBytes(wordAt(bytes + first));
    if (marks != 0) {
      first += lowestByte(marks);
      return;
    }
  }
}

// Printable ASCII but a comma or a quotation mark: text whose field is its bytes as they stand.
inline bool isPlainWord(Word word) {
  Word bad = (word & tops) | anyBelow(word, 0x20) | anyZero(word ^ eachByte(0x7F)) |
             anyZero(word ^ eachByte(',')) | anyZero(word ^ eachByte('"'));
  return bad == 0;
}

// A plain text of size bytes copied word by word (its last word padded with letters for the
// test); false, and nothing to keep, where a byte is not plain.
inline bool copyPlain(char* to, const char* text, std::ptrdiff_t size) {
  std::ptrdiff_t at = 0;
  for (; size - at > 8; at += 8) {
    Word word = wordAt(text + at);
    if (!isPlainWord(word)) return false;
    putWord(to + at, word);
  }
  Word keep = lowBytes(size - at);
  Word word = wordAt(text + at) & keep;
  if (!isPlainWord(word | (eachByte('A') & ~keep))) return false;
  putWord(to + at, word);
  return true;
}

// The top bit of every byte of a word that is not a digit.
inline Word nonDigitBytes(Word word) {
  Word high = (word & eachByte(0xF0)) ^ eachByte(0x30);
  Word low = ((word & eachByte(0x0F)) + eachByte(0x06)) & eachByte(0x10);
  return (((high & eachByte(0x7F)) + eachByte(0x7F)) | high | (low << 3)) & tops;
}

// A count or money of up to eight bytes already as appendUnits writes it: digits with no
// leading zero, and for money a point and two decimals. Its field is the text itself.
inline bool isCanonicalNumber(Word word, std::ptrdiff_t size, int places) {
  Word keep = lowBytes(size);
  Word nonDigits = nonDigitBytes(word) & keep;
  bool leadingZero = (word & 0xFF) == '0' && size > places + (places > 0 ? 2 : 1);
  if (places == 0) return nonDigits == 0 && !leadingZero;
  std::ptrdiff_t point = size - 3;
  if (point < 1) return false;
  Word pointMark = Word{0x80} << (8 * point);
  return nonDigits == pointMark && ((word >> (8 * point)) & 0xFF) == '.' && !leadingZero;
}

// The decimal digits of value, as to_chars writes them.
inline char* putWhole(char* to, unsigned long long value) {
  int digits = 1;
  for (unsigned long long rest = value; rest >= 10; rest /= 10) ++digits;
  char* end = to + digits;
  for (char* at = end; at != to; value /= 10) *--at = static_cast<char>('0' + value % 10);
  return end;
}

// Cents or a whole count as written: the same digits to_chars gives for their double.
inline char* putUnits(char* to, long long units, int decimals) {
  if (units < 0) *to++ = '-';
  auto magnitude = static_cast<unsigned long long>(units < 0 ? -units : units);
  if (decimals == 0) return putWhole(to, magnitude);
  to = putWhole(to, magnitude / 100);
  auto cents = static_cast<int>(magnitude % 100);
  to[0] = '.';
  to[1] = static_cast<char>('0' + cents / 10);
  to[2] = static_cast<char>('0' + cents % 10);
  return to + 3;
}

// "MM-DD-YYYY" as "YYYY-MM-DD", its digits moved: the digits of the numbers read from them.
inline char* putIsoDate(char* to, const char* date) {
  std::memcpy(to, date + 6, 4);
  to[4] = '-';
  std::memcpy(to + 5, date, 2);
  to[7] = '-';
  std::memcpy(to + 8, date + 3, 2);
  return to + 10;
}

[[gnu::always_inline]] inline StraightField putNumber(char* to, const char* text,
                                                      std::ptrdiff_t size, FieldKind kind) {
  StraightField field;
  int places = kind == FieldKind::money ? 2 : 0;
  if (kind != FieldKind::option && size <= 8) {
    Word word = wordAt(text + size - 8) >> (8 * (8 - size));  // the text in the low bytes
    if (isCanonicalNumber(word, size, places)) {
      putWord(to, word);
      field.end = to + size;
      field.units = 0;  // a number: its units are wanted for an option only
      return field;
    }
  }
  std::string_view number(text, static_cast<std::size_t>(size));
  long long units = 0;
  if (reading::readUnits(number, places, units)) {
    field.units = units;
    field.end = putUnits(to, units, places);
  }
  return field;
}

}  // namespace straight

// A field of `width` bytes at `bytes` (which may be read straightPadding bytes past both ends)
// written at `to`, which has straightRoom(width) bytes of room: the bytes of
// appendValue(valueOf()), for a value that is not damaged. Any other value, and any value of a
// kind without a straight way, comes back with no end and nothing of worth written.
[[gnu::always_inline]] inline StraightField putStraight(char* to, const char* bytes,
                                                        std::size_t width, FieldKind kind) {
  using namespace straight;
  std::ptrdiff_t first = 0, last = 0;
  trim(bytes, static_cast<std::ptrdiff_t>(width), first, last);
  StraightField field;
  if (last == 0) {
    field.end = to;
    return field;
  }
  const char* text = bytes + first;
  std::ptrdiff_t size = last - first;
  switch (kind) {
    case FieldKind::text:
      if (copyPlain(to, text, size)) field.end = to + size;
      return field;
    case FieldKind::date: {
      int year = 0, month = 0, day = 0;
      std::string_view date(text, static_cast<std::size_t>(size));
      if (reading::readDateText(date, year, month, day))
        field.end = putIsoDate(to, text);
      else if (reading::isZeroDate(date))
        field.end = to;
      return field;
    }
    case FieldKind::money:
    case FieldKind::count:
    case FieldKind::option: return putNumber(to, text, size, kind);
    default: return field;
  }
}

}  // namespace qdn::exporting
