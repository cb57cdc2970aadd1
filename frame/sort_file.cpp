// The disk sort of the work file: a quicksort that keeps the pivot out of the file while it
// partitions (the record it came from is a hole that moves as records are copied into it) and
// sorts the smaller part first, the larger waiting on a stack of 101 ranges. Its pivot is a
// median of the range rather than its first record, so keys already in order cost no more than
// any others; equal keys come out in no particular order. The steps run on an image of records
// 1..n + 1 held in memory, with the numeric keys parsed once beside it, and the image goes back
// to the file whenever the sort ends or is left. The file then holds what the record-by-record
// sort would have left at that point.
#include "frame/sort_file.hpp"

#include <algorithm>
#include <chrono>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

namespace qdn {

namespace {

std::string fitted(std::string_view text, int width) {
  std::string field(text.substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

// The same appended to out.
void appendFitted(std::string& out, std::string_view text, int width) {
  auto length = static_cast<std::size_t>(width);
  std::string_view cut = text.substr(0, length);
  out.append(cut).append(length - cut.size(), ' ');
}

// Written behind the last entry; the upward scan stops on it.
std::string stopRecord(SortVariant variant) {
  switch (variant) {
    case SortVariant::textKey: return sortRecordOf(variant, "\x7F", "");
    case SortVariant::numericAscending: return sortRecordOf(variant, "9999999", "");
    case SortVariant::numericDescending: return sortRecordOf(variant, "-9999999", "");
  }
  return {};
}

// A field of decimal text rewritten as numberText writes its number; true when it changed. A
// whole number of up to seven digits without leading zeros is already in that form, which
// spares the conversion for nearly every field the programs write.
bool rewriteAsNumber(char* field, int width) {
  std::string_view text(field, static_cast<std::size_t>(width));
  std::size_t end = text.find_last_not_of(' ');
  std::string_view digits = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digits.empty() && digits.size() <= 7 && digits[0] != '0' &&
      std::all_of(digits.begin(), digits.end(), isDigit))
    return false;
  std::string number = fitted(numberText(static_cast<Number>(textToNumber(text))), width);
  if (number == text) return false;
  std::memcpy(field, number.data(), number.size());
  return true;
}

// The value of a numeric field: plain digits (the form nearly every key is written in) are read
// here, anything else by the text-to-number rule, which gives the same value for them.
double fieldValue(std::string_view field) {
  std::size_t end = field.find_last_not_of(' ');
  std::string_view text = field.substr(0, end == std::string_view::npos ? 0 : end + 1);
  bool negative = !text.empty() && text[0] == '-';
  std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 9) return textToNumber(field);
  long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return textToNumber(field);
    value = value * 10 + (c - '0');
  }
  return static_cast<double>(negative ? -value : value);
}

// Sixteen key bytes as two numbers that order as the bytes do, unsigned, first byte first.
struct TextKey {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  explicit TextKey(const char* key) : high(word(key)), low(word(key + 8)) {}
  static std::uint64_t word(const char* bytes) {
    auto at = [bytes](int b) { return std::uint64_t{static_cast<unsigned char>(bytes[b])}; };
    return at(0) << 56 | at(1) << 48 | at(2) << 40 | at(3) << 32 | at(4) << 24 | at(5) << 16 |
           at(6) << 8 | at(7);
  }
  bool operator<(const TextKey& other) const {
    return high != other.high ? high < other.high : low < other.low;
  }
};
static_assert(sortLayoutOf(SortVariant::textKey).keyWidth == 16);

constexpr int longestRecord = 21;

// The pivot, out of the file while its range is partitioned: its record as read and, for the
// numeric variants, the value of its key.
struct Pivot {
  std::array<char, longestRecord> record{};
  TextKey textKey{record.data()};
  double value = 0;
};

// Records 1..n + 1 of the work file, and for the numeric variants the value of every key, kept
// in step with each record written.
class SortImage {
 public:
  SortImage(SortVariant variant, int count, std::string bytes)
      : variant_(variant), layout_(sortLayoutOf(variant)), count_(count), bytes_(std::move(bytes)) {
    if (variant_ == SortVariant::textKey) return;
    values_.resize(static_cast<std::size_t>(count_) + 2);
    for (int k = 1; k <= count_ + 1; ++k) values_[index(k)] = fieldValue(key(k));
  }

  int count() const { return count_; }
  const std::string& bytes() const { return bytes_; }

  SortVariant variant() const { return variant_; }

  // key(k) comes after the pivot: ascending, it is greater; descending, smaller. The variant is
  // a template argument in the partition's inner loops, so that they carry no choice of it and
  // move records of a length known to the compiler.
  template <SortVariant variant>
  bool comesAfter(int k, const Pivot& pivot) const {
    if constexpr (variant == SortVariant::textKey) return pivot.textKey < TextKey(record(k));
    if constexpr (variant == SortVariant::numericAscending) return values_[index(k)] > pivot.value;
    if constexpr (variant == SortVariant::numericDescending) return values_[index(k)] < pivot.value;
  }
  template <SortVariant variant>
  bool comesBefore(int k, const Pivot& pivot) const {
    if constexpr (variant == SortVariant::textKey) return TextKey(record(k)) < pivot.textKey;
    if constexpr (variant == SortVariant::numericAscending) return values_[index(k)] < pivot.value;
    if constexpr (variant == SortVariant::numericDescending) return values_[index(k)] > pivot.value;
  }
  // Record `to` = record `from`, byte for byte.
  template <SortVariant variant>
  void copy(int to, int from) {
    constexpr auto length = static_cast<std::size_t>(sortLayoutOf(variant).recordLength());
    std::memcpy(bytes_.data() + (to - 1) * length, bytes_.data() + (from - 1) * length, length);
    if constexpr (variant != SortVariant::textKey) values_[index(to)] = values_[index(from)];
  }

  // key(a) comes before key(b) in the order of the sort.
  bool comesBefore(int a, int b) const {
    switch (variant_) {
      case SortVariant::textKey: return TextKey(record(a)) < TextKey(record(b));
      case SortVariant::numericAscending: return values_[index(a)] < values_[index(b)];
      case SortVariant::numericDescending: return values_[index(a)] > values_[index(b)];
    }
    return false;
  }

  // Of records a, b and c, the first whose key lies between the other two (ties count).
  int medianOfThree(int a, int b, int c) const {
    auto between = [this](int k, int x, int y) {
      return (!comesBefore(k, x) && !comesBefore(y, k)) ||
             (!comesBefore(k, y) && !comesBefore(x, k));
    };
    if (between(a, b, c)) return a;
    if (between(b, a, c)) return b;
    return c;
  }

  // The first record of left..right whose key is the median of the range: the lower middle
  // key, in the order of the sort, when the count is even.
  int medianOf(int left, int right) {
    auto middle = static_cast<std::ptrdiff_t>(right - left) / 2;
    if (variant_ == SortVariant::textKey) {
      textScratch_.clear();
      for (int k = left; k <= right; ++k) textScratch_.emplace_back(record(k));
      std::nth_element(textScratch_.begin(), textScratch_.begin() + middle, textScratch_.end());
      const TextKey median = textScratch_[static_cast<std::size_t>(middle)];
      int k = left;
      while (TextKey(record(k)) < median || median < TextKey(record(k))) ++k;
      return k;
    }
    valueScratch_.assign(values_.begin() + left, values_.begin() + right + 1);
    auto nth = valueScratch_.begin() + middle;
    if (variant_ == SortVariant::numericAscending)
      std::nth_element(valueScratch_.begin(), nth, valueScratch_.end());
    else
      std::nth_element(valueScratch_.begin(), nth, valueScratch_.end(),
                       [](double a, double b) { return a > b; });
    int k = left;
    while (values_[index(k)] != *nth) ++k;
    return k;
  }

  // Records a and b trade places, byte for byte.
  void exchange(int a, int b) {
    std::swap_ranges(record(a), record(a) + length(), record(b));
    if (!values_.empty()) std::swap(values_[index(a)], values_[index(b)]);
  }

  Pivot pivotOf(int k) const {
    Pivot pivot;
    std::memcpy(pivot.record.data(), record(k), length());
    pivot.textKey = TextKey(pivot.record.data());
    if (!values_.empty()) pivot.value = values_[index(k)];
    return pivot;
  }

  // The pivot into record k: its data written as a number, a numeric key as a number too.
  void place(int k, const Pivot& pivot) {
    char* target = record(k);
    std::memcpy(target, pivot.record.data(), length());
    rewriteAsNumber(target + layout_.keyWidth, layout_.dataWidth);
    if (values_.empty()) return;
    bool changed = rewriteAsNumber(target, layout_.keyWidth);
    values_[index(k)] = changed ? fieldValue(key(k)) : pivot.value;
  }

 private:
  static std::size_t index(int k) { return static_cast<std::size_t>(k); }
  std::size_t length() const { return static_cast<std::size_t>(layout_.recordLength()); }
  std::size_t offset(int k) const { return static_cast<std::size_t>(k - 1) * length(); }
  char* record(int k) { return bytes_.data() + offset(k); }
  const char* record(int k) const { return bytes_.data() + offset(k); }
  std::string_view key(int k) const {
    return std::string_view(bytes_).substr(offset(k), static_cast<std::size_t>(layout_.keyWidth));
  }

  SortVariant variant_;
  SortLayout layout_;
  int count_;
  std::string bytes_;
  std::vector<double> values_;  // by record number; empty for text keys
  std::vector<TextKey> textScratch_;  // the keys of a range whose median is looked for
  std::vector<double> valueScratch_;
};

// Where a program shows the sort: CUSSTATS on row 23 with a wider mask; the others show the
// numeric sorts on row 24 and the text sort's progress on row 23.
struct SortNotices {
  int waitRow;
  int progressRow;
  std::string_view mask;
};

SortNotices noticesOf(const ProgramContext& context, SortVariant variant) {
  int numericRow = context.traits.sortNoticeRow;
  int progressRow = variant == SortVariant::textKey ? 23 : numericRow;
  return {numericRow, progressRow, context.traits.sortProgressMask};
}

void showWaitNotice(ProgramContext& context, SortVariant variant) {
  if (variant == SortVariant::textKey) return;
  platform::Console& console = context.console();
  setPair(context, 5);
  console.locate(noticesOf(context, variant).waitRow, 1);
  console.write("WAIT FOR SORTING  ");
  setPair(context, 1);
  console.locate(19, 1);
  console.write(std::string(18, ' '));
}

// The partitioning and the stack of pending ranges, step by step.
class SortRun {
 public:
  SortRun(ProgramContext& context, SortVariant variant, SortImage& image)
      : context_(context),
        notices_(noticesOf(context, variant)),
        image_(image),
        lopsidedLimit_(log2Of(image.count())) {}

  // False when Esc was read at a progress mark.
  bool sort() {
    std::array<Range, 101> pending{};  // index 0 keeps the empty range 0..0
    int left = 1;
    int right = image_.count();
    int lopsided = 0;  // lopsided partitions on the way to left..right
    int top = 0;  // never above log2(n) + 1: the larger part waits, the smaller goes on
    for (;;) {
      while (left < right) {
        choosePivot(left, right, lopsided);
        auto [i, j] = partition(left, right);
        ++top;
        if (j > mark_ && !showMark(j)) return false;
        if (std::min(i - left, right - i) < (right - left + 1) / 8) ++lopsided;  // under 1/8
        if (i - left < right - i) {
          pending[static_cast<std::size_t>(top)] = {i + 1, right, lopsided};
          right = i - 1;
        } else {
          pending[static_cast<std::size_t>(top)] = {left, i - 1, lopsided};
          left = i + 1;
        }
      }
      left = pending[static_cast<std::size_t>(top)].left;
      right = pending[static_cast<std::size_t>(top)].right;
      lopsided = pending[static_cast<std::size_t>(top)].lopsided;
      if (--top < 0) return true;
    }
  }

 private:
  struct Range {
    int left = 0;
    int right = 0;
    int lopsided = 0;
  };
  struct Placed {
    int i;  // where the pivot went
    int j;  // where the downward scan ended
  };

  static int log2Of(int count) {
    int log = 0;
    for (; count > 1; count /= 2) ++log;
    return log;
  }

  // Brings the pivot to the first record, whose place the partition makes its hole: the median
  // of the first, middle and last records, so that keys in order or in reverse split in the
  // middle, and on a range of 40 or more the median of three such medians spread over it, which
  // an organ pipe or a sawtooth does not fool. Should partitions still come out lopsided, a range
  // that had log2(n) of them on its way takes the true median of its keys: a pass over the range
  // that halves it, so that no order makes the sort quadratic. The first record stays when its
  // key is the one chosen.
  void choosePivot(int left, int right, int lopsided) {
    int middle = left + (right - left) / 2;
    int chosen = 0;
    if (lopsided >= lopsidedLimit_) {
      chosen = image_.medianOf(left, right);
    } else if (right - left + 1 < 40) {
      chosen = image_.medianOfThree(left, middle, right);
    } else {
      int step = (right - left) / 8;
      chosen = image_.medianOfThree(image_.medianOfThree(left, left + step, left + 2 * step),
                                    image_.medianOfThree(middle - step, middle, middle + step),
                                    image_.medianOfThree(right - 2 * step, right - step, right));
    }
    if (image_.comesBefore(chosen, left) || image_.comesBefore(left, chosen))
      image_.exchange(left, chosen);
  }

  Placed partition(int left, int right) {
    switch (image_.variant()) {
      case SortVariant::textKey: return partitionAs<SortVariant::textKey>(left, right);
      case SortVariant::numericAscending:
        return partitionAs<SortVariant::numericAscending>(left, right);
      case SortVariant::numericDescending:
        return partitionAs<SortVariant::numericDescending>(left, right);
    }
    return {left, left};
  }

  template <SortVariant variant>
  Placed partitionAs(int left, int right) {
    int i = left;
    int j = right + 1;
    const Pivot pivot = image_.pivotOf(left);
    for (;;) {
      --j;
      while (j > 0 && image_.template comesAfter<variant>(j, pivot)) --j;
      if (i >= j) break;
      image_.template copy<variant>(i, j);
      ++i;
      // Bounded by the stop record itself: a key above it (a text key beginning with a byte
      // above 127, a number beyond the stop value) must not carry the scan past the file.
      while (i <= image_.count() && image_.template comesBefore<variant>(i, pivot)) ++i;
      if (i >= j) {
        i = j;
        break;
      }
      image_.template copy<variant>(j, i);
    }
    image_.place(i, pivot);
    return {i, j};
  }

  // A new progress mark: the count still to place, and a look at the keyboard.
  bool showMark(int j) {
    mark_ = j;
    platform::Console& console = context_.console();
    console.locate(notices_.progressRow, 18);
    console.write(formatMask(notices_.mask, image_.count() - mark_));
    std::optional<platform::Key> key = context_.keyboard().check();
    return !(key && *key == platform::Key::typed(platform::keys::escape));
  }

  ProgramContext& context_;
  SortNotices notices_;
  SortImage& image_;
  int lopsidedLimit_;
  int mark_ = 0;
};

void requireOpen(const ProgramContext& context, SortVariant variant) {
  const platform::RecordFile& file = context.sortFile;
  if (!file.isOpen() || file.recordLength() != sortLayoutOf(variant).recordLength())
    throw std::logic_error("the sort work file is not open for this sort");
}

}  // namespace

std::string sortRecordOf(SortVariant variant, std::string_view key, std::string_view data) {
  SortLayout layout = sortLayoutOf(variant);
  return fitted(key, layout.keyWidth) + fitted(data, layout.dataWidth);
}

SortEntry sortEntryOf(SortVariant variant, std::string_view record) {
  std::string whole = fitted(record, sortLayoutOf(variant).recordLength());
  auto keyWidth = static_cast<std::size_t>(sortLayoutOf(variant).keyWidth);
  return {whole.substr(0, keyWidth), whole.substr(keyWidth)};
}

namespace {

// The sort directory may be one that other users write: the work file is never reached through
// a symlink nor one of another user's (file_checks.hpp replaces such a thing), and the record
// file opened by name afterwards must be the very file found.
void openWorkFile(const ProgramContext& context, platform::RecordFile& file, int recordLength) {
  std::string path = sortFileName(context);
  platform::FileIdentity found = platform::prepareOwnFile(path);
  openShared(context.state, file, path, recordLength);
  if (platform::isStillAt(found, path)) return;
  file.close();
  throw platform::PlatformError(platform::Failure::accessDenied, path);
}

}  // namespace

void openSortFile(ProgramContext& context, SortVariant variant) {
  context.sortFile.close();
  claimSortFile(context);
  openWorkFile(context, context.sortFile, sortLayoutOf(variant).recordLength());
}

std::string sortFileName(const ProgramContext& context) {
  return context.state.sortDirectory + "SORT.HLD";
}

void claimSortFile(ProgramContext& context) {
  using platform::LockMode;
  using platform::LockRange;
  using platform::RecordLock;
  ProgramContext::SortFileClaim& claim = context.sortClaim;
  if (claim.lock) return;
  openWorkFile(context, claim.file, 1);
  claim.lock = RecordLock::tryLock(claim.file, LockRange::wholeFile(), LockMode::exclusive);
  if (claim.lock) return;
  constexpr std::string_view notice = "WORK FILE IN USE AT ANOTHER STATION  [Esc] = ABORT";
  writeAt(context, 23, 1, notice, 5);
  setPair(context, 1);
  auto stillWaiting = [&context] {
    std::optional<platform::Key> key = context.keyboard().check();
    if (key && *key == platform::Key::typed(platform::keys::escape)) return false;
    context.platform.clock.pause(std::chrono::milliseconds(20));
    return true;
  };
  claim.lock =
      RecordLock::waitFor(claim.file, LockRange::wholeFile(), LockMode::exclusive, stillWaiting);
  writeAt(context, 23, 1, std::string(notice.size(), ' '));
  if (!claim.lock) {
    claim.file.close();
    throw ReportAbandoned{};
  }
}

void releaseSortFile(ProgramContext& context) noexcept {
  context.sortClaim.lock.release();
  context.sortClaim.file.close();
}

void writeSortEntry(ProgramContext& context, SortVariant variant, int record,
                    std::string_view key, std::string_view data) {
  context.sortFile.write(record, sortRecordOf(variant, key, data));
}

SortEntry readSortEntry(const ProgramContext& context, SortVariant variant, int record) {
  return sortEntryOf(variant, context.sortFile.read(record));
}

bool sortWorkFile(ProgramContext& context, SortVariant variant, int sortCount) {
  requireOpen(context, variant);
  context.sortFile.write(sortCount + 1, stopRecord(variant));
  showWaitNotice(context, variant);
  platform::RecordFile& file = context.sortFile;
  const std::string before = file.readRecords(1, sortCount + 1);
  SortImage image(variant, sortCount, before);
  bool finished = false;
  try {
    finished = SortRun(context, variant, image).sort();
  } catch (...) {
    if (image.bytes() != before) file.writeRecords(1, image.bytes());
    throw;
  }
  if (image.bytes() != before) file.writeRecords(1, image.bytes());
  return finished;
}

void WorkFileWriter::write(int record, std::string_view key, std::string_view data) {
  if (pending_.empty()) first_ = record;
  SortLayout layout = sortLayoutOf(variant_);  // as sortRecordOf lays a record out
  appendFitted(pending_, key, layout.keyWidth);
  appendFitted(pending_, data, layout.dataWidth);
  if (++count_ == batch) flush();
}

void WorkFileWriter::flush() {
  if (count_ > 0) context_.sortFile.writeRecords(first_, pending_);
  pending_.clear();
  count_ = 0;
}

}  // namespace qdn
