// The XLSX sheet through libxlsxwriter in its constant-memory mode: each row goes to a
// temporary file as soon as the next one starts, so a sheet of 40,000 customers takes no more
// memory than one of ten. One sheet, the header row bold and frozen, column widths from the
// layout, money with two decimals, dates as date cells.
#include <xlsxwriter.h>

#include "tools/export/csv_text.hpp"
#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

namespace {

// The first day a workbook's date cells can hold (its day 1 is January 1, 1900).
constexpr int firstDateYear = 1900;
// The rows one sheet holds, the header among them.
constexpr lxw_row_t sheetRows = 1048576;

class XlsxSheet : public SheetWriter {
 public:
  XlsxSheet(const std::string& path, const std::string& sheetName) : path_(path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(path.c_str(), &options);
    if (workbook_ == nullptr) throw ExportError("cannot write " + path_);
    sheet_ = workbook_add_worksheet(workbook_, sheetName.c_str());
    headerFormat_ = workbook_add_format(workbook_);
    format_set_bold(headerFormat_);
    moneyFormat_ = numberFormat("0.00");
    countFormat_ = numberFormat("0");
    dateFormat_ = numberFormat("yyyy-mm-dd");
  }
  ~XlsxSheet() override {
    // A workbook left unfinished (an error part-way) is closed so its temporary files go.
    if (workbook_ != nullptr) workbook_close(workbook_);
  }

  void header(const std::vector<Column>& columns) override {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      auto column = static_cast<lxw_col_t>(c);
      worksheet_set_column(sheet_, column, column, columns[c].width, nullptr);
      check(worksheet_write_string(sheet_, 0, column, columns[c].header.c_str(), headerFormat_));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
  }

  void row(const Row& cells) override {
    if (row_ + 1 >= sheetRows)
      throw ExportError("cannot write " + path_ +
                        ": more rows than one sheet holds; export fewer days");
    ++row_;
    for (std::size_t c = 0; c < cells.size(); ++c) write(static_cast<lxw_col_t>(c), cells[c]);
  }

  void finish() override {
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
      throw ExportError("cannot write " + path_ + ": " + lxw_strerror(error));
  }

 private:
  lxw_format* numberFormat(const char* pattern) {
    lxw_format* format = workbook_add_format(workbook_);
    format_set_num_format(format, pattern);
    return format;
  }

  void write(lxw_col_t column, const Cell& cell) {
    switch (cell.type) {
      case CellType::empty: return;
      case CellType::text:
        return check(worksheet_write_string(sheet_, row_, column, cell.text.c_str(), nullptr));
      case CellType::number:
        return check(worksheet_write_number(sheet_, row_, column, cell.number, formatOf(cell)));
      case CellType::date: return writeDate(column, cell);
    }
  }

  // A date before the workbook's first day stays a date in writing: its ISO text.
  void writeDate(lxw_col_t column, const Cell& cell) {
    if (cell.year < firstDateYear) {
      check(worksheet_write_string(sheet_, row_, column, csvField(cell).c_str(), nullptr));
      return;
    }
    lxw_datetime date{cell.year, cell.month, cell.day, 0, 0, 0};
    check(worksheet_write_datetime(sheet_, row_, column, &date, dateFormat_));
  }

  lxw_format* formatOf(const Cell& cell) const {
    if (cell.decimals == 2) return moneyFormat_;
    if (cell.decimals == 0) return countFormat_;
    return nullptr;
  }

  void check(lxw_error error) const {
    if (error != LXW_NO_ERROR)
      throw ExportError("cannot write " + path_ + ": " + lxw_strerror(error));
  }

  std::string path_;
  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* headerFormat_ = nullptr;
  lxw_format* moneyFormat_ = nullptr;
  lxw_format* countFormat_ = nullptr;
  lxw_format* dateFormat_ = nullptr;
  lxw_row_t row_ = 0;
};

}  // namespace

std::unique_ptr<SheetWriter> xlsxWriter(const std::string& path, const std::string& sheetName) {
  return std::make_unique<XlsxSheet>(path, sheetName);
}

bool canWriteXlsx() { return true; }

}  // namespace qdn::exporting
