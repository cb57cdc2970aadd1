// A monthly franchise report over a month of 31 logs, as Esc on its form starts it: the logs
// read, the two sections laid out and printed through the file printer into a new file, with
// Enter at the printer check, to the end of the job. The logs hold figures of a busy store
// (every line a value of several digits), in a demo store of the bench day. Beside the time, the
// memory one month's figures take: the period's days with their 50 values each, and the report's
// lines. Medians of the runs. Usage: franprnt_bench [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "frame/numbers.hpp"
#include "franprnt/report_layout.hpp"
#include "franprnt/report_printing.hpp"
#include "records/day_log.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

constexpr const char* month = "05-1990";

void writeMonthOfLogs(const HandOverState& state) {
  for (int day = 1; day <= 31; ++day) {
    LogValues values = emptyLog();
    for (int line = 1; line <= formLines; ++line)
      values[static_cast<std::size_t>(line)] =
          numberText(static_cast<Number>((day * 977 + line * 131) % 99999) / 100.0F);
    char date[16];
    std::snprintf(date, sizeof date, "05-%02d-1990", day);
    saveLog(state, date, values);
  }
}

std::size_t heapOf(const std::string& text) {
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// The bytes one month's figures take: the days, their values' texts, the totals.
std::size_t figuresBytes(const franprnt::PeriodFigures& period) {
  std::size_t bytes = sizeof period + period.days.capacity() * sizeof(franprnt::ReportDay);
  for (const franprnt::ReportDay& day : period.days) {
    bytes += heapOf(day.date) + heapOf(day.weekday);
    for (const std::string& value : day.log.values) bytes += heapOf(value);
  }
  return bytes;
}

std::size_t reportBytes(const franprnt::FranchiseReport& report) {
  std::size_t bytes = sizeof report + report.sections.capacity() * sizeof(franprnt::ReportSection);
  for (const franprnt::ReportSection& section : report.sections)
    for (const auto* lines : {&section.headings, &section.lines}) {
      bytes += lines->capacity() * sizeof(std::string);
      for (const std::string& line : *lines) bytes += heapOf(line);
    }
  return bytes;
}

double printMonth(const HandOverState& state, const fs::path& scratch) {
  BenchPlatform headless(scratch / "PRINTER.OUT");
  ProgramContext context(headless.on, state, traitsOf(ProgramId::franprnt));
  Clock::time_point start = Clock::now();
  franprnt::printFranchiseReport(context, franprnt::monthReport(context.state, month));
  return millisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
  return inScratchDirectory("franprnt_bench", [&](const fs::path& scratch) {
    HandOverState state = storeState(writeStore(scratch / "store", demo::DemoScale::demo));
    writeMonthOfLogs(state);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) times.push_back(printMonth(state, scratch));
    franprnt::PeriodFigures period =
        franprnt::readPeriod(state, franprnt::daysOfMonth(state, month));
    franprnt::FranchiseReport report = franprnt::monthlyReport(period, month);
    std::printf(
        "monthly report over 31 logs, Esc to the last byte: median %.2f ms of %d runs "
        "(fastest %.2f ms), %ju bytes printed\n",
        median(times), runs, *std::min_element(times.begin(), times.end()),
        static_cast<std::uintmax_t>(fs::file_size(scratch / "PRINTER.OUT")));
    std::printf(
        "one month's figures: %zu bytes (%zu days of 50 values); the report's lines: "
        "%zu bytes\n",
        figuresBytes(period), period.days.size(), reportBytes(report));
  });
}
