// The command line of qdn-export.
#include <array>
#include <stdexcept>

#include "tools/export/export_cells.hpp"
#include "tools/export/export_request.hpp"

namespace qdn::exporting {

namespace {

// Turns the command line into an ExportRequest in two steps. parseExportArguments takes the kind
// from the first argument, then walks the options and converts each value as it meets it;
// checkRequest afterwards judges the options together and settles the format. Every problem leaves
// through refuse as an exception, so a caller never receives a half-checked request. One table of
// names serves the lookup in both directions.
struct KindName {
  ExportKind kind;
  std::string_view name;
};

// A new kind needs a row here and a larger size: without the row kindNamed does not find it and
// kindName gives "". A size beyond the rows would add entries with an empty name, which an empty
// argument would match.
constexpr std::array<KindName, 7> kindNames{{
    {ExportKind::customers, "customers"},
    {ExportKind::invoices, "invoices"},
    {ExportKind::merchandise, "merchandise"},
    {ExportKind::players, "players"},
    {ExportKind::misc, "misc"},
    {ExportKind::titles, "titles"},
    {ExportKind::logs, "logs"},
}};

// Being noreturn lets storeOf and formatNamed end in a refusal without a return value.
[[noreturn]] void refuse(const std::string& problem) {
  throw std::invalid_argument(problem + "\n" + exportUsage);
}

int storeOf(const std::string& text) {
  if (text == "A" || text == "a") return 0;
  // The length test keeps "12" from passing as store 1; "3" gives '3' - '0' = 3.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') return text[0] - '0';
  refuse("--store takes 1 to 4 or A, not \"" + text + "\"");
}

// Hands back the text as typed and drops the numbers read; dayKey reads them again.
std::string dateOf(const std::string& option, const std::string& text) {
  int year = 0, month = 0, day = 0;
  if (!readDate(text, year, month, day))
    refuse(option + " takes a date MM-DD-YYYY, not \"" + text + "\"");
  return text;
}

// YYYYMMDD of a checked date, for putting two in order.
int dayKey(const std::string& text) {
  int year = 0, month = 0, day = 0;
  readDate(text, year, month, day);
  // The texts themselves would sort by month: "12-31-2026" comes after "01-01-2027", while the
  // keys 20261231 and 20270101 stand in the right order.
  return (year * 100 + month) * 100 + day;
}

SheetFormat formatNamed(const std::string& text) {
  if (text == "csv") return SheetFormat::csv;
  if (text == "xlsx") return SheetFormat::xlsx;
  refuse("--format takes csv or xlsx, not \"" + text + "\"");
}

std::optional<SheetFormat> formatOfName(const std::string& file) {
  std::size_t dot = file.rfind('.');
  // A slash after the last dot means the dot belongs to a directory: "out.d/list" has no
  // extension.
  if (dot == std::string::npos || file.find('/', dot) != std::string::npos) return std::nullopt;
  std::string extension = file.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == "csv") return SheetFormat::csv;
  if (extension == "xlsx") return SheetFormat::xlsx;
  return std::nullopt;
}

// Checks what only the whole line can tell: the options the kind takes, the dates' order.
void checkRequest(ExportRequest& request, bool storeGiven, std::optional<SheetFormat> format) {
  ExportKind kind = request.kind;
  if (request.output.empty()) refuse("the file to write is missing (-o FILE)");
  if (storeGiven && kind != ExportKind::customers) refuse("--store is for customers");
  if (request.membersOnly && kind != ExportKind::customers)
    refuse("--members-only is for customers");
  if (request.items && kind != ExportKind::invoices) refuse("--items is for invoices");
  // Comes before the order check below, since dayKey ignores whether its text could be read.
  if (takesDates(kind) && (request.from.empty() || request.to.empty()))
    refuse(std::string(kindName(kind)) + " need --from and --to");
  if (!takesDates(kind) && (!request.from.empty() || !request.to.empty()))
    refuse("--from and --to are for invoices and logs");
  // Equal dates pass, which gives an export of a single day.
  if (takesDates(kind) && dayKey(request.to) < dayKey(request.from))
    refuse("--to lies before --from");
  // A format given by option wins over the name: "-o list.csv --format xlsx" writes xlsx.
  if (!format) format = formatOfName(request.output);
  if (!format) refuse("say --format csv or xlsx, or name the file .csv or .xlsx");
  request.format = *format;
  // Only possible once the format is settled, because request.format starts out as csv.
  if (request.excel && request.format != SheetFormat::csv) refuse("--excel is for CSV");
}

}  // namespace

std::optional<ExportKind> kindNamed(std::string_view name) {
  for (const KindName& entry : kindNames)
    if (entry.name == name) return entry.kind;
  return std::nullopt;
}

std::string_view kindName(ExportKind kind) {
  for (const KindName& entry : kindNames)
    if (entry.kind == kind) return entry.name;
  return "";
}

bool takesDates(ExportKind kind) {
  return kind == ExportKind::invoices || kind == ExportKind::logs;
}

ExportRequest parseExportArguments(std::span<const std::string> arguments) {
  if (arguments.empty()) refuse("say what to export");
  ExportRequest request;
  std::optional<ExportKind> kind = kindNamed(arguments[0]);
  if (!kind) refuse("nothing to export is called \"" + arguments[0] + "\"");
  request.kind = *kind;
  // The store number cannot tell this: "--store A" gives 0, the same as no option, and must still
  // be refused for other kinds.
  bool storeGiven = false;
  std::optional<SheetFormat> format;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Moves i on to the value, so the loop does not take it for an option. The reference option
    // still names the earlier argument, which keeps the messages right. In "--from --to" the
    // second word is taken as the value, and dateOf refuses it.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) refuse(option + " needs a value");
      return arguments[++i];
    };
    if (option == "--store") {
      request.store = storeOf(value());
      storeGiven = true;
    } else if (option == "--members-only") {
      request.membersOnly = true;
    } else if (option == "--items") {
      request.items = true;
    } else if (option == "--from") {
      request.from = dateOf(option, value());
    } else if (option == "--to") {
      request.to = dateOf(option, value());
    } else if (option == "--format") {
      format = formatNamed(value());
    } else if (option == "--excel") {
      request.excel = true;
    } else if (option == "-o" || option == "--output") {
      request.output = value();
    } else if (option == "--settings") {
      request.settingsFile = value();
    } else {
      refuse("unknown option \"" + option + "\"");
    }
  }
  checkRequest(request, storeGiven, format);
  return request;
}

}  // namespace qdn::exporting
