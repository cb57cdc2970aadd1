// The CSV sheet: RFC 4180, a header row, CR LF after every row, UTF-8.
#include <cstdio>
#include <cstring>

#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

namespace {

std::string quoted(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string numberField(double value, int decimals) {
  char buffer[64];
  if (decimals >= 0)
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  else
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string dateField(const Cell& cell) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", cell.year, cell.month, cell.day);
  return buffer;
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
    for (const Column& column : columns) append(quoted(column.header));
    endLine();
  }
  void row(const Row& cells) override {
    line_.clear();
    for (const Cell& cell : cells) append(csvField(cell));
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
  void append(const std::string& field) {
    if (!line_.empty() || started_) line_ += ',';
    started_ = true;
    line_ += field;
  }
  void endLine() {
    line_ += "\r\n";
    started_ = false;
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
  bool started_ = false;
};

}  // namespace

std::string csvField(const Cell& cell) {
  switch (cell.type) {
    case CellType::empty: return "";
    case CellType::text: return quoted(cell.text);
    case CellType::number: return numberField(cell.number, cell.decimals);
    case CellType::date: return dateField(cell);
  }
  return "";
}

std::unique_ptr<SheetWriter> csvWriter(const std::string& path, bool excel) {
  return std::make_unique<CsvSheet>(path, excel);
}

}  // namespace qdn::exporting
