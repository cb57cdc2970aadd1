// Fixed record layouts as tables. A layout is a tag type that names its record length and a
// constexpr table of (name, offset, width) in record order; the table is checked at compile time
// to tile the record exactly. Field handles carry their layout's tag, so a field of one layout
// cannot address a record of another. A record value holds the raw bytes of one record: reading
// a field never fails (text as it stands, numbers by the text-to-number rule) and writing one
// field leaves every other byte as it was, so fields nobody interprets survive a rewrite.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"
#include "frame/numbers.hpp"

namespace qdn {

// What a field holds, for showing it outside the suite (a spreadsheet): text as it stands, a
// number, money (two decimals), a count (a whole number), a date "MM-DD-YYYY", or an option
// number naming an entry of one list of optionText.
enum class FieldKind { text, number, money, count, date, option };

// One entry of a layout table. index is 1.. for the entries of a run (movieRents[2]), else 0.
struct FieldSpec {
  std::string_view name;
  int index = 0;
  int offset = 0;
  int width = 0;
  FieldKind kind = FieldKind::text;
  int optionList = 0;  // kind option: the list of optionText

  static constexpr std::size_t count = 1;
  constexpr void appendTo(FieldSpec*& out) const { *out++ = *this; }
};

// A stretch of the record that no program of the suite interprets; kept byte for byte.
constexpr FieldSpec keptField(int offset, int width) { return {"(kept)", 0, offset, width}; }

// A field of the layout Layout.
template <class Layout>
struct Field : FieldSpec {
  constexpr Field(std::string_view fieldName, int fieldOffset, int fieldWidth, int fieldIndex = 0)
      : FieldSpec{fieldName, fieldIndex, fieldOffset, fieldWidth} {}
  constexpr Field(std::string_view fieldName, int fieldOffset, int fieldWidth, FieldKind fieldKind,
                  int list = 0)
      : FieldSpec{fieldName, 0, fieldOffset, fieldWidth, fieldKind, list} {}
};

// The statistics periods; the index is the one the files count by (A = 1, B = 2, C = 3).
enum class Period { A = 1, B = 2, C = 3 };
constexpr int periodIndex(Period period) { return static_cast<int>(period); }
// "A", "B" or "C" as a period; any other letter gives none.
std::optional<Period> periodOfLetter(char letter);

// N fields of one name side by side (the three periods, the ten item slots): entry i (1..N) lies
// at offset + (i - 1) * stride. An index outside 1..N throws: a compile error in a constant.
template <class Layout, int N>
struct FieldRun {
  std::string_view name;
  int offset = 0;
  int width = 0;
  int stride = 0;  // 0: the width
  FieldKind kind = FieldKind::text;

  static constexpr std::size_t count = N;

  constexpr Field<Layout> operator[](int i) const {
    if (i < 1 || i > N) throw std::out_of_range("no such entry of " + std::string(name));
    Field<Layout> entry(name, offset + (i - 1) * step(), width, i);
    entry.kind = kind;
    return entry;
  }
  constexpr Field<Layout> operator[](Period period) const requires(N == 3) {
    return (*this)[periodIndex(period)];
  }
  constexpr void appendTo(FieldSpec*& out) const {
    for (int i = 1; i <= N; ++i) *out++ = (*this)[i];
  }

 private:
  constexpr int step() const { return stride == 0 ? width : stride; }
};

// The table of a layout from its fields and runs, in the order given.
template <class... Parts>
consteval auto tableOf(const Parts&... parts) {
  std::array<FieldSpec, (Parts::count + ...)> table{};
  FieldSpec* out = table.data();
  (parts.appendTo(out), ...);
  return table;
}

// True when the fields, taken in offset order, cover 0..length with no gap and no overlap.
template <std::size_t N>
constexpr bool tilesExactly(std::array<FieldSpec, N> fields, int length) {
  std::sort(fields.begin(), fields.end(),
            [](const FieldSpec& a, const FieldSpec& b) { return a.offset < b.offset; });
  int next = 0;
  for (const FieldSpec& field : fields) {
    if (field.width <= 0 || field.offset != next) return false;
    next += field.width;
  }
  return next == length;
}

template <class Layout>
constexpr bool isTiledLayout() {
  return tilesExactly(Layout::table, Layout::length);
}

namespace detail {
std::string padded(std::string_view bytes, int length);
std::string_view fieldView(const std::string& bytes, const FieldSpec& field);
void putText(std::string& bytes, const FieldSpec& field, std::string_view value);
void putNumber(std::string& bytes, const FieldSpec& field, Number value);
bool isBlankText(std::string_view text);
}  // namespace detail

// The bytes of one record where they already lie (a file's read-ahead window), read as a Record
// reads them: for a pass that only looks. The bytes are the record's whole length and must
// outlive the view.
template <class Layout>
class RecordView : public Layout {
 public:
  using Handle = Field<Layout>;

  explicit RecordView(std::string_view bytes) : bytes_(bytes) {}

  std::string_view view(Handle field) const {
    return bytes_.substr(static_cast<std::size_t>(field.offset),
                         static_cast<std::size_t>(field.width));
  }
  double number(Handle field) const { return textToNumber(view(field)); }
  bool isBlank(Handle field) const { return detail::isBlankText(view(field)); }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// One record of the layout: exactly Layout::length bytes. The layout's field handles are
// members, so both CustomerAddressRecord::lastName and record.lastName name a field.
template <class Layout>
class Record : public Layout {
 public:
  static_assert(isTiledLayout<Layout>(), "the fields must tile the record exactly");
  using Handle = Field<Layout>;
  using View = RecordView<Layout>;

  // A record of blanks, as a record read past the end of a file.
  Record() : bytes_(Layout::length, ' ') {}
  // The bytes of a record as read, cut or blank-padded to the record length.
  explicit Record(std::string_view bytes) : bytes_(detail::padded(bytes, Layout::length)) {}

  // The field as it stands, trailing blanks kept.
  std::string text(Handle field) const { return std::string(view(field)); }
  std::string_view view(Handle field) const { return detail::fieldView(bytes_, field); }
  // The value cut or blank-padded to the field's width.
  void setText(Handle field, std::string_view value) { detail::putText(bytes_, field, value); }
  // The text-to-number rule: a blank field or one without a number reads 0.
  double number(Handle field) const { return textToNumber(view(field)); }
  // numberText of the value, left-aligned; throws ProgramError(overflow) when it does not fit.
  void setNumber(Handle field, Number value) { detail::putNumber(bytes_, field, value); }
  // Nothing but blanks.
  bool isBlank(Handle field) const { return detail::isBlankText(view(field)); }

  const std::string& bytes() const { return bytes_; }
  View asView() const { return View(bytes_); }
  bool operator==(const Record& other) const { return bytes_ == other.bytes_; }

 private:
  std::string bytes_;
};

}  // namespace qdn
