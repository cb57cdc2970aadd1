// A build without libxlsxwriter: CSV only, and a clear word when XLSX is asked for.
#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

std::unique_ptr<SheetWriter> xlsxWriter(const std::string&, const std::string&) {
  throw ExportError("this build writes CSV only: it was built without libxlsxwriter");
}

bool canWriteXlsx() { return false; }

}  // namespace qdn::exporting
