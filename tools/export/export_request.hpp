// What one export is asked for: which records, which of them, into which file and format. The
// command line (export_arguments) and the menu's form both fill one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qdn::exporting {

enum class ExportKind { customers, invoices, merchandise, players, misc, titles, logs };
enum class SheetFormat { csv, xlsx };

struct ExportRequest {
  ExportKind kind = ExportKind::customers;
  int store = 0;             // customers: 1..4, 0 for all stores ("A")
  bool membersOnly = false;  // customers
  bool items = false;        // invoices: one row per item line
  std::string from, to;      // invoices and logs: "MM-DD-YYYY", both days included
  SheetFormat format = SheetFormat::csv;
  bool excel = false;  // CSV: a byte-order mark first
  std::string output;
  std::optional<std::string> settingsFile;
};

// "customers" .. "logs" as a kind, and back.
std::optional<ExportKind> kindNamed(std::string_view name);
std::string_view kindName(ExportKind kind);
// Whether the kind takes --from and --to.
bool takesDates(ExportKind kind);

inline constexpr const char* exportUsage =
    "usage: qdn-export WHAT [options] -o FILE\n"
    "  WHAT: customers [--store 1..4|A] [--members-only]\n"
    "        invoices --from MM-DD-YYYY --to MM-DD-YYYY [--items]\n"
    "        merchandise | players | misc | titles\n"
    "        logs --from MM-DD-YYYY --to MM-DD-YYYY\n"
    "  --format csv|xlsx   (default: from the file name's extension)\n"
    "  --excel             CSV with a byte-order mark, for Excel\n"
    "  --settings FILE     (default: $QDN_SETTINGS, else ./qdn.conf)";

// The request of the arguments after the program's name. Throws std::invalid_argument naming
// what is wrong.
ExportRequest parseExportArguments(std::span<const std::string> arguments);

}  // namespace qdn::exporting
