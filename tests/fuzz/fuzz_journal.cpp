// Feeds any bytes to the reading of a rollback journal, as a rollback reads a file it finds in
// a shared folder: whatever it accepts must write back to bytes that read the same again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "frame/journal_format.hpp"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<qdn::Journal> journal = qdn::decodeJournal(bytes);
  if (!journal) return 0;
  const std::string written = qdn::encodeJournal(*journal);
  const std::optional<qdn::Journal> again = qdn::decodeJournal(written);
  require(again.has_value());
  require(qdn::encodeJournal(*again) == written);
  for (const qdn::JournalLock& lock : journal->locks)
    require(lock.file >= 0 && static_cast<std::size_t>(lock.file) < journal->files.size() &&
            lock.first >= 1 && lock.last >= lock.first);
  for (const qdn::JournalRun& run : journal->runs)
    require(run.file >= 0 && static_cast<std::size_t>(run.file) < journal->files.size());
  return 0;
}
