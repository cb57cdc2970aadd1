// The print preview over a full-scale label run: CUSLABEL's format 3 over a full store (4 x
// 9,999 customers), printed headless to a file, then drawn into a PDF on its label stock, by
// the preview library (the median of the runs, in pages a second) and by prn2pdf in a child
// process of its own, for its peak resident size over the whole stream and over its first
// tenth: the preview keeps no page it has drawn, so the two should be close. The store is
// written once by the demo writer unless a directory is given.
// Usage: preview_bench [STORE-DIRECTORY [RUNS]]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_printing.hpp"
#include "cuslabel/label_program.hpp"
#include "cuslabel/label_stock.hpp"
#include "frame/program_start.hpp"
#include "platform/descriptor.hpp"
#include "preview/render_print.hpp"

extern char** environ;

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

// The label run of format 3 with the default criteria, printed to a file; its path.
fs::path labelStream(const std::string& data, const fs::path& scratch) {
  fs::path stream = scratch / "LABELS.PRN";
  BenchPlatform headless(stream);
  ProgramContext context(headless.on, storeState(data, scratch.string() + "/"),
                         traitsOf(ProgramId::cuslabel));
  cuslabel::LabelProgram program;
  startProgram(context);
  cuslabel::startLabelProgram(context, program);
  program.criteria[cuslabel::entry::format] = "3";
  program.page = 2;
  program.field = cuslabel::entry::format;
  cuslabel::printCustomerLabels(context, program);
  return stream;
}

// The first tenth of the stream, cut after a line: labels run on continuous stock, whose
// pages end where the form does, not at form feeds.
fs::path tenthOf(const fs::path& stream) {
  std::ifstream in(stream, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t end = bytes.rfind('\n', bytes.size() / 10);
  fs::path tenth = stream.parent_path() / "TENTH.PRN";
  std::ofstream(tenth, std::ios::binary) << bytes.substr(0, end == std::string::npos ? 0 : end + 1);
  return tenth;
}

// The pages of the PDF on the labels of format 3, drawn in this process.
int renderOnce(const fs::path& stream, const fs::path& pdf, const preview::PrintFonts& fonts) {
  platform::Descriptor in(::open(stream.c_str(), O_RDONLY | O_CLOEXEC));
  platform::Descriptor out(::open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (in.get() < 0 || out.get() < 0) throw std::runtime_error("cannot open " + pdf.string());
  preview::OutputStream pdfOut(out.get(), pdf.string());
  preview::RenderSettings settings;
  settings.paper = cuslabel::labelStock(cuslabel::LabelFormat::threeAcross);
  return preview::renderPrint(in.get(), pdfOut, settings, fonts);
}

// prn2pdf in a process of its own; its peak resident size in MiB.
double prn2pdfPeakMiB(const std::string& prn2pdf, const fs::path& stream, const fs::path& pdf) {
  std::vector<std::string> arguments = {prn2pdf, stream.string(), pdf.string(), "--stock", "3"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawn(&child, prn2pdf.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + prn2pdf);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("prn2pdf failed on " + stream.string());
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::string prn2pdf = (fs::path(argv[0]).parent_path() / "prn2pdf").string();
  return inScratchDirectory("preview_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    fs::path stream = labelStream(data, scratch);
    preview::PrintFonts fonts;
    int pages = 0;
    double ms =
        medianMilliseconds(runs, [&] { pages = renderOnce(stream, scratch / "L.PDF", fonts); });
    std::printf(
        "%d runs, median: %d pages (%ju bytes of print) in %.1f ms, %.0f pages a second, "
        "PDF %ju bytes\n",
        runs, pages, fs::file_size(stream), ms, pages / (ms / 1000),
        fs::file_size(scratch / "L.PDF"));
    fs::path tenth = tenthOf(stream);
    int tenthPages = renderOnce(tenth, scratch / "T.PDF", fonts);
    double fullMiB = prn2pdfPeakMiB(prn2pdf, stream, scratch / "FULL.PDF");
    double tenthMiB = prn2pdfPeakMiB(prn2pdf, tenth, scratch / "TENTH.PDF");
    std::printf(
        "prn2pdf peak resident size: %.1f MiB over the %d pages, %.1f MiB over the "
        "first %d\n",
        fullMiB, pages, tenthMiB, tenthPages);
    std::printf("goal: under 5 s (%s)\n", ms < 5000 ? "met" : "missed");
  });
}
