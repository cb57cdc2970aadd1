// Where the rows of an export go: a CSV file (RFC 4180) or an XLSX workbook of one sheet. The
// rows are streamed; neither writer keeps more than a buffer of them in memory. Failures to
// write throw ExportError naming the file.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/hand_over_state.hpp"
#include "tools/export/export_fields.hpp"

namespace qdn::exporting {

struct ExportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The fields of one record a row shows, and the record's bytes they stand in.
struct RecordPart {
  std::span<const FieldSpec> fields;
  std::string_view bytes;
};

class SheetWriter {
 public:
  virtual ~SheetWriter() = default;
  // Once, before the first row.
  virtual void header(const std::vector<Column>& columns) = 0;
  virtual void row(const Row& cells) = 0;
  // A row of the cells the exporter adds (a store, a record number) and then the fields of
  // records (two cells for an option field, as addCells makes them), the values that do not
  // read counted into damage. This one makes the cells and writes them through row(); a
  // writer may instead write the fields straight from the bytes, the same values.
  virtual void recordRow(const Row& leading, std::span<const RecordPart> parts,
                         const HandOverState& state, DamageCount& damage);
  // Finishes the file; what was written is complete only once this returns.
  virtual void finish() = 0;

 private:
  Row cells_;  // recordRow's, reused from row to row
};

// The file at path, which the caller has created empty. A byte-order mark starts it when
// `excel` asks for one (Excel reads a CSV file as UTF-8 only then).
std::unique_ptr<SheetWriter> csvWriter(const std::string& path, bool excel);
// sheetName: the name of the workbook's one sheet. Throws ExportError where the build has no
// XLSX library.
std::unique_ptr<SheetWriter> xlsxWriter(const std::string& path, const std::string& sheetName);
// Whether xlsxWriter can write a workbook in this build.
bool canWriteXlsx();

}  // namespace qdn::exporting
