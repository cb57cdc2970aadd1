/*
 * Words a mend for the question and then carries it out, both by switching on the same kind. What
 * the check saw travels inside the Mend, as sizes or a process number, and is held against the
 * present state before a file is cut or removed. A refusal is an exception whose text the screen
 * shows; a mend that was done returns its own words.
 */
#include "look/mends.hpp"

#include <stdexcept>

#include "frame/keys_file.hpp"
#include "frame/shared_records.hpp"
#include "look/merch_recount.hpp"
#include "platform/directory.hpp"
#include "platform/file_facts.hpp"
#include "platform/record_file.hpp"

namespace qdn::look {

namespace {

constexpr int countersRecord = 6;

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Under the lock of record 6 that MERCH takes for every counter change, so no item is saved
// between the recount and its write.
std::string recountCounters(const Store& store, const Mend& mend) {
  platform::RecordFile keys;
  keys.open(mend.path, KeysFile::recordLength, platform::Sharing::denyNone);
  MerchandiseCounters written;
  // Starts from the record as the update hands it over, not from what the check read, so counters
  // changed since then are respected. The result is kept outside the lambda for the message.
  updateSharedRecord(keys, countersRecord, [&](std::string& record) {
    MerchandiseCounters stored = countersOfRecord(record);
    // The name is simply appended, so dataDirectory must end with its separator.
    written = recountedCounters(stored, merchandiseEmptyCells(store.dataDirectory + "MERCH.FIL"));
    putCounters(record, written);  // the bytes that differ, a negative count's among them
  });
  return "the counters now read highest record " + std::to_string(written.highestRecord) +
         ", empty cells " + std::to_string(written.emptyCellCount) + ", hint " +
         std::to_string(written.firstEmptyHint);
}

std::string cutPartialRecord(const Mend& mend) {
  if (platform::fileFacts(mend.path).size != mend.checkedBytes)
    throw std::runtime_error(nameOf(mend.path) + " has changed since the check: check again");
  std::string copy = mend.path + ".BAK";
  // An earlier copy may be the only one of bytes cut before, so it is not overwritten.
  if (platform::fileFacts(copy).exists)
    throw std::runtime_error(nameOf(copy) + " is there already: move it away first");
  // The copy comes first: after the cut the partial record exists only there, and a copy that
  // throws leaves the file uncut.
  platform::copyToNewFile(mend.path, copy);
  platform::cutFile(mend.path, mend.keepBytes);
  return "cut to " + std::to_string(mend.keepBytes) + " bytes; the file as it was is " +
         nameOf(copy);
}

std::string removeLeftover(const Mend& mend) {
  if (platform::processRuns(mend.saver))
    throw std::runtime_error("process " + std::to_string(mend.saver) + " runs: it may be saving");
  platform::deleteFile(mend.path);
  return "removed";
}

std::string removeEmptyInvoice(const Mend& mend) {
  platform::FileFacts facts = platform::fileFacts(mend.path);
  if (!facts.regular || facts.size != 0)
    throw std::runtime_error(nameOf(mend.path) + " is no longer empty: it is kept");
  platform::deleteFile(mend.path);
  return "removed";
}

}  // namespace

// Touches no file, so the mend may still refuse after a Yes. A line without a mend gives an empty
// text.
std::string mendPlan(const CheckLine& line) {
  const Mend& mend = line.mend;
  switch (mend.kind) {
    case MendKind::recountCounters:
      return "Recount MERCH.FIL and write the counters into KEYS.FIL record 6";
    case MendKind::cutPartialRecord:
      return "Copy " + nameOf(mend.path) + " to " + nameOf(mend.path) + ".BAK, then cut it to " +
             std::to_string(mend.keepBytes) + " bytes";
    case MendKind::removeLeftover:
    case MendKind::removeEmptyInvoice: return "Remove " + nameOf(mend.path);
    case MendKind::none: break;
  }
  return "";
}

std::string applyMend(const Store& store, const Mend& mend) {
  switch (mend.kind) {
    case MendKind::recountCounters: return recountCounters(store, mend);
    case MendKind::cutPartialRecord: return cutPartialRecord(mend);
    case MendKind::removeLeftover: return removeLeftover(mend);
    case MendKind::removeEmptyInvoice: return removeEmptyInvoice(mend);
    case MendKind::none: break;
  }
  // Reached for a mend of kind none; throwing keeps it from being reported as done.
  throw std::runtime_error("nothing to mend");
}

}  // namespace qdn::look
