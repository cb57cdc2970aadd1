// The CSV sheet: RFC 4180, a header row, CR LF after every row, UTF-8.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

namespace {

bool needsQuotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

void appendQuoted(std::string& out, std::string_view text) {
  if (!needsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Money with two decimals, a count whole, any other number as short as it reads back.
void appendNumber(std::string& out, double value, int decimals) {
  char buffer[64];
  std::to_chars_result written =
      decimals >= 0
          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
          : std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, written.ptr);
}

void appendDigits(std::string& out, int value, int digits) {
  char buffer[8];
  for (int i = digits - 1; i >= 0; --i, value /= 10)
    buffer[i] = static_cast<char>('0' + value % 10);
  out.append(buffer, static_cast<std::size_t>(digits));
}

void appendDate(std::string& out, const Cell& cell) {
  appendDigits(out, cell.year, 4);
  out += '-';
  appendDigits(out, cell.month, 2);
  out += '-';
  appendDigits(out, cell.day, 2);
}

void appendField(std::string& out, const Cell& cell) {
  switch (cell.type) {
    case CellType::empty: return;
    case CellType::text: return appendQuoted(out, cell.text);
    case CellType::number: return appendNumber(out, cell.number, cell.decimals);
    case CellType::date: return appendDate(out, cell);
  }
}

class CsvSheet : public SheetWriter {
 public:
  CsvSheet(const std::string& path, bool excel) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) fail();
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    if (excel) put("\xEF\xBB\xBF");
  }
  ~CsvSheet() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  void header(const std::vector<Column>& columns) override {
    line_.clear();
    for (const Column& column : columns) {
      if (&column != &columns.front()) line_ += ',';
      appendQuoted(line_, column.header);
    }
    endLine();
  }
  void row(const Row& cells) override {
    line_.clear();
    for (const Cell& cell : cells) {
      if (&cell != cells.begin()) line_ += ',';
      appendField(line_, cell);
    }
    endLine();
  }
  void finish() override {
    std::FILE* file = file_;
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
  void endLine() {
    line_ += "\r\n";
    put(line_);
  }
  void put(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
  }
  [[noreturn]] void fail() const {
    throw ExportError("cannot write " + path_ + ": " + std::strerror(errno));
  }

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string line_;
};

}  // namespace

std::string csvField(const Cell& cell) {
  std::string field;
  appendField(field, cell);
  return field;
}

std::unique_ptr<SheetWriter> csvWriter(const std::string& path, bool excel) {
  return std::make_unique<CsvSheet>(path, excel);
}

}  // namespace qdn::exporting
