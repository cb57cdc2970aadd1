// The report shelf's cost and the reader's speed on a full store's label run (4 x 9,999
// customers, format 3, about 1,200 pages): the run printed to a file with and without the
// shelf, alternately, the medians and their ratio; then the reader opening the shelf's copy and
// going to its last page, with the heap it holds (glibc's mallinfo2) against the job's size
// (the job's bytes are mapped, as the reader maps them, not copied).
// Usage: shelf_bench [STORE-DIRECTORY [RUNS]]
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_printing.hpp"
#include "cuslabel/label_program.hpp"
#include "frame/program_start.hpp"
#include "platform/mapped_file.hpp"
#include "platform/report_shelf.hpp"
#include "tools/menu/report_reader.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

double labelRun(const std::string& data, const fs::path& scratch, const std::string& shelf) {
  fs::remove(scratch / "SORT.HLD");
  fs::remove(scratch / "PRINTER.OUT");
  BenchPlatform headless(scratch / "PRINTER.OUT");
  ProgramContext context(headless.on, storeState(data, scratch.string() + "/"),
                         traitsOf(ProgramId::cuslabel));
  context.state.station.reportShelf = shelf;
  cuslabel::LabelProgram program;
  Clock::time_point start = Clock::now();
  startProgram(context);
  cuslabel::startLabelProgram(context, program);
  program.criteria[cuslabel::entry::sortOrder] = "Z";
  program.criteria[cuslabel::entry::format] = "3";
  program.page = 2;
  program.field = cuslabel::entry::format;
  if (cuslabel::printCustomerLabels(context, program) != cuslabel::FormPage::second)
    throw std::runtime_error("the run did not come back to page 2");
  return millisecondsSince(start);
}

std::size_t heapInUse() { return mallinfo2().uordblks; }
double kilobytes(std::size_t bytes) { return static_cast<double>(bytes) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  return inScratchDirectory("shelf_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    std::string shelf = (scratch / "shelf").string() + "/";
    std::vector<double> without, with;
    for (int r = 0; r < runs; ++r) {
      fs::remove_all(shelf);
      without.push_back(labelRun(data, scratch, ""));
      with.push_back(labelRun(data, scratch, shelf));
    }
    double plain = median(without), kept = median(with);
    std::printf("%d runs, median: label run %.1f ms, with the shelf %.1f ms, cost %.1f %%\n", runs,
                plain, kept, 100 * (kept - plain) / plain);
    std::printf("goal: the shelf under 10 %% of the run (%s)\n",
                kept - plain < 0.1 * plain ? "met" : "missed");

    std::vector<platform::ShelfEntry> entries = platform::readShelf(shelf);
    if (entries.empty()) throw std::runtime_error("nothing on the shelf");
    platform::MappedFile job(platform::shelfFile(shelf, entries.front().stem, "prn"));
    std::string_view bytes = job.bytes();
    std::vector<double> opening;
    int pages = 0;
    std::size_t held = 0;
    std::size_t lastLines = 0;
    for (int r = 0; r < runs; ++r) {
      std::size_t before = heapInUse();
      Clock::time_point start = Clock::now();
      ReportReader reader(bytes);
      const ReaderPage& last = reader.page(reader.pages());
      opening.push_back(millisecondsSince(start));
      held = heapInUse() - before;
      pages = reader.pages();
      lastLines = last.lines.size();
    }
    std::printf("job: %zu bytes, %d pages (index: %d), last page %zu lines\n", bytes.size(), pages,
                entries.front().pages, lastLines);
    std::printf(
        "reader: open and go to the last page %.1f ms (median), heap held %.1f KB "
        "(%.2f KB a page), against the job's %.1f KB\n",
        median(opening), kilobytes(held), kilobytes(held) / std::max(pages, 1),
        kilobytes(bytes.size()));
    std::printf("goal: under 100 ms (%s)\n", median(opening) < 100 ? "met" : "missed");
  });
}
