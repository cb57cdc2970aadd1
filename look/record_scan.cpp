/*
 * Measures record files, walks their whole records and turns fields that do not read into lines of
 * the list. A caller feeds each visited record to one FieldFindings, which gathers over the file
 * and words the result at the end. The partial tail is left out of the walk and reported from the
 * size alone.
 */
#include "look/record_scan.hpp"

#include "look/field_values.hpp"
#include "platform/file_facts.hpp"

namespace qdn::look {

namespace {

constexpr std::size_t namedRecords = 3;
constexpr std::size_t pieceBytes = std::size_t{1} << 20;

bool follows(Value value, std::string_view text) {
  switch (value) {
    case Value::number: return readsAsNumber(text);
    case Value::date: return isDateOrBlank(text);
    case Value::monthDay: return isMonthDayOrBlank(text);
  }
  return true;
}

std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// A missing file gives the default result, with exists false and all sizes 0. The record length
// must not be 0, as it divides: 1000 bytes in 128-byte records are 7 whole ones and 104 bytes
// over.
RecordFileSize recordFileSize(const std::string& path, int recordLength) {
  platform::FileFacts facts = platform::fileFacts(path);
  RecordFileSize size;
  if (!facts.exists) return size;
  size.exists = true;
  size.bytes = facts.size;
  const auto length = static_cast<std::uintmax_t>(recordLength);
  size.wholeRecords = static_cast<int>(facts.size / length);
  size.partialBytes = facts.size % length;
  return size;
}

std::optional<CheckLine> partialRecordLine(const std::string& name, const std::string& path,
                                           int recordLength, const RecordFileSize& size) {
  if (size.partialBytes == 0) return std::nullopt;
  // The mend gets the length to keep and the length seen now, by which it can tell later that the
  // file has changed. For 1000 bytes in 128-byte records these are 896 and 1000, and the line
  // names record 8.
  std::uintmax_t whole = size.bytes - size.partialBytes;
  return CheckLine{Mark::fault,
                   name,
                   "record " + std::to_string(size.wholeRecords + 1),
                   "a partial last record of " + std::to_string(size.partialBytes) + " bytes (" +
                       std::to_string(size.bytes) + " bytes are not a whole number of " +
                       std::to_string(recordLength) + "-byte records)",
                   {MendKind::cutPartialRecord, path, whole, size.bytes}};
}

// The bytes given to visit point into the current piece and are gone after the next read, so a
// visitor must copy what it keeps.
void forEachRecord(const std::string& path, int recordLength,
                   const std::function<void(int record, std::string_view bytes)>& visit) {
  platform::ReadOnlyFile file(path);
  const auto length = static_cast<std::size_t>(recordLength);
  // Each piece holds a whole number of records, so none is split between two reads: 128-byte
  // records go 8192 at a time. A record longer than a piece is still read, one at a time.
  const std::size_t perPiece = std::max<std::size_t>(1, pieceBytes / length);
  int record = 1;
  for (std::uintmax_t offset = 0;; offset += perPiece * length) {
    std::string piece = file.readAt(offset, perPiece * length);
    std::size_t whole = piece.size() / length;
    std::string_view bytes = piece;
    for (std::size_t k = 0; k < whole; ++k) visit(record++, bytes.substr(k * length, length));
    // A piece with fewer records than asked for is the last. A file that ends exactly on a piece
    // takes one more read, which brings no record.
    if (whole < perPiece) return;
  }
}

// Notes at most one bad number and one bad date a record, the first of each in rule order, so the
// totals count records and not fields. Two bad numbers and a bad date add one to each total.
void FieldFindings::check(int record, std::string_view bytes, std::span<const FieldRule> rules) {
  bool number = false, date = false;
  for (const FieldRule& rule : rules) {
    std::string_view text = bytes.substr(static_cast<std::size_t>(rule.field.offset),
                                         static_cast<std::size_t>(rule.field.width));
    if (follows(rule.value, text)) continue;
    bool isNumber = rule.value == Value::number;
    if (isNumber ? number : date) continue;
    (isNumber ? number : date) = true;
    add(isNumber ? numbers_ : dates_, record, rule, text);
  }
}

void FieldFindings::add(Found& found, int record, const FieldRule& rule, std::string_view text) {
  // Counted before the limit is looked at: the total goes on past the three records that are
  // named.
  ++found.records;
  if (found.named.size() >= namedRecords) return;
  std::string field(rule.field.name);
  // An index of 0 marks a field without one; others read as NAME[2].
  if (rule.field.index > 0) field += "[" + std::to_string(rule.field.index) + "]";
  found.named.push_back(std::to_string(record) + " (" + field + " \"" + std::string(text) + "\")");
}

// Expects at least one named record. Five bad records give three names followed by ", ...", while
// exactly three give no dots.
CheckLine FieldFindings::lineOf(const std::string& name, const Found& found, Mark mark,
                                const char* what) {
  std::string words = plural(found.records, "record holds", "records hold") + " " + what +
                      " that does not read: record";
  words += found.named.size() == 1 ? " " : "s ";
  for (std::size_t k = 0; k < found.named.size(); ++k)
    words += (k == 0 ? "" : ", ") + found.named[k];
  if (static_cast<std::size_t>(found.records) > found.named.size()) words += ", ...";
  return {mark, name, "", words};
}

// The record count comes from the caller and is used only in the OK line. Findings are never
// reset, so each file needs its own object.
CheckLines FieldFindings::lines(const std::string& name, int records) const {
  if (numbers_.records == 0 && dates_.records == 0)
    return {
        {Mark::ok, name, "", plural(records, "record", "records") + ", numbers and dates read"}};
  CheckLines found;
  if (numbers_.records > 0) found.push_back(lineOf(name, numbers_, Mark::fault, "a number"));
  if (dates_.records > 0) found.push_back(lineOf(name, dates_, Mark::note, "a date"));
  return found;
}

}  // namespace qdn::look
