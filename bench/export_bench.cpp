// qdn-export over a full-scale store (four stores of 9,999 customers): all customers to CSV
// against `cat` of the eight customer files, all customers to XLSX, each a median of in-process
// runs through the exporter's library; and the peak resident memory of
// this bench's process that one export adds, on the full store and on the demo store (rows are
// streamed, so the two should be close). Where the CSV's time goes: the same rows read and
// dropped (the records alone), written to /dev/null (the records and their fields, no file),
// and written to CSV through cells, as the other sheets take them.
// Usage: export_bench [DIR [RUNS]]   (DIR: a full store; else one is written and removed after)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "tools/export/export_run.hpp"
#include "tools/export/export_tables.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
using namespace qdn::exporting;
namespace fs = std::filesystem;

struct Sheet {
  double milliseconds = 0;
  long long rows = 0;
  std::uintmax_t bytes = 0;
};

// Each run writes a file of its own, as an export from the menu always does: one renamed over
// the last run's file would also pay for the file system writing out the new one at the rename
// (ext4 does, to keep a replaced file's contents), which is no cost of the export itself.
Sheet timeExport(const HandOverState& state, SheetFormat format, const fs::path& out, int runs) {
  ExportRequest request;
  request.kind = ExportKind::customers;
  request.format = format;
  Sheet sheet;
  int run = 0;
  std::vector<fs::path> written;
  sheet.milliseconds = medianMilliseconds(
      runs, [&] { sheet.rows = runExport(state, request).tally.rows; },
      [&] {
        written.push_back(out.parent_path() / (out.stem().string() + "-" + std::to_string(++run) +
                                               out.extension().string()));
        request.output = written.back().string();
      });
  sheet.bytes = fs::file_size(written.back());
  for (const fs::path& path : written) fs::remove(path);
  return sheet;
}

// A sheet that drops every row: what reading the records costs.
struct Dropped : SheetWriter {
  void header(const std::vector<Column>&) override {}
  void row(const Row&) override {}
  void recordRow(const Row&, std::span<const RecordPart>, const HandOverState&,
                 DamageCount&) override {}
  void finish() override {}
};

// The CSV sheet fed cells only: record rows through the cells, as before the straight path.
struct ThroughCells : SheetWriter {
  explicit ThroughCells(const fs::path& out) : csv(csvWriter(out.string(), false)) {}
  void header(const std::vector<Column>& columns) override { csv->header(columns); }
  void row(const Row& cells) override { csv->row(cells); }
  void finish() override { csv->finish(); }
  std::unique_ptr<SheetWriter> csv;
};

template <class MakeSheet>
double timeCustomers(const HandOverState& state, int runs, const MakeSheet& makeSheet) {
  ExportRequest request;
  request.kind = ExportKind::customers;
  return medianMilliseconds(runs, [&] {
    ExportTally tally;
    auto sheet = makeSheet();
    writeRecords(state, request, *sheet, tally);
    sheet->finish();
  });
}

// The peak resident memory one export adds, in kB.
long addedPeakKb(const HandOverState& state, SheetFormat format, const fs::path& out) {
  ExportRequest request;
  request.kind = ExportKind::customers;
  request.format = format;
  request.output = out.string();
  resetPeak();
  long before = statusKilobytes("VmRSS");
  runExport(state, request);
  return statusKilobytes("VmHWM") - before;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  return inScratchDirectory("export_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    HandOverState state = storeState(data);
    catMilliseconds(customerFiles(data));  // the page cache warm for both
    std::vector<double> floor;
    for (int r = 0; r < runs; ++r) floor.push_back(catMilliseconds(customerFiles(data)));
    double cat = median(floor);
    Sheet csv = timeExport(state, SheetFormat::csv, scratch / "customers.csv", runs);
    Sheet xlsx = timeExport(state, SheetFormat::xlsx, scratch / "customers.xlsx", runs);
    double reading = timeCustomers(state, runs, [] { return std::make_unique<Dropped>(); });
    double cells = timeCustomers(
        state, runs, [&] { return std::make_unique<ThroughCells>(scratch / "cells.csv"); });
    double formatting = timeCustomers(state, runs, [] { return csvWriter("/dev/null", false); });
    std::printf("%d runs, median: cat of the customer files %.1f ms\n", runs, cat);
    std::printf("CSV:  %lld customers in %.1f ms (%ju bytes), %.1f x cat\n", csv.rows,
                csv.milliseconds, csv.bytes, csv.milliseconds / cat);
    std::printf(
        "  of which reading the records %.1f ms, the fields %.1f ms more (written to "
        "/dev/null), the rest the file's writing and placing; CSV through cells %.1f ms\n",
        reading, formatting - reading, cells);
    std::printf("XLSX: %lld customers in %.1f ms (%ju bytes)\n", xlsx.rows, xlsx.milliseconds,
                xlsx.bytes);

    fs::create_directories(scratch / "demo");
    HandOverState demo = storeState(writeStore(scratch / "demo", demo::DemoScale::demo));
    for (SheetFormat format : {SheetFormat::csv, SheetFormat::xlsx}) {
      const char* name = format == SheetFormat::csv ? "CSV" : "XLSX";
      long full = addedPeakKb(state, format, scratch / "full.sheet");
      long small = addedPeakKb(demo, format, scratch / "small.sheet");
      std::printf("%s: peak resident memory an export adds: full store %ld kB, demo store %ld kB\n",
                  name, full, small);
    }
    std::printf("goals: CSV within 5 x cat (%s), XLSX under 2 s (%s)\n",
                csv.milliseconds <= 5 * cat ? "met" : "missed",
                xlsx.milliseconds < 2000 ? "met" : "missed");
  });
}
