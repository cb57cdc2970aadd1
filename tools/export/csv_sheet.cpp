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
  const std::string& entry(const HandOverState& state, int list, double number) {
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
    for (const RecordPart& part : parts) {
      std::string_view record = padded(part.bytes);
      for (const FieldSpec& field : part.fields) addField(field, record, state, damage);
    }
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

  // The record's bytes in record_, with the room on both sides putStraight may read.
  std::string_view padded(std::string_view bytes) {
    record_.resize(bytes.size() + 2 * straightPadding);
    std::memcpy(record_.data() + straightPadding, bytes.data(), bytes.size());
    return {record_.data() + straightPadding, bytes.size()};
  }
  // A field of a record, and the entry's text beside an option number that reads.
  void addField(const FieldSpec& field, std::string_view record, const HandOverState& state,
                DamageCount& damage) {
    auto offset = static_cast<std::size_t>(field.offset),
         width = static_cast<std::size_t>(field.width);
    StraightField straight;
    if (offset + width <= record.size()) {
      makeRoom(straightRoom(width) + 1);
      straight = putStraight(cursor_, record.data() + offset, width, field.kind);
    }
    bool isNumber = straight.isNumber();
    double number = static_cast<double>(straight.units);
    if (straight.end != nullptr) {
      cursor_ = straight.end;
      *cursor_++ = ',';
      ++fieldsInLine_;
    } else {
      std::string_view bytes = record.substr(offset, width);
      bool damaged = false;
      FieldValue value = valueOf(bytes, field.kind, damaged);
      if (damaged) ++damage.values;
      text_.clear();
      appendValue(text_, value);
      putField(text_);
      isNumber = value.type == CellType::number;
      number = value.number;
    }
    if (field.kind != FieldKind::option) return;
    putField(isNumber ? options_.entry(state, field.optionList, number) : std::string_view());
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
