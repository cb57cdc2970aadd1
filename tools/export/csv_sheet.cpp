// The CSV sheet: RFC 4180, a header row, CR LF after every row, UTF-8. Rows of record fields
// are written straight from the records' bytes into one buffer, which goes to the file in
// pieces of 128 kB: a customer export is millions of fields, and a cell, a string or a
// call into the C library per field is most of its time.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "records/option_lists.hpp"
#include "tools/export/csv_straight.hpp"
#include "tools/export/csv_text.hpp"
#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

namespace {

constexpr std::size_t piece = 128 << 10;

// The fields of the option lists' entries, made once for a run rather than once a row.
class OptionFields {
 public:
  std::string_view entry(const HandOverState& state, int list, double number) {
    static const std::string none;
    int item = optionItemOf(number);
    if (item < 0) return none;
    if (fields_.empty()) make(state);
    return fields_[static_cast<std::size_t>(list)][static_cast<std::size_t>(item)];
  }

 private:
  void make(const HandOverState& state) {
    fields_.resize(state.optionText.size());
    for (std::size_t list = 0; list < fields_.size(); ++list)
      for (int item = 0; item <= lastOptionItem; ++item)
        fields_[list][static_cast<std::size_t>(item)] =
            csvField(Cell::ofText(utf8Of(optionEntry(state, static_cast<int>(list), item))));
  }

  std::vector<std::array<std::string, lastOptionItem + 1>> fields_;
};

// Every field is followed by a comma as it is written; the line's end takes the last one's
// place. Before a field goes in, the buffer is made to hold the most it can take, so that the
// fields themselves write through a bare cursor.
class CsvSheet : public SheetWriter {
 public:
  CsvSheet(const std::string& path, bool excel)
      : path_(path), buffer_(new char[capacity]), cursor_(buffer_.get()) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) fail();
    std::setvbuf(file_, nullptr, _IONBF, 0);  // buffer_ is the buffer
    if (excel) putBytes("\xEF\xBB\xBF");
  }
  ~CsvSheet() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  void header(const std::vector<Column>& columns) override {
    for (const Column& column : columns) {
      text_.clear();
      appendQuoted(text_, column.header);
      putField(text_);
    }
    endLine();
  }
  void row(const Row& cells) override {
    for (const Cell& cell : cells) putCell(cell);
    endLine();
  }
  void recordRow(const Row& leading, std::span<const RecordPart> parts, const HandOverState& state,
                 DamageCount& damage) override {
    for (const Cell& cell : leading) putCell(cell);
    for (const RecordPart& part : parts) addFields(part.fields, padded(part.bytes), state, damage);
    endLine();
  }
  void finish() override {
    std::FILE* file = file_;
    if (cursor_ != buffer_.get()) put();
    file_ = nullptr;
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
      int error = errno;
      std::fclose(file);
      errno = error;
      fail();
    }
    if (std::fclose(file) != 0) fail();
  }

 private:
  // A piece and more than the widest field of any record with its comma.
  static constexpr std::size_t capacity = piece + (16 << 10);
  // Wider fields (no layout has one) take the full reading, which makes room as it goes.
  static constexpr std::size_t widestStraight = 4 << 10;

  // The record's bytes in record_, with the room on both sides putStraight may read.
  std::string_view padded(std::string_view bytes) {
    record_.resize(bytes.size() + 2 * straightPadding);
    std::memcpy(record_.data() + straightPadding, bytes.data(), bytes.size());
    return {record_.data() + straightPadding, bytes.size()};
  }
  // The fields of a record, and the entry's text beside an option number that reads. The
  // cursor is held here, where the compiler can keep it in a register through the bytes
  // stored, and handed back to the members for what takes the full reading.
  void addFields(std::span<const FieldSpec> fields, std::string_view record,
                 const HandOverState& state, DamageCount& damage) {
    char* at = cursor_;
    for (const FieldSpec& field : fields) {
      auto offset = static_cast<std::size_t>(field.offset),
           width = static_cast<std::size_t>(field.width);
      StraightField straight;
      if (offset + width <= record.size() && width <= widestStraight) {
        if (room(at) < straightRoom(width) + 1) at = putFrom(at);
        straight = putStraight(at, record.data() + offset, width, field.kind);
      }
      bool isNumber = straight.isNumber();
      double number = static_cast<double>(straight.units);
      if (straight.end != nullptr) {
        at = straight.end;
        *at++ = ',';
      } else {
        cursor_ = at;
        isNumber = fullField(record.substr(offset, width), field.kind, damage, number);
        at = cursor_;
      }
      if (field.kind != FieldKind::option) continue;
      std::string_view entry = isNumber ? options_.entry(state, field.optionList, number) : "";
      if (room(at) < entry.size() + 1) at = putFrom(at);
      std::memcpy(at, entry.data(), entry.size());
      at += entry.size();
      *at++ = ',';
    }
    cursor_ = at;
    if (!fields.empty()) ++fieldsInLine_;
  }
  // A field by the full reading, after what the buffer holds; whether it is a number, and which.
  bool fullField(std::string_view bytes, FieldKind kind, DamageCount& damage, double& number) {
    bool damaged = false;
    FieldValue value = valueOf(bytes, kind, damaged);
    if (damaged) ++damage.values;
    text_.clear();
    appendValue(text_, value);
    putField(text_);
    number = value.number;
    return value.type == CellType::number;
  }
  std::size_t room(const char* at) const {
    return static_cast<std::size_t>(buffer_.get() + capacity - at);
  }
  // The buffer up to at put away: where to go on.
  char* putFrom(char* at) {
    cursor_ = at;
    put();
    return cursor_;
  }
  void putCell(const Cell& cell) {
    text_.clear();
    appendCell(text_, cell);
    putField(text_);
  }
  void putField(std::string_view field) {
    putBytes(field);
    makeRoom(1);
    *cursor_++ = ',';
    ++fieldsInLine_;
  }
  // The comma after the line's last field, which nothing has followed, becomes its end.
  void endLine() {
    if (fieldsInLine_ > 0) {
      cursor_[-1] = '\r';
    } else {
      makeRoom(1);
      *cursor_++ = '\r';
    }
    makeRoom(1);
    *cursor_++ = '\n';
    if (static_cast<std::size_t>(cursor_ - buffer_.get()) >= piece) put();
    fieldsInLine_ = 0;
  }
  void makeRoom(std::size_t bytes) {
    if (static_cast<std::size_t>(buffer_.get() + capacity - cursor_) < bytes) put();
  }
  void putBytes(std::string_view bytes) {
    if (bytes.size() > capacity) {
      put();
      write(bytes.data(), bytes.size());
      return;
    }
    makeRoom(bytes.size());
    std::memcpy(cursor_, bytes.data(), bytes.size());
    cursor_ += bytes.size();
  }
  void put() {
    write(buffer_.get(), static_cast<std::size_t>(cursor_ - buffer_.get()));
    cursor_ = buffer_.get();
  }
  void write(const char* bytes, std::size_t size) {
    if (std::fwrite(bytes, 1, size, file_) != size) fail();
  }
  [[noreturn]] void fail() const {
    throw ExportError("cannot write " + path_ + ": " + std::strerror(errno));
  }

  std::string path_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  char* cursor_;
  int fieldsInLine_ = 0;
  std::string text_;  // a field taking the full way, before it goes in
  std::vector<char> record_;
  OptionFields options_;
};

}  // namespace

std::unique_ptr<SheetWriter> csvWriter(const std::string& path, bool excel) {
  return std::make_unique<CsvSheet>(path, excel);
}

}  // namespace qdn::exporting
