// The report shelf: a directory where every print job is kept as it was sent, so that it can be
// found, read, printed again or removed later. A job is two files sharing a stem,
// PROGRAM-YYYYMMDD-HHMMSS-NNNN: the exact bytes in STEM.prn and its index in STEM.idx (lines
// "name=value"). While the job runs its bytes go to STEM.prn.part; at its end the index is
// written and both are renamed into place, so a crash leaves no half job under a real name.
// Several stations may share one shelf: a stem is reserved by creating its part file
// exclusively, and each job has its own index file, so no lock is needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.hpp"

namespace qdn::platform {

// What the index of a job says. The stem and the moment come from the file's name.
struct ShelfEntry {
  std::string stem;  // "CUSSTATS-20270104-234012-0001"
  std::string program;
  DateTime when;
  std::string station;
  long long bytes = 0;
  int pages = 0;
  std::string destination;  // where the job went, in words
  std::string ended;        // "finished", "abandoned" (Esc) or "failed" (the printer failed)
  std::string title;        // the report's own title, "" where it has none

  bool operator==(const ShelfEntry&) const = default;
};

// The index file's text, and back. Values are one line each; a line break in one is a space.
std::string shelfIndexText(const ShelfEntry& entry);
// Nothing when the text is not an index (a line without "=", no program, a bad number).
std::optional<ShelfEntry> parseShelfIndex(std::string_view text, const std::string& stem);

// "DIRECTORY/STEM.prn" (the directory may or may not end in "/").
std::string shelfFile(const std::string& directory, const std::string& stem,
                      std::string_view extension);

// One job being written onto the shelf. Every failure is a PlatformError naming the file.
class ShelfWriter {
 public:
  // Reserves the first free stem of the program at that moment and opens its part file; makes
  // the shelf's directory when it is missing (its parent must be there).
  ShelfWriter(std::string directory, std::string_view program, const DateTime& when);
  // A writer never finished takes its part file away.
  ~ShelfWriter();
  ShelfWriter(const ShelfWriter&) = delete;
  ShelfWriter& operator=(const ShelfWriter&) = delete;

  const std::string& stem() const { return stem_; }
  long long bytes() const { return bytes_; }
  // The bytes go to the part file a piece at a time; a failure may show only at a later append
  // or at finish.
  void append(std::string_view bytes);
  // Writes the index (its stem, program, moment and bytes are filled in here) and puts the job
  // in place under its real names.
  void finish(ShelfEntry entry);

 private:
  std::string directory_;
  std::string program_;
  DateTime when_;
  std::string stem_;
  void flush();

  int fd_ = -1;
  std::string pending_;  // appended, not yet written
  long long bytes_ = 0;
  bool finished_ = false;
};

// The jobs whose index can be read, newest first.
std::vector<ShelfEntry> readShelf(const std::string& directory);
// The job's bytes.
std::string readShelvedPrint(const std::string& directory, const std::string& stem);
// Takes the job off the shelf: its index first (so it leaves the list at once), its bytes, and a
// PDF made of it. Throws PlatformError when the index cannot be removed.
void removeShelved(const std::string& directory, const std::string& stem);
// Removes the oldest jobs past the newest `keep`.
void keepNewest(const std::string& directory, int keep);

}  // namespace qdn::platform
