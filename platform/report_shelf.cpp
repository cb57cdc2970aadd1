// The shelf's files. A stem is reserved by creating STEM.prn.part with O_EXCL and then seeing
// that no finished STEM.prn is there: a finished job had its part file until its rename, so
// whoever creates the part file after that rename finds the finished one and moves on.
#include "platform/report_shelf.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/descriptor.hpp"
#include "platform/directory.hpp"
#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"
#include "platform/write_all.hpp"

namespace qdn::platform {

namespace {

constexpr std::string_view partSuffix = ".part";
constexpr int highestNumber = 9999;
constexpr std::size_t indexCap = 64 * 1024;
constexpr std::size_t pieceSize = 64 * 1024;
// "YYYYMMDD-HHMMSS-NNNN" at the end of every stem: in this order it sorts by time.
constexpr std::size_t stampLength = 20;

[[noreturn]] void failOn(const std::string& path, int error) {
  throw PlatformError(failureFromErrno(error), path, {}, error);
}

std::string stemAt(std::string_view program, const DateTime& when, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "-%04d%02d%02d-%02d%02d%02d-%04d", when.year % 10000,
                when.month % 100, when.day % 100, when.hour % 100, when.minute % 100,
                when.second % 100, number);
  return std::string(program) + text;
}

std::string oneLine(std::string value) {
  std::replace_if(
      value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return value;
}

bool readNumber(std::string_view text, auto& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// "2027-01-04" and "23:40:12".
bool readWhen(std::string_view date, std::string_view time, DateTime& when) {
  if (date.size() != 10 || time.size() != 8) return false;
  return readNumber(date.substr(0, 4), when.year) && readNumber(date.substr(5, 2), when.month) &&
         readNumber(date.substr(8, 2), when.day) && readNumber(time.substr(0, 2), when.hour) &&
         readNumber(time.substr(3, 2), when.minute) && readNumber(time.substr(6, 2), when.second);
}

bool setField(ShelfEntry& entry, std::string_view name, std::string_view value,
              std::string_view& date, std::string_view& time) {
  if (name == "program")
    entry.program = value;
  else if (name == "date")
    date = value;
  else if (name == "time")
    time = value;
  else if (name == "station")
    entry.station = value;
  else if (name == "bytes")
    return readNumber(value, entry.bytes);
  else if (name == "pages")
    return readNumber(value, entry.pages);
  else if (name == "destination")
    entry.destination = value;
  else if (name == "ended")
    entry.ended = value;
  else if (name == "title")
    entry.title = value;
  return true;  // a name of a later version is passed over
}

std::string_view stampOf(const std::string& stem) {
  return stem.size() < stampLength ? std::string_view(stem)
                                   : std::string_view(stem).substr(stem.size() - stampLength);
}

bool newerFirst(const std::string& a, const std::string& b) {
  if (stampOf(a) != stampOf(b)) return stampOf(a) > stampOf(b);
  return a > b;
}

// The stems of the shelf's index files, newest first.
std::vector<std::string> shelvedStems(const std::string& directory) {
  std::vector<std::string> stems;
  for (const std::string& name : listFiles(directory, "*.idx"))
    stems.push_back(name.substr(0, name.size() - 4));
  std::sort(stems.begin(), stems.end(), newerFirst);
  return stems;
}

void writeWhole(const std::string& path, std::string_view text) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (file.get() < 0) failOn(path, errno);
  if (int error = writeAll(file.get(), text, std::chrono::seconds(30)); error != 0)
    failOn(path, error);
  if (!file.close()) failOn(path, errno);
}

void renameInto(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) failOn(to, errno);
}

}  // namespace

std::string shelfFile(const std::string& directory, const std::string& stem,
                      std::string_view extension) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + stem + "." + std::string(extension);
}

std::string shelfIndexText(const ShelfEntry& entry) {
  const DateTime& w = entry.when;
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", w.year % 10000, w.month % 100, w.day % 100);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", w.hour % 100, w.minute % 100, w.second % 100);
  return "program=" + oneLine(entry.program) + "\ndate=" + date + "\ntime=" + time +
         "\nstation=" + oneLine(entry.station) + "\nbytes=" + std::to_string(entry.bytes) +
         "\npages=" + std::to_string(entry.pages) + "\ndestination=" + oneLine(entry.destination) +
         "\nended=" + oneLine(entry.ended) + "\ntitle=" + oneLine(entry.title) + "\n";
}

std::optional<ShelfEntry> parseShelfIndex(std::string_view text, const std::string& stem) {
  ShelfEntry entry;
  entry.stem = stem;
  std::string_view date, time;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    if (!setField(entry, line.substr(0, equals), line.substr(equals + 1), date, time))
      return std::nullopt;
  }
  if (entry.program.empty() || !readWhen(date, time, entry.when)) return std::nullopt;
  return entry;
}

ShelfWriter::ShelfWriter(std::string directory, std::string_view program, const DateTime& when)
    : directory_(std::move(directory)), program_(program), when_(when) {
  // A shelf named in the settings but not made yet is made, one level, at its first job.
  if (!directory_.empty() && ::mkdir(directory_.c_str(), 0755) != 0 && errno != EEXIST)
    failOn(directory_, errno);
  for (int number = 1; number <= highestNumber; ++number) {
    std::string stem = stemAt(program, when, number);
    std::string part = shelfFile(directory_, stem, "prn") + std::string(partSuffix);
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) failOn(part, errno);
    if (fileExists(shelfFile(directory_, stem, "prn"))) {
      ::close(fd);
      ::unlink(part.c_str());
      continue;
    }
    fd_ = fd;
    stem_ = std::move(stem);
    return;
  }
  throw PlatformError(Failure::diskFull, shelfFile(directory_, stemAt(program, when, 0), "prn"));
}

ShelfWriter::~ShelfWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (finished_ || stem_.empty()) return;
  std::string part = shelfFile(directory_, stem_, "prn") + std::string(partSuffix);
  ::unlink(part.c_str());
}

// A report sends a line at a time; the shelf writes whole pieces, so that keeping a job costs
// few system calls.
void ShelfWriter::append(std::string_view bytes) {
  pending_.append(bytes);
  bytes_ += static_cast<long long>(bytes.size());
  if (pending_.size() >= pieceSize) flush();
}

void ShelfWriter::flush() {
  if (pending_.empty()) return;
  int error = writeAll(fd_, pending_, std::chrono::seconds(30));
  pending_.clear();
  if (error != 0) failOn(shelfFile(directory_, stem_, "prn"), error);
}

// The bytes are closed first (a network share may report a failed write only at the close),
// then the index is written beside them and both are renamed, the index last: an index in place
// means its job is whole.
void ShelfWriter::finish(ShelfEntry entry) {
  std::string print = shelfFile(directory_, stem_, "prn");
  std::string index = shelfFile(directory_, stem_, "idx");
  flush();
  if (::close(std::exchange(fd_, -1)) != 0) failOn(print, errno);
  entry.stem = stem_;
  entry.program = program_;
  entry.when = when_;
  entry.bytes = bytes_;
  writeWhole(index + std::string(partSuffix), shelfIndexText(entry));
  renameInto(print + std::string(partSuffix), print);
  renameInto(index + std::string(partSuffix), index);
  finished_ = true;
}

std::vector<ShelfEntry> readShelf(const std::string& directory) {
  std::vector<ShelfEntry> entries;
  for (const std::string& stem : shelvedStems(directory)) {
    try {
      std::string text = readWholeFile(shelfFile(directory, stem, "idx"), indexCap);
      if (std::optional<ShelfEntry> entry = parseShelfIndex(text, stem)) entries.push_back(*entry);
    } catch (const PlatformError&) {
      // Removed by another station since the listing, or not ours to read: not on the list.
    }
  }
  return entries;
}

std::string readShelvedPrint(const std::string& directory, const std::string& stem) {
  return readWholeFile(shelfFile(directory, stem, "prn"), std::size_t{1} << 31);
}

void removeShelved(const std::string& directory, const std::string& stem) {
  std::string index = shelfFile(directory, stem, "idx");
  if (::unlink(index.c_str()) != 0 && errno != ENOENT) failOn(index, errno);
  for (std::string_view extension : {"prn", "pdf"})
    ::unlink(shelfFile(directory, stem, extension).c_str());
}

void keepNewest(const std::string& directory, int keep) {
  std::vector<std::string> stems = shelvedStems(directory);
  for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < stems.size(); ++i)
    removeShelved(directory, stems[i]);
}

}  // namespace qdn::platform
