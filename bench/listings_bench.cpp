// A listing run of each kind over a full-scale store (500 players and 500 misc. items) against
// two floors: cat of the kind's item file into a file, and in this process one read() of the
// item file and one write() of as many bytes as the run printed. The run is the heaviest the
// criteria allow: every status, all 25 columns, headings, condensed print, 8 lines an inch, the
// whole range, through the file printer into a new file, from Esc on page 2 (printListing, with
// Enter at the printer check) to the end of the job. Medians of the runs; the store is written
// once by the demo writer unless a directory is given.
// Usage: listings_bench [STORE-DIRECTORY [RUNS]]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "frame/program_start.hpp"
#include "listings/listing_printing.hpp"
#include "listings/listing_program.hpp"
#include "listings/unit_lines.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

struct ListingRun {
  double milliseconds = 0;
  std::uintmax_t printedBytes = 0;
  double buildingLines = 0;  // the unit lines alone, built from the records and dropped
};

// The program on the headless platform, printing to a fresh file of the scratch directory.
struct BenchProgram {
  BenchProgram(const listings::ListingKind& kind, const std::string& data, const fs::path& scratch)
      : headless(scratch / "PRINTER.OUT"),
        context(headless.on, storeState(data), traitsOf(kind.program)),
        program(kind) {}
  // Start-up, then the heaviest criteria over the whole range.
  void start() {
    startProgram(context);
    listings::startListingProgram(context, program);
    for (int k = 3; k <= 10; ++k) program.criteria[static_cast<std::size_t>(k)] = "Y";
    program.criteria[listings::criterion::specialPrint] = "N";
    program.criteria[listings::criterion::linesPerInch] = "8";
    program.selected.fill("Y");
  }

  BenchPlatform headless;
  ProgramContext context;
  listings::ListingProgram program;
};

ListingRun runListing(const listings::ListingKind& kind, const std::string& data,
                      const fs::path& scratch) {
  BenchProgram bench(kind, data, scratch);
  bench.start();
  Clock::time_point start = Clock::now();
  listings::printListing(bench.context, bench.program);
  double milliseconds = millisecondsSince(start);
  return {milliseconds, fs::file_size(bench.headless.printerFile), 0};
}

// The same records read and their lines built, with nothing printed.
double buildLines(const listings::ListingKind& kind, const std::string& data,
                  const fs::path& scratch) {
  BenchProgram bench(kind, data, scratch);
  bench.start();
  Clock::time_point start = Clock::now();
  listings::UnitLines unitLines(bench.context, bench.program);
  bench.program.units.readInOrder();
  std::size_t characters = 0;
  for (int r = 1, last = bench.program.units.recordCount(); r <= last; ++r) {
    InventoryRecord unit = bench.program.units.readInventoryRecord(r);
    if (!listings::isListed(bench.program, unit)) continue;
    characters += unitLines.lineOf(unit, r).size();
  }
  double milliseconds = millisecondsSince(start);
  if (characters == 0) throw std::runtime_error("no unit listed");
  return milliseconds;
}

std::string itemFile(const listings::ListingKind& kind, const std::string& data) {
  return data + (kind.inventory == InventoryKind::players ? "PLAYERS.FIL" : "MISC.FIL");
}

double catFloor(const std::string& file, const fs::path& scratch) {
  return commandMilliseconds(
      "cat " + shellQuoted(file) + " > " + shellQuoted((scratch / "CAT.OUT").string()),
      "cat failed");
}

// One read() of the item file and one write() of the run's bytes into a new file.
double inProcessFloor(const std::string& file, std::uintmax_t printedBytes,
                      const fs::path& scratch) {
  std::string out = (scratch / "FLOOR.OUT").string();
  fs::remove(out);
  std::vector<char> buffer(std::max<std::uintmax_t>(fs::file_size(file), printedBytes));
  Clock::time_point start = Clock::now();
  int in = ::open(file.c_str(), O_RDONLY);
  int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || to < 0) throw std::runtime_error("cannot open the floor's files");
  bool done = ::read(in, buffer.data(), fs::file_size(file)) >= 0 &&
              ::write(to, buffer.data(), printedBytes) == static_cast<ssize_t>(printedBytes);
  ::close(in);
  ::close(to);
  double milliseconds = millisecondsSince(start);
  if (!done) throw std::runtime_error("the floor's read or write failed");
  return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  return inScratchDirectory("listings_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    for (const listings::ListingKind* kind : listings::listingKinds) {
      std::vector<double> listing, cat, floor, lines;
      ListingRun last;
      for (int r = 0; r < runs; ++r) {
        last = runListing(*kind, data, scratch);
        listing.push_back(last.milliseconds);
        cat.push_back(catFloor(itemFile(*kind, data), scratch));
        floor.push_back(inProcessFloor(itemFile(*kind, data), last.printedBytes, scratch));
        lines.push_back(buildLines(*kind, data, scratch));
      }
      double ours = median(listing), catMedian = median(cat), floorMedian = median(floor);
      std::printf("%s, %d runs, median: listing %.2f ms, cat %.2f ms (ratio %.2f), "
                  "read+write %.3f ms (ratio %.1f)\n",
                  std::string(kind->reportName).c_str(), runs, ours, catMedian, ours / catMedian,
                  floorMedian, ours / floorMedian);
      std::printf("  printed %ju bytes; building the lines alone %.2f ms\n", last.printedBytes,
                  median(lines));
      std::printf("  goal: no slower than cat (%s), within 10 times read+write (%s)\n",
                  ours <= catMedian ? "met" : "missed",
                  ours <= 10 * floorMedian ? "met" : "missed");
    }
  });
}
