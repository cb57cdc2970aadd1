// The print job now running, kept on the station's report shelf as well (when it has one): the
// printer's tap copies every byte sent into the shelf's part file and counts the pages as the
// printer would, and the end of the job writes its index. The report's title is the one the
// report frame already holds: the subtitle where the report has one, else the report's name.
#pragma once

#include <memory>
#include <string>

#include "frame/program_context.hpp"

namespace qdn {

enum class JobEnd { finished, abandoned, failed };

// "finished", "abandoned" or "failed", as the index says it.
std::string_view jobEndWord(JobEnd end);

class ShelvedJob {
 public:
  // Opens the job's part file on the shelf; throws the PlatformError naming it when the shelf
  // cannot be written, before a byte is printed. Does nothing without a shelf.
  explicit ShelvedJob(ProgramContext& context);
  // A job not ended otherwise is kept as failed, quietly: a failure is already on its way.
  ~ShelvedJob();
  ShelvedJob(const ShelvedJob&) = delete;
  ShelvedJob& operator=(const ShelvedJob&) = delete;

  // Puts the job on the shelf with its index, then removes the oldest past the station's keep.
  // A job that sent nothing is not kept. Throws the PlatformError naming the shelf's file.
  void end(JobEnd how);

 private:
  struct Job;
  ProgramContext& context_;
  std::unique_ptr<Job> job_;
};

// "CUSSTATS.EXE" as the shelf names it: "CUSSTATS".
std::string shelfProgramName(std::string_view programName);

}  // namespace qdn
