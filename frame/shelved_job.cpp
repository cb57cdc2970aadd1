/*
 * Keeps a copy of a print job while it prints. The constructor sets a printer tap that hands the
 * same bytes to the shelf writer and to a page counter; end() removes the tap, writes the index
 * entry and trims the shelf. Without a shelf job_ stays null, and end() and the destructor return
 * at once.
 */
#include "frame/shelved_job.hpp"

#include <optional>

#include "frame/printer_words.hpp"
#include "platform/platform_error.hpp"
#include "platform/print_pages.hpp"
#include "platform/report_shelf.hpp"

namespace qdn {

struct ShelvedJob::Job {
  Job(const std::string& shelf, std::string_view program, const platform::DateTime& when)
      : writer(shelf, program, when), pages([](const platform::PrintPage&) {}) {
    pages.dropRuns();
  }
  platform::ShelfWriter writer;
  platform::PrintInterpreter pages;  // counts them; the pages themselves are dropped
  bool ended = false;
};

std::string_view jobEndWord(JobEnd end) {
  switch (end) {
    case JobEnd::finished: return "finished";
    case JobEnd::abandoned: return "abandoned";
    case JobEnd::failed: return "failed";
  }
  // Reached only by a value outside the three enumerators.
  return "failed";
}

std::string shelfProgramName(std::string_view programName) {
  // The match is case-sensitive: "CUSSTATS.exe" would keep its ending.
  if (programName.ends_with(".EXE")) programName.remove_suffix(4);
  return std::string(programName);
}

ShelvedJob::ShelvedJob(ProgramContext& context) : context_(context) {
  const std::string& shelf = context.state.station.reportShelf;
  if (shelf.empty()) return;
  job_ = std::make_unique<Job>(shelf, shelfProgramName(context.traits.programName),
                               context.platform.clock.now());
  Job& job = *job_;
  // The tap refers to the Job that job_ owns, so it must be removed before job_ is destroyed; the
  // destructor does so first.
  context.platform.printer.setTap([&job](std::string_view bytes) {
    job.writer.append(bytes);
    job.pages.feed(bytes);
  });
}

ShelvedJob::~ShelvedJob() {
  if (!job_) return;
  context_.platform.printer.setTap(nullptr);
  if (job_->ended) return;
  try {
    end(JobEnd::failed);
  } catch (const platform::PlatformError&) {
  }
}

void ShelvedJob::end(JobEnd how) {
  if (!job_ || job_->ended) return;
  // Set before the steps that can throw, so that when one does, the destructor does not end the
  // job a second time as failed.
  job_->ended = true;
  context_.platform.printer.setTap(nullptr);
  if (job_->writer.bytes() == 0) return;  // nothing printed: the part file goes with the writer
  job_->pages.finish();
  const ReportVariables& report = context_.report;
  platform::ShelfEntry entry;
  entry.station = context_.state.stationNumber();
  entry.pages = job_->pages.pagesHandedOn();
  entry.destination = printerInWords(context_.state.station.printerDestination);
  entry.ended = jobEndWord(how);
  entry.title = report.reportSubtitle.empty() ? report.reportName : report.reportSubtitle;
  job_->writer.finish(entry);
  try {
    platform::keepNewest(context_.state.station.reportShelf,
                         static_cast<int>(context_.state.station.reportShelfKeep));
  } catch (const platform::PlatformError&) {
    // Clearing out old jobs is housekeeping: the next job tries again.
  }
}

}  // namespace qdn
