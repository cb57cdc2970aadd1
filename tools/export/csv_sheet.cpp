// The CSV sheet: RFC 4180, a header row, CR LF after every row, UTF-8. Rows of record fields
// are written straight from the records' bytes into one buffer, which goes to the file in
// pieces of 128 kB: a customer export is millions of fields, and a cell, a string or a
// call into the C library per field is most of its time.
#include <array>
#include <cstdio>
#include <cstring>

#include "records/option_lists.hpp"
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

class CsvSheet : public SheetWriter {
 public:
  CsvSheet(const std::string& path, bool excel) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) fail();
    std::setvbuf(file_, nullptr, _IONBF, 0);  // out_ is the buffer
    out_.reserve(piece + (4 << 10));          // a piece and the row that fills it
    if (excel) out_ = "\xEF\xBB\xBF";
  }
  ~CsvSheet() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  void header(const std::vector<Column>& columns) override {
    for (const Column& column : columns) {
      next();
      appendQuoted(out_, column.header);
    }
    endLine();
  }
  void row(const Row& cells) override {
    for (const Cell& cell : cells) {
      next();
      appendCell(out_, cell);
    }
    endLine();
  }
  void recordRow(const Row& leading, std::span<const RecordPart> parts, const HandOverState& state,
                 DamageCount& damage) override {
    for (const Cell& cell : leading) {
      next();
      appendCell(out_, cell);
    }
    for (const RecordPart& part : parts)
      for (const FieldSpec& field : part.fields) addField(field, part.bytes, state, damage);
    endLine();
  }
  void finish() override {
    std::FILE* file = file_;
    if (!out_.empty()) put();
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
  // The comma before every field of a line but the first.
  void next() {
    if (fieldsInLine_++ > 0) out_ += ',';
  }
  // A field of a record, and the entry's text beside an option number that reads.
  void addField(const FieldSpec& field, std::string_view record, const HandOverState& state,
                DamageCount& damage) {
    std::string_view bytes = record.substr(static_cast<std::size_t>(field.offset),
                                           static_cast<std::size_t>(field.width));
    bool damaged = false;
    FieldValue value = valueOf(bytes, field.kind, damaged);
    if (damaged) ++damage.values;
    next();
    appendValue(out_, value);
    if (field.kind != FieldKind::option) return;
    next();
    if (value.type == CellType::number)
      out_ += options_.entry(state, field.optionList, value.number);
  }
  void endLine() {
    out_ += "\r\n";
    fieldsInLine_ = 0;
    if (out_.size() >= piece) put();
  }
  void put() {
    if (std::fwrite(out_.data(), 1, out_.size(), file_) != out_.size()) fail();
    out_.clear();
  }
  [[noreturn]] void fail() const {
    throw ExportError("cannot write " + path_ + ": " + std::strerror(errno));
  }

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string out_;
  int fieldsInLine_ = 0;
  OptionFields options_;
};

}  // namespace

std::unique_ptr<SheetWriter> csvWriter(const std::string& path, bool excel) {
  return std::make_unique<CsvSheet>(path, excel);
}

}  // namespace qdn::exporting
