// The sort work file SORT.HLD and its disk sort. A report writes records 1..n of key/data
// pairs, sorts them and reads them back in key order. Each record is two text fields, blank
// padded on the right; the sort writes record n + 1 as a stop record of its own.
#pragma once

#include <string>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

enum class SortVariant { textKey, numericAscending, numericDescending };

// Widths of the two fields, key first; record length is their sum.
struct SortLayout {
  int keyWidth;
  int dataWidth;
  constexpr int recordLength() const { return keyWidth + dataWidth; }
};

constexpr SortLayout sortLayoutOf(SortVariant variant) {
  switch (variant) {
    case SortVariant::textKey: return {16, 5};
    case SortVariant::numericAscending: return {16, 4};
    case SortVariant::numericDescending: return {15, 5};
  }
  return {16, 5};
}
static_assert(sortLayoutOf(SortVariant::textKey).recordLength() == 21);
static_assert(sortLayoutOf(SortVariant::numericAscending).recordLength() == 20);
static_assert(sortLayoutOf(SortVariant::numericDescending).recordLength() == 20);

// One entry as stored: both fields at their full width, blanks included.
struct SortEntry {
  std::string key;
  std::string data;
  bool operator==(const SortEntry&) const = default;
};

// The record of an entry: each text cut or blank-padded to its field.
std::string sortRecordOf(SortVariant variant, std::string_view key, std::string_view data);
SortEntry sortEntryOf(SortVariant variant, std::string_view record);

// Closes the work file if it is open and opens sortDirectory + "SORT.HLD" for the variant by
// the network rule (created when missing), claiming it for the run first (claimSortFile).
void openSortFile(ProgramContext& context, SortVariant variant);

// The work file belongs to one run at a time, whichever station it runs on: from openSortFile
// until the run has read its last record or is left, across its own prompts (destination,
// printer readiness; the one lock held while a key is awaited). A run that finds it claimed
// shows "WORK FILE IN USE AT ANOTHER STATION  [Esc] = ABORT" at row 23 and waits; Esc there
// throws ReportAbandoned. Nothing when this run holds it already.
void claimSortFile(ProgramContext& context);
// Gives the work file back; the data stay open for reading. Never throws.
void releaseSortFile(ProgramContext& context) noexcept;

// Releases the work file on every way out of a run.
class SortFileRun {
 public:
  explicit SortFileRun(ProgramContext& context) : context_(context) {}
  ~SortFileRun() { releaseSortFile(context_); }
  SortFileRun(const SortFileRun&) = delete;
  SortFileRun& operator=(const SortFileRun&) = delete;

 private:
  ProgramContext& context_;
};

// Where the work file lies: sortDirectory + "SORT.HLD".
std::string sortFileName(const ProgramContext& context);
// Record k of the open work file, in the variant's layout.
void writeSortEntry(ProgramContext& context, SortVariant variant, int record,
                    std::string_view key, std::string_view data);
SortEntry readSortEntry(const ProgramContext& context, SortVariant variant, int record);

// Sorts records 1..sortCount of the open work file in place: text keys ascending byte by byte
// over the whole 16-byte field, numeric keys by value (ascending, or largest first). Equal keys
// keep no particular order. Shows its progress and reads a key at each new progress mark;
// Esc abandons the sort and gives false, leaving the file partly sorted, exactly as far as the
// sort had come. The caller then takes its own abort step. loopI and loopJ are not touched.
[[nodiscard]] bool sortWorkFile(ProgramContext& context, SortVariant variant, int sortCount);

// Records of the work file on their way from a selection pass: a few hundred go to the file in
// one write. Whatever is waiting when the pass is left (Esc) goes too on flush, so the file then
// holds every entry selected so far.
class WorkFileWriter {
 public:
  WorkFileWriter(ProgramContext& context, SortVariant variant)
      : context_(context), variant_(variant) {}

  void write(int record, std::string_view key, std::string_view data);
  void flush();

 private:
  static constexpr int batch = 512;
  ProgramContext& context_;
  SortVariant variant_;
  std::string pending_;
  int first_ = 0;
  int count_ = 0;
};

}  // namespace qdn
