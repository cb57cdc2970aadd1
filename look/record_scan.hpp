// Reading a record file for a check: its size in whole records and the partial record after
// them, every record in order (a large piece of the file at a time, never one read a record),
// and the fields whose text must read as a number or a date. The file is opened for reading
// only: a check never creates what is missing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "look/check_line.hpp"
#include "records/record_layout.hpp"

namespace qdn::look {

enum class Value { number, date, monthDay };

struct FieldRule {
  FieldSpec field;
  Value value;
};

struct RecordFileSize {
  bool exists = false;
  std::uintmax_t bytes = 0;
  int wholeRecords = 0;
  std::uintmax_t partialBytes = 0;  // after the whole records
};

RecordFileSize recordFileSize(const std::string& path, int recordLength);

// The FAULT of a partial last record, with its mend (cut after a copy is kept); none when the
// file ends on a whole record.
std::optional<CheckLine> partialRecordLine(const std::string& name, const std::string& path,
                                           int recordLength, const RecordFileSize& size);

// Calls visit(record number, bytes) for every whole record of the file, in order.
void forEachRecord(const std::string& path, int recordLength,
                   const std::function<void(int record, std::string_view bytes)>& visit);

// Records whose fields break their rules: how many, and the first few named. A number that
// does not read is a FAULT: the programs compute with what its first characters make. A date
// that is no date is a NOTE: it is shown as it stands, and only a date reckoned from it is off
// (the demo keeps an old entry in the short form M-D-YYYY).
class FieldFindings {
 public:
  // Checks one record against the rules.
  void check(int record, std::string_view bytes, std::span<const FieldRule> rules);
  // The lines of the file: OK with the record count, or a line for the records with numbers and
  // one for those with dates that do not read.
  CheckLines lines(const std::string& name, int records) const;

 private:
  struct Found {
    int records = 0;
    std::vector<std::string> named;
  };
  void add(Found& found, int record, const FieldRule& rule, std::string_view text);
  static CheckLine lineOf(const std::string& name, const Found& found, Mark mark, const char* what);
  Found numbers_, dates_;
};

}  // namespace qdn::look
