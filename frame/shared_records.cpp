// A shared update is lock, read, change, compare, write the runs that differ. Each run of
// changed bytes is one write, so two fields changed far apart leave the bytes between them
// alone.
#include "frame/shared_records.hpp"

#include <stdexcept>
#include <string_view>

#include "platform/record_lock.hpp"

namespace qdn {

namespace {

using platform::LockMode;
using platform::LockRange;
using platform::RecordFile;
using platform::RecordLock;

void writeChangedRuns(RecordFile& file, int first, const std::string& before,
                      std::string_view after) {
  std::size_t k = 0;
  while (k < after.size()) {
    if (after[k] == before[k]) {
      ++k;
      continue;
    }
    std::size_t start = k;
    while (k < after.size() && after[k] != before[k]) ++k;
    file.writeBytes(first, start, after.substr(start, k - start));
  }
}

}  // namespace

void updateSharedRecord(RecordFile& file, int record, const RecordChange& change) {
  updateSharedRecords(file, record, 1, change);
}

void updateSharedRecords(RecordFile& file, int first, int count, const RecordChange& change) {
  if (count < 1) throw std::out_of_range(std::to_string(count) + " records of " + file.path());
  RecordLock lock =
      RecordLock::lock(file, LockRange::records(first, first + count - 1), LockMode::exclusive);
  const std::string before = file.readRecords(first, count);
  std::string after = before;
  change(after);
  if (after.size() != before.size())
    throw std::length_error("a change of records of " + file.path() + " altered their length");
  writeChangedRuns(file, first, before, after);
}

}  // namespace qdn
