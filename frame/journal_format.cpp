// The bytes of a rollback journal (frame/update_journal.hpp): text lines and the old bytes as
// they are, so that a journal left on a disk can be read by eye.
#include "frame/journal_format.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace qdn {

namespace {

// Version 1 filled its file exactly; version 2 says its length, as its file is rewritten in
// place and may hold the tail of a longer journal before it.
constexpr std::string_view magicOne = "QDN-JOURNAL 1\n";
constexpr std::string_view magicTwo = "QDN-JOURNAL 2 ";
constexpr std::size_t lengthDigits = 10, updateDigits = 20;
// With 14 + 10 + 1 + 20 + 1 = 46 bytes whatever the numbers are, the line can be filled in last
// without moving what follows it; the assert holds it to the count the header publishes.
constexpr std::size_t headTwo = magicTwo.size() + lengthDigits + 1 + updateDigits + 1;
static_assert(headTwo == journalHeadBytes);
// A fixed 21 bytes, so decodeJournal finds the end line by counting back from the end, never by
// searching old bytes that could hold "end " themselves.
constexpr std::size_t trailer = 4 + 16 + 1;  // "end " + checksum + newline

// The loop variable is unsigned so that bytes from 0x80 up change only the low eight bits in the
// xor; the product wraps modulo 2^64 by design.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Leading zeros are kept: the trailer's size and the text comparison in decodeJournal both count
// on exactly 16 lower-case digits.
std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Reads the lines of a journal body; every read fails softly, so a damaged body is refused.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  // Consumes the text only when it matches, so readBody can try one keyword after another at the
  // same place.
  bool word(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  // Takes one blank and then the digits. A value too large for Int or below zero fails; the blank
  // is then already consumed, which is harmless as callers give up on the first failure.
  template <typename Int>
  bool number(Int& value) {
    if (!word(" ")) return false;
    auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc() || value < 0) return false;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return true;
  }
  // The count comes from the journal itself, so it is held against what is left before anything is
  // copied.
  bool bytes(std::size_t count, std::string& into) {
    if (rest_.size() < count) return false;
    into.assign(rest_.substr(0, count));
    rest_.remove_prefix(count);
    return true;
  }
  bool endOfLine() { return word("\n"); }
  bool atEnd() const { return rest_.empty(); }
  std::string_view peek(std::size_t n) const { return rest_.substr(0, n); }

 private:
  std::string_view rest_;
};

// "file 80 160 0 8 KEYS.FIL" gives records of 80 bytes, an old size of 160, not grown, and a name
// of 8 bytes. The name is taken by its length, so blanks in it do no harm.
bool readFile(Reader& in, Journal& journal) {
  JournalFile file;
  std::size_t pathLength = 0;
  int grown = 0;
  if (!in.number(file.recordLength) || file.recordLength < 1 || !in.number(file.oldSize) ||
      !in.number(grown) || grown > 1 || !in.number(pathLength) || !in.word(" ") ||
      !in.bytes(pathLength, file.path) || !isBareFileName(file.path) || !in.endOfLine())
    return false;
  file.grown = grown == 1;
  journal.files.push_back(std::move(file));
  return true;
}

// Files are indexed from 0 in the order read, so a lock or run line is accepted only after the
// file line it points to.
bool validFile(const Journal& journal, int file) {
  return file >= 0 && static_cast<std::size_t>(file) < journal.files.size();
}

bool readLock(Reader& in, Journal& journal) {
  JournalLock lock;
  if (!in.number(lock.file) || !validFile(journal, lock.file) || !in.number(lock.first) ||
      lock.first < 1 || !in.number(lock.last) || lock.last < lock.first || !in.endOfLine())
    return false;
  journal.locks.push_back(lock);
  return true;
}

// The old bytes are taken by count and may hold newlines or keywords; the newline required after
// them catches a wrong count.
bool readRun(Reader& in, Journal& journal) {
  JournalRun run;
  std::size_t length = 0;
  if (!in.number(run.file) || !validFile(journal, run.file) || !in.number(run.offset) ||
      !in.number(length) || !in.endOfLine() || !in.bytes(length, run.oldBytes) || !in.endOfLine())
    return false;
  journal.runs.push_back(std::move(run));
  return true;
}

// The lines after the first: the station, files, locks, runs.
bool readBody(Reader& in, Journal& journal) {
  if (!in.word("station ")) return false;
  // The station's newline must lie within these 64 bytes, so a name of more than 63 is refused.
  std::string_view rest = in.peek(64);
  std::size_t end = rest.find('\n');
  if (end == std::string_view::npos || !in.bytes(end, journal.station) || !in.endOfLine())
    return false;
  while (!in.atEnd()) {
    if (in.word("file")) {
      if (!readFile(in, journal)) return false;
    } else if (in.word("lock")) {
      if (!readLock(in, journal)) return false;
    } else if (in.word("run")) {
      if (!readRun(in, journal)) return false;
    } else {
      return false;
    }
  }
  return !journal.files.empty();
}

}  // namespace

std::string encodeJournal(const Journal& journal) {
  std::string out(headTwo, '\n');  // the first line, once the length is known
  out += "station " + journal.station + "\n";
  for (const JournalFile& file : journal.files)
    out += "file " + std::to_string(file.recordLength) + " " + std::to_string(file.oldSize) +
           (file.grown ? " 1 " : " 0 ") + std::to_string(file.path.size()) + " " + file.path + "\n";
  for (const JournalLock& lock : journal.locks)
    out += "lock " + std::to_string(lock.file) + " " + std::to_string(lock.first) + " " +
           std::to_string(lock.last) + "\n";
  for (const JournalRun& run : journal.runs)
    out += "run " + std::to_string(run.file) + " " + std::to_string(run.offset) + " " +
           std::to_string(run.oldBytes.size()) + "\n" + run.oldBytes + "\n";
  char head[headTwo + 1];
  // The placeholder already has its final size, so out.size() + trailer is the whole length: 46
  // for the head, 12 for "station A-1", 25 for the file line above and 21 for the trailer give
  // 0000000104.
  std::snprintf(head, sizeof head, "%.*s%0*zu %0*lld\n", static_cast<int>(magicTwo.size()),
                magicTwo.data(), static_cast<int>(lengthDigits), out.size() + trailer,
                static_cast<int>(updateDigits), journal.update);
  out.replace(0, headTwo, head, headTwo);
  // Hashed only after the real first line is in place, so the checksum also covers the length and
  // the update number.
  out += "end " + hex(fnv1a(out)) + "\n";
  return out;
}

namespace {

// A fixed-width number of the first line; false when it is not all digits.
template <typename Int>
bool fixedNumber(std::string_view digits, Int& value) {
  // from_chars accepts a minus sign and stops quietly at a blank, hence the checks on the sign and
  // on the end reached.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() && value >= 0;
}

}  // namespace

std::optional<Journal> decodeJournal(std::string_view bytes) {
  Journal journal;
  std::size_t head = magicOne.size();
  // A version 2 line cut short fails here and then fails the version 1 test too, as does a cleared
  // first line.
  if (bytes.substr(0, magicTwo.size()) == magicTwo && bytes.size() >= headTwo) {
    std::size_t length = 0;
    const std::string_view line = bytes.substr(0, headTwo);
    if (!fixedNumber(line.substr(magicTwo.size(), lengthDigits), length) ||
        line[magicTwo.size() + lengthDigits] != ' ' ||
        !fixedNumber(line.substr(magicTwo.size() + lengthDigits + 1, updateDigits),
                     journal.update) ||
        line.back() != '\n' || length < headTwo + trailer || length > bytes.size())
      return std::nullopt;
    bytes = bytes.substr(0, length);  // what follows is left from an earlier journal
    head = headTwo;
  } else if (bytes.substr(0, magicOne.size()) != magicOne) {
    return std::nullopt;
  }
  // Version 1 has had no length check yet; without this one the subtraction below could wrap
  // around.
  if (bytes.size() < head + trailer || bytes.back() != '\n') return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - trailer);
  if (bytes.substr(body.size(), 4) != "end " ||
      bytes.substr(body.size() + 4, 16) != hex(fnv1a(body)))
    return std::nullopt;
  // The body keeps the first line for the checksum, and only here is it skipped.
  Reader in(body.substr(head));
  if (!readBody(in, journal)) return std::nullopt;
  return journal;
}

// The view is given its length of 2 because a plain C string would end at the NUL and leave only
// "/" to be searched for.
bool isBareFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace qdn
