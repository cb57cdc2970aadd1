// Where the rows of an export go: a CSV file (RFC 4180) or an XLSX workbook of one sheet. The
// rows are streamed; neither writer keeps more than a buffer of them in memory. Failures to
// write throw ExportError naming the file.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/export/export_fields.hpp"

namespace qdn::exporting {

struct ExportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SheetWriter {
 public:
  virtual ~SheetWriter() = default;
  // Once, before the first row.
  virtual void header(const std::vector<Column>& columns) = 0;
  virtual void row(const Row& cells) = 0;
  // Finishes the file; what was written is complete only once this returns.
  virtual void finish() = 0;
};

// The file at path, which the caller has created empty. A byte-order mark starts it when
// `excel` asks for one (Excel reads a CSV file as UTF-8 only then).
std::unique_ptr<SheetWriter> csvWriter(const std::string& path, bool excel);
// sheetName: the name of the workbook's one sheet. Throws ExportError where the build has no
// XLSX library.
std::unique_ptr<SheetWriter> xlsxWriter(const std::string& path, const std::string& sheetName);
// Whether xlsxWriter can write a workbook in this build.
bool canWriteXlsx();

// A CSV field: "12.50" for money, "2027-01-04" for a date, text quoted when it holds a comma,
// a quotation mark or a line end (quotes doubled); "" for an empty cell.
std::string csvField(const Cell& cell);

}  // namespace qdn::exporting
