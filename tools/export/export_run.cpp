// Running an export: the sheet under a temporary name, then into place.
#include "tools/export/export_run.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "frame/settings.hpp"

namespace qdn::exporting {

namespace {

namespace fs = std::filesystem;

// A name of its own beside the target, created empty here so no other run can take it.
std::string claimTemporary(const fs::path& target) {
  // A bare file name has an empty parent path, so "." stands in. Staying in the target's directory
  // keeps the later link or rename within one file system, which both calls require.
  fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (int attempt = 0;; ++attempt) {
    // For out/day.csv in process 812 the first try is out/.day.csv.part-812-0, the next ends in
    // -1.
    fs::path temporary = directory / ("." + target.filename().string() + ".part-" +
                                      std::to_string(getpid()) + "-" + std::to_string(attempt));
    // O_EXCL makes the check and the creation one step: a name already there fails with EEXIST
    // instead of being opened.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return temporary.string();
    }
    // Only a taken name is worth another try; other errors, such as a missing directory, end the
    // loop at once.
    if (errno != EEXIST || attempt > 100)
      throw ExportError("cannot write " + target.string() + ": " + std::strerror(errno));
  }
}

// NAME.EXT, NAME-2.EXT, NAME-3.EXT ...
fs::path numbered(const fs::path& target, int n) {
  if (n == 1) return target;
  // out/day.csv with n = 2 gives out/day-2.csv; only the last extension is split off, so a.tar.gz
  // gives a.tar-2.gz.
  fs::path name = target.stem();
  name += "-" + std::to_string(n);
  name += target.extension();
  return target.parent_path() / name;
}

// A hard link fails when the name is taken, so two stations never take the same name.
std::string placeFresh(const std::string& temporary, const fs::path& target) {
  for (int n = 1;; ++n) {
    fs::path candidate = numbered(target, n);
    if (::link(temporary.c_str(), candidate.c_str()) == 0) {
      ::unlink(temporary.c_str());
      return candidate.string();
    }
    if (errno != EEXIST || n > 9999)
      throw ExportError("cannot write " + candidate.string() + ": " + std::strerror(errno));
  }
}

std::string place(const std::string& temporary, const std::string& target, Placement placement) {
  if (placement == Placement::keepExisting) return placeFresh(temporary, target);
  // rename replaces an existing target in one step, so readers see the old file or the complete
  // new one.
  if (std::rename(temporary.c_str(), target.c_str()) != 0)
    throw ExportError("cannot write " + target + ": " + std::strerror(errno));
  return target;
}

std::unique_ptr<SheetWriter> writerFor(const ExportRequest& request, const std::string& path) {
  if (request.format == SheetFormat::xlsx)
    return xlsxWriter(path, std::string(kindName(request.kind)));
  return csvWriter(path, request.excel);
}

}  // namespace

HandOverState exportState(const ExportRequest& request) {
  Settings settings =
      request.settingsFile ? readSettings(*request.settingsFile) : developmentSettings();
  return stateFromSettings(settings);
}

ExportResult runExport(const HandOverState& state, const ExportRequest& request,
                       Placement placement) {
  // Called only for its throw, before a temporary file exists.
  if (request.format == SheetFormat::xlsx && !canWriteXlsx()) xlsxWriter(request.output, "");
  std::string temporary = claimTemporary(request.output);
  ExportResult result;
  try {
    // Declared inside the try so that unwinding destroys the writer before the handler unlinks; an
    // unfinished workbook is still closed onto this path by its destructor.
    std::unique_ptr<SheetWriter> sheet = writerFor(request, temporary);
    writeRecords(state, request, *sheet, result.tally);
    // Must precede place, since the file is complete only once this returns.
    sheet->finish();
    result.path = place(temporary, request.output, placement);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  return result;
}

std::string damageLine(const ExportTally& tally) {
  if (tally.damage.values == 0) return "";
  return std::to_string(tally.damage.values) +
         (tally.damage.values == 1 ? " value did" : " values did") +
         " not read as its kind and went out as the text it stands as";
}

}  // namespace qdn::exporting
