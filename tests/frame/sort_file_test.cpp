#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/sort_file.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

constexpr SortVariant allVariants[] = {SortVariant::textKey, SortVariant::numericAscending,
                                       SortVariant::numericDescending};

const char* nameOf(SortVariant variant) {
  switch (variant) {
    case SortVariant::textKey: return "text key";
    case SortVariant::numericAscending: return "numeric ascending";
    case SortVariant::numericDescending: return "numeric descending";
  }
  return "?";
}

std::string padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Answers the comparisons of a sort whose keys are entry numbers 0..n - 1, fixing the rank of an
// entry only when a comparison first needs it: of two entries not yet fixed, the one last
// compared against a fixed entry (most likely the pivot) is fixed first, with the lowest rank
// left. Entries never fixed rank above all others.
class Adversary {
 public:
  explicit Adversary(int n) : ranks(static_cast<std::size_t>(n), n) {}

  int compare(const std::string& a, const std::string& b) {
    std::size_t x = entryOf(a), y = entryOf(b);
    int open = static_cast<int>(ranks.size());
    if (ranks[x] == open && ranks[y] == open) ranks[x == candidate_ ? x : y] = fixed_++;
    if (ranks[x] == open)
      candidate_ = x;
    else if (ranks[y] == open)
      candidate_ = y;
    return ranks[x] - ranks[y];
  }
  std::vector<int> ranks;  // by entry number

 private:
  static std::size_t entryOf(const std::string& key) { return std::stoul(key); }
  std::size_t candidate_ = 0;
  int fixed_ = 0;
};

// The sort as its steps read, one record at a time on a list of records 1..n + 1: every key is
// read from its record when it is compared, and the jumps are the steps' own. The upward scan
// stops at the stop record whatever the keys hold. Before each partition the pivot is exchanged
// into record L, unless record L holds its key already: the median of the first, middle and last
// keys; on a range of 40 or more, the median of three such medians, taken at L, L + d, L + 2d,
// the middle and d either side of it, and R - 2d, R - d, R, with d an eighth of R - L; and once
// a range has had log2(n) lopsided partitions (the smaller part under an eighth of the range) on
// its way, the median of all its keys.
class ReferenceSort {
 public:
  ReferenceSort(SortVariant variant, std::vector<std::string> entries)
      : variant_(variant), n_(static_cast<int>(entries.size())) {
    for (int m = n_; m > 1; m /= 2) ++lopsidedLimit_;
    records_.push_back("");  // no record 0
    for (std::string& record : entries) records_.push_back(std::move(record));
    records_.push_back("");
  }

  // Runs to the end, or stops when mark number escapeAt (1, 2, ...) has been shown; false then.
  bool run(std::size_t escapeAt = 0) {
    int L = 1, R = n_, S = 0, M = 0, I = 0, J = 0, B = 0, C = 0;  // B: lopsided partitions so far
    int stackL[101] = {}, stackR[101] = {}, stackB[101] = {};
    std::string P, Q;
    records_[n_ + 1] = stopRecord();
  step2:
    if (!(L < R)) goto step3;
    C = pivotOf(L, R, B);
    if (!sameKey(key(C), key(L))) std::swap(records_[L], records_[C]);
    I = L;
    J = R + 1;
    P = key(L);
    Q = data(L);
  scanDown:
    J = J - 1;
    while (J > 0 && comesAfter(key(J), P)) J = J - 1;
    if (!(I < J)) goto place;
    records_[I] = records_[J];
    I = I + 1;
    while (I <= n_ && comesBefore(key(I), P)) I = I + 1;
    if (I < J) {
      records_[J] = records_[I];
      goto scanDown;
    }
    I = J;
  place:
    records_[I] = pivotRecord(P, Q);
    S = S + 1;
    if (J > M) {
      M = J;
      marks.push_back(n_ - M);
      if (marks.size() == escapeAt) return false;
    }
    if (std::min(I - L, R - I) < (R - L + 1) / 8) B = B + 1;
    stackB[S] = B;
    if ((I - L) < (R - I)) {
      stackL[S] = I + 1;
      stackR[S] = R;
      R = I - 1;
    } else {
      stackL[S] = L;
      stackR[S] = I - 1;
      L = I + 1;
    }
    goto step2;
  step3:
    L = stackL[S];
    R = stackR[S];
    B = stackB[S];
    S = S - 1;
    if (S >= 0) goto step2;
    return true;
  }

  // Records 1..n + 1 as the file holds them.
  std::string bytes() const {
    std::string all;
    for (std::size_t k = 1; k < records_.size(); ++k) all += records_[k];
    return all;
  }
  std::vector<int> marks;  // n - M at each new mark
  int trueMedians = 0;     // partitions whose pivot was the median of all the range's keys
  Adversary* adversary = nullptr;  // when set, it answers every comparison
  bool takesTrueMedians = true;    // false: the medians of three whatever the partitions gave

 private:
  std::size_t keyWidth() const { return static_cast<std::size_t>(sortLayoutOf(variant_).keyWidth); }
  std::size_t dataWidth() const {
    return static_cast<std::size_t>(sortLayoutOf(variant_).dataWidth);
  }
  std::string key(int k) const { return records_[k].substr(0, keyWidth()); }
  std::string data(int k) const { return records_[k].substr(keyWidth()); }
  bool comesAfter(const std::string& a, const std::string& p) const {
    if (adversary) return adversary->compare(a, p) > 0;
    switch (variant_) {
      case SortVariant::textKey: return a > p;
      case SortVariant::numericAscending: return textToNumber(a) > textToNumber(p);
      case SortVariant::numericDescending: return textToNumber(a) < textToNumber(p);
    }
    return false;
  }
  bool comesBefore(const std::string& a, const std::string& p) const {
    if (adversary) return adversary->compare(a, p) < 0;
    switch (variant_) {
      case SortVariant::textKey: return a < p;
      case SortVariant::numericAscending: return textToNumber(a) < textToNumber(p);
      case SortVariant::numericDescending: return textToNumber(a) > textToNumber(p);
    }
    return false;
  }
  bool sameKey(const std::string& a, const std::string& b) const {
    return !comesBefore(a, b) && !comesBefore(b, a);
  }
  // Of records a, b, c, the first with at most one of the other keys on either side of it.
  int medianOfThree(int a, int b, int c) const {
    for (int k : {a, b, c}) {
      int before = 0, after = 0;
      for (int other : {a, b, c}) {
        before += comesBefore(key(other), key(k)) ? 1 : 0;
        after += comesAfter(key(other), key(k)) ? 1 : 0;
      }
      if (before <= 1 && after <= 1) return k;
    }
    return a;
  }
  int pivotOf(int L, int R, int B) {
    int middle = L + (R - L) / 2, d = (R - L) / 8;
    if (B >= lopsidedLimit_ && takesTrueMedians) {
      ++trueMedians;
      return medianOf(L, R);
    }
    if (R - L + 1 < 40) return medianOfThree(L, middle, R);
    return medianOfThree(medianOfThree(L, L + d, L + 2 * d),
                         medianOfThree(middle - d, middle, middle + d),
                         medianOfThree(R - 2 * d, R - d, R));
  }
  // The first record of L..R holding the middle key of the range in sorted order (the lower
  // middle of an even count).
  int medianOf(int L, int R) const {
    std::vector<std::string> keys;
    for (int k = L; k <= R; ++k) keys.push_back(key(k));
    std::sort(keys.begin(), keys.end(),
              [this](const std::string& a, const std::string& b) { return comesBefore(a, b); });
    std::string median = keys[static_cast<std::size_t>(R - L) / 2];
    int k = L;
    while (!sameKey(key(k), median)) ++k;
    return k;
  }
  std::string asNumber(const std::string& field) const {
    return numberText(static_cast<Number>(textToNumber(field)));
  }
  std::string pivotRecord(const std::string& p, const std::string& q) const {
    std::string k = variant_ == SortVariant::textKey ? p : asNumber(p);
    return padded(k, keyWidth()) + padded(asNumber(q), dataWidth());
  }
  std::string stopRecord() const {
    const char* key = variant_ == SortVariant::textKey            ? "\x7F"
                      : variant_ == SortVariant::numericAscending ? "9999999"
                                                                  : "-9999999";
    return padded(key, keyWidth() + dataWidth());
  }

  SortVariant variant_;
  int n_;
  int lopsidedLimit_ = 0;
  std::vector<std::string> records_;
};

// Ranks for n entries against which the medians of three do their worst, found by sorting the
// entry numbers that way with the adversary answering: sorted by these ranks, the same
// comparisons come out the same way.
std::vector<int> ranksAgainstTheMediansOfThree(int n) {
  std::vector<std::string> records;
  for (int p = 0; p < n; ++p)
    records.push_back(sortRecordOf(SortVariant::numericAscending, std::to_string(p), "1"));
  Adversary adversary(n);
  ReferenceSort sort(SortVariant::numericAscending, records);
  sort.adversary = &adversary;
  sort.takesTrueMedians = false;
  if (!sort.run()) ADD_FAILURE() << "the adversary's sort was left";
  return adversary.ranks;
}

// A program with its work file open for one variant.
class SortFixture {
 public:
  explicit SortFixture(SortVariant sortVariant, ProgramId id = ProgramId::cuslabel)
      : variant(sortVariant), program(id) {
    openSortFile(program.context, variant);
  }

  void write(const std::vector<std::string>& records) {
    for (std::size_t k = 0; k < records.size(); ++k)
      program.context.sortFile.write(static_cast<int>(k) + 1, records[k]);
  }
  void writeEntries(const std::vector<SortEntry>& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k)
      writeSortEntry(program.context, variant, static_cast<int>(k) + 1, entries[k].key,
                     entries[k].data);
  }
  bool sort(int count) { return sortWorkFile(program.context, variant, count); }
  std::string file() const { return program.data.read("SORT.HLD"); }
  std::string trimmedKey(int k) const {
    return trimRight(readSortEntry(program.context, variant, k).key);
  }
  std::vector<std::string> trimmedKeys(int count) const {
    std::vector<std::string> keys;
    for (int k = 1; k <= count; ++k) keys.push_back(trimmedKey(k));
    return keys;
  }

  SortVariant variant;
  testing::HeadlessProgram program;
};

std::vector<std::string> recordsOf(SortVariant variant, const std::vector<SortEntry>& entries) {
  std::vector<std::string> records;
  for (const SortEntry& entry : entries)
    records.push_back(sortRecordOf(variant, entry.key, entry.data));
  return records;
}

// Keys with many repeats: a few city names (accented ones among them) or a few numbers written
// in the odd ways a field may hold them.
std::vector<SortEntry> randomEntries(SortVariant variant, std::mt19937& random) {
  static const std::vector<std::string> cities = {
      "SPRINGFIELD", "SPRINGFIELD  X", "\x8E" "RLINGEN", "\x9A" "BERLINGEN", "ZWOLLE", "AACHEN",
      " LEADING", "M\x81NCHEN", "\xFF", "", "A", "SAN JOSE\xE9 HILLS!"};
  static const std::vector<std::string> numbers = {
      "0", "00123", "123", " 12", "12.50", "-3", "1E2", "", "abc", "7", "9999999", ".5", "100",
      "1.23456789", "1.234568"};  // the last two are one value once a pivot is written back
  std::vector<std::string> pool = variant == SortVariant::textKey ? cities : numbers;
  std::shuffle(pool.begin(), pool.end(), random);
  std::uniform_int_distribution<std::size_t> poolSize(1, pool.size());
  std::size_t used = poolSize(random);
  std::uniform_int_distribution<std::size_t> pick(0, used - 1);
  std::uniform_int_distribution<int> count(0, 120);
  std::uniform_int_distribution<int> data(0, 49999);
  std::vector<SortEntry> entries(static_cast<std::size_t>(count(random)));
  for (SortEntry& entry : entries) {
    entry.key = pool[pick(random)];
    entry.data = (data(random) % 7 == 0 ? "0" : "") + std::to_string(data(random));
  }
  return entries;
}

// A count as the mask "####" shows it.
std::string inFourColumns(int count) {
  std::string digits = std::to_string(count);
  return std::string(4 - std::min<std::size_t>(4, digits.size()), ' ') + digits;
}

std::string describe(const std::vector<SortEntry>& entries) {
  std::string text;
  for (const SortEntry& entry : entries) text += "[" + entry.key + "|" + entry.data + "] ";
  return text;
}

TEST(SortWorkFile, NoneOrOneRecordIsLeftAsWrittenBehindAStopRecord) {
  struct Case {
    SortVariant variant;
    std::string stop;
  };
  for (const Case& c : {Case{SortVariant::textKey, "\x7F" + std::string(20, ' ')},
                        Case{SortVariant::numericAscending, "9999999" + std::string(13, ' ')},
                        Case{SortVariant::numericDescending, "-9999999" + std::string(12, ' ')}}) {
    SCOPED_TRACE(nameOf(c.variant));
    for (int n : {0, 1}) {
      SortFixture fixture(c.variant);
      std::string first = sortRecordOf(c.variant, "00123", "0042");
      fixture.write({first, first});  // record 2 is where the stop record goes when n = 1
      EXPECT_TRUE(fixture.sort(n));
      std::string expected = (n == 1 ? first : "") + c.stop + (n == 0 ? first : "");
      EXPECT_EQ(fixture.file(), expected) << "n = " << n;
    }
  }
}

TEST(SortWorkFile, AllKeysEqualEndsWithEveryEntryKept) {
  for (SortVariant variant : allVariants) {
    SCOPED_TRACE(nameOf(variant));
    SortFixture fixture(variant);
    std::vector<SortEntry> entries;
    for (int k = 1; k <= 500; ++k) entries.push_back({"42", std::to_string(k)});
    fixture.writeEntries(entries);
    ASSERT_TRUE(fixture.sort(500));
    std::vector<std::string> data;
    for (int k = 1; k <= 500; ++k) {
      EXPECT_EQ(fixture.trimmedKey(k), "42");
      data.push_back(trimRight(readSortEntry(fixture.program.context, variant, k).data));
    }
    std::vector<std::string> written;
    for (const SortEntry& entry : entries) written.push_back(entry.data);
    EXPECT_NE(data, written);  // equal keys are not kept in their order
    std::sort(data.begin(), data.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(data, written);
  }
}

TEST(SortWorkFile, NumericKeysOrderByValue) {
  struct Case {
    SortVariant variant;
    std::vector<std::string> keys;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {SortVariant::numericAscending, {"10", "9", "100"}, {"9", "10", "100"}},
      {SortVariant::numericAscending, {"3", "-4", "12", "7.5", "100", ".25"},
       {"-4", ".25", "3", "7.5", "12", "100"}},
      {SortVariant::numericDescending, {"3", "12", "-4", "7.5", "100"},
       {"100", "12", "7.5", "3", "-4"}},
      {SortVariant::numericDescending, {"0", "5", "5", "40000", "1"},
       {"40000", "5", "5", "1", "0"}},
      {SortVariant::textKey, {"10", "9", "100"}, {"10", "100", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.variant));
    SortFixture fixture(c.variant);
    std::vector<SortEntry> entries;
    for (std::size_t k = 0; k < c.keys.size(); ++k)
      entries.push_back({c.keys[k], std::to_string(k + 1)});
    fixture.writeEntries(entries);
    ASSERT_TRUE(fixture.sort(static_cast<int>(entries.size())));
    EXPECT_EQ(fixture.trimmedKeys(static_cast<int>(entries.size())), c.sorted);
    for (int k = 1; k <= static_cast<int>(entries.size()); ++k) {  // the data travel with the key
      std::string data = trimRight(readSortEntry(fixture.program.context, c.variant, k).data);
      EXPECT_EQ(c.keys[std::stoul(data) - 1], fixture.trimmedKey(k));
    }
  }
}

// The first pivot is record 1; wherever it lands it is written back as numbers.
TEST(SortWorkFile, APivotIsWrittenBackAsNumbers) {
  struct Case {
    SortVariant variant;
    SortEntry first, second;
    std::string firstAfter;  // the pivot as it ends up in record 2
  };
  const Case cases[] = {
      {SortVariant::numericAscending, {"00123", "007"}, {"5", "1"}, padded("123", 16) + "7   "},
      {SortVariant::numericAscending, {" 1 2", "0"}, {"3", "1"}, padded("12", 16) + "0   "},
      {SortVariant::numericDescending, {"-00.50", "0042"}, {"7", "1"},
       padded("-.5", 15) + "42   "},
      {SortVariant::textKey, {"zeta  \xE9", "01234"}, {"ALPHA", "1"},
       padded("zeta  \xE9", 16) + "1234 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.variant));
    SortFixture fixture(c.variant);
    fixture.writeEntries({c.first, c.second});
    ASSERT_TRUE(fixture.sort(2));
    auto length = static_cast<std::size_t>(sortLayoutOf(c.variant).recordLength());
    EXPECT_EQ(fixture.file().substr(length, length), c.firstAfter);
  }
}

// Keys above the stop record (accented letters past character 127, numbers past the stop value)
// must not carry the upward scan past the last record. A range of two at the end of the file,
// the larger key first, is where it happens: that key is its pivot, and the scan meets nothing
// after the second record but the stop record.
TEST(SortWorkFile, KeysAboveTheStopRecordStayInsideTheFile) {
  struct Case {
    SortVariant variant;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {SortVariant::textKey, {"\xFF", "\x9A" "BERLINGEN"}},
      {SortVariant::textKey,
       {"\xFF", "\x9A" "BERLINGEN", "ZUG", "\x8E" "RLINGEN", "AARAU", "\x8E"}},
      {SortVariant::textKey, {"\x8E" "RLINGEN", "\x81", "ZUG", "\x8E" "RLINGEN", "\x7F", "\x8E"}},
      {SortVariant::textKey, {"A", "B", "\x9A", "\x81"}},
      {SortVariant::numericAscending, {"16000000", "12345678"}},
      {SortVariant::numericAscending, {"16000000", "12345678", "5", "9999999", "10000000", "1"}},
      {SortVariant::numericDescending, {"-16000000", "-12345678"}},
      {SortVariant::numericDescending, {"-16000000", "-12345678", "5", "-9999999", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.variant));
    SortFixture fixture(c.variant);
    std::vector<SortEntry> entries;
    for (const std::string& key : c.keys) entries.push_back({key, "1"});
    fixture.writeEntries(entries);
    int n = static_cast<int>(entries.size());
    ASSERT_TRUE(fixture.sort(n));
    std::vector<std::string> keys = fixture.trimmedKeys(n);
    std::vector<std::string> expected = c.keys;
    if (c.variant == SortVariant::textKey) {
      std::sort(expected.begin(), expected.end());  // std::string compares bytes unsigned
    } else {
      auto byValue = [&](const std::string& a, const std::string& b) {
        bool ascending = c.variant == SortVariant::numericAscending;
        return ascending ? textToNumber(a) < textToNumber(b) : textToNumber(a) > textToNumber(b);
      };
      std::sort(expected.begin(), expected.end(), byValue);
    }
    EXPECT_EQ(keys, expected);
    auto length = static_cast<std::size_t>(sortLayoutOf(c.variant).recordLength());
    EXPECT_EQ(fixture.file().size(), static_cast<std::size_t>(n + 1) * length);
  }
}

TEST(SortWorkFile, LeavesTheFileAsTheStepByStepSortOverRandomInputs) {
  std::mt19937 random(19900615);
  for (SortVariant variant : allVariants) {
    for (int round = 0; round < 150; ++round) {
      std::vector<SortEntry> entries = randomEntries(variant, random);
      SCOPED_TRACE(std::string(nameOf(variant)) + ": " + describe(entries));
      ReferenceSort reference(variant, recordsOf(variant, entries));
      ASSERT_TRUE(reference.run());
      SortFixture fixture(variant);
      fixture.writeEntries(entries);
      ASSERT_TRUE(fixture.sort(static_cast<int>(entries.size())));
      ASSERT_EQ(fixture.file(), reference.bytes());
    }
  }
}

// The first partition, worked by hand: Esc at its mark leaves the file as it placed its pivot.
// The pivot is the median of the first, middle and last keys, exchanged into record 1; the
// first record keeps the place when it ties for the median.
TEST(SortWorkFile, ThePivotIsTheMedianOfTheFirstMiddleAndLastKeys) {
  struct Case {
    const char* why;
    SortVariant variant;
    std::vector<std::string> keys;       // data 1, 2, ... in this order
    std::vector<std::string> afterward;  // key and data of records 1..n after the first partition
    int shown;                           // the count at the first mark
  };
  const Case cases[] = {
      {"in order: the middle", SortVariant::textKey, {"A", "B", "C", "D", "E"},
       {"A 1", "B 2", "C 3", "D 4", "E 5"}, 2},
      {"the last", SortVariant::textKey, {"E", "A", "C"}, {"A 2", "C 3", "E 1"}, 1},
      {"the first, tied with the last", SortVariant::textKey, {"B", "A", "B"},
       {"B 3", "A 2", "B 1"}, 0},
      {"the first, tied with the middle", SortVariant::numericAscending, {"4", "4", "9", "1"},
       {"1 4", "4 1", "9 3", "4 2"}, 2},
      {"largest first: the middle", SortVariant::numericDescending, {"1", "5", "9"},
       {"9 3", "5 2", "1 1"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SortFixture fixture(c.variant);
    std::vector<SortEntry> entries;
    for (std::size_t k = 0; k < c.keys.size(); ++k)
      entries.push_back({c.keys[k], std::to_string(k + 1)});
    fixture.writeEntries(entries);
    fixture.program.keys().press(Key::typed(27));
    int n = static_cast<int>(entries.size());
    EXPECT_FALSE(fixture.sort(n));
    std::vector<std::string> afterward;
    for (int k = 1; k <= n; ++k) {
      SortEntry entry = readSortEntry(fixture.program.context, c.variant, k);
      afterward.push_back(trimRight(entry.key) + " " + trimRight(entry.data));
    }
    EXPECT_EQ(afterward, c.afterward);
    int row = c.variant == SortVariant::textKey ? 23 : 24;
    EXPECT_EQ(fixture.program.text(row, 18, 4), inFourColumns(c.shown));
  }
}

// An organ pipe of 41 keys, 0 1 .. 20 .. 1 0 (data 1..41): the first, middle and last keys are
// 0, 20, 0, whose median 0 would split off one record. The medians of records 1, 6, 11 (keys 0,
// 5, 10), 16, 21, 26 (15, 20, 15) and 31, 36, 41 (10, 5, 0) are records 6, 16 and 36, whose
// median is record 6, key 5: the ten smaller keys go before it. The equal key of record 36 stops
// the downward scan at record 11.
TEST(SortWorkFile, ARangeOfFortyOrMoreTakesTheMedianOfThreeMedians) {
  SortFixture fixture(SortVariant::numericAscending);
  std::vector<SortEntry> entries;
  for (int p = 1; p <= 41; ++p)
    entries.push_back({std::to_string(std::min(p - 1, 41 - p)), std::to_string(p)});
  fixture.writeEntries(entries);
  fixture.program.keys().press(Key::typed(27));
  EXPECT_FALSE(fixture.sort(41));
  SortEntry pivot = readSortEntry(fixture.program.context, fixture.variant, 12);
  EXPECT_EQ(trimRight(pivot.key) + " " + trimRight(pivot.data), "5 6");
  std::vector<std::string> keys = fixture.trimmedKeys(41);
  for (int k = 1; k <= 41; ++k) {
    int key = std::stoi(keys[static_cast<std::size_t>(k) - 1]);
    EXPECT_TRUE(k < 12 ? key <= 5 : key >= 5) << "record " << k << ": " << key;
  }
  EXPECT_EQ(fixture.program.text(24, 18, 4), inFourColumns(41 - 11));
}

// Orders of keys that a quicksort on the first record, or on a median of three, meets at its
// worst, by the rank of each position among n.
struct InputOrder {
  const char* name;
  int (*rank)(int position, int n);
};
const InputOrder inputOrders[] = {
    {"in order", [](int p, int) { return p; }},
    {"reverse order", [](int p, int n) { return n - 1 - p; }},
    {"all keys equal", [](int, int) { return 7; }},
    {"organ pipe", [](int p, int n) { return std::min(p, n - 1 - p); }},
    {"sawtooth", [](int p, int n) { return p % (n / 8); }},
    {"few distinct keys", [](int p, int) { return p * 7919 % 5; }},
};

// A key of the variant that sorts by its rank: rank 0 first.
std::string keyOfRank(SortVariant variant, int rank) {
  switch (variant) {
    case SortVariant::textKey: {
      std::string digits = std::to_string(rank);
      return "K" + std::string(5 - digits.size(), '0') + digits;
    }
    case SortVariant::numericAscending: return std::to_string(rank);
    case SortVariant::numericDescending: return std::to_string(50000 - rank);
  }
  return "";
}

bool keyComesBefore(SortVariant variant, const std::string& a, const std::string& b) {
  switch (variant) {
    case SortVariant::textKey: return a < b;
    case SortVariant::numericAscending: return textToNumber(a) < textToNumber(b);
    case SortVariant::numericDescending: return textToNumber(a) > textToNumber(b);
  }
  return false;
}

// The entries as read back are in key order and are those written, each key with its data.
void expectSortedAndKept(SortVariant variant, const std::vector<SortEntry>& written,
                         const std::vector<SortEntry>& readBack) {
  ASSERT_EQ(readBack.size(), written.size());
  for (std::size_t k = 1; k < readBack.size(); ++k)
    ASSERT_FALSE(keyComesBefore(variant, readBack[k].key, readBack[k - 1].key))
        << "records " << k << " and " << k + 1 << ": " << readBack[k - 1].key << ", "
        << readBack[k].key;
  auto trimmed = [](const std::vector<SortEntry>& entries) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const SortEntry& entry : entries)
      pairs.emplace_back(trimRight(entry.key), trimRight(entry.data));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  };
  EXPECT_EQ(trimmed(readBack), trimmed(written));
}

// One report's use of the work file: opened for the variant, written, sorted, read back.
std::vector<SortEntry> sortedThroughTheWorkFile(ProgramContext& context, SortVariant variant,
                                                const std::vector<SortEntry>& entries) {
  openSortFile(context, variant);
  for (std::size_t k = 0; k < entries.size(); ++k)
    writeSortEntry(context, variant, static_cast<int>(k) + 1, entries[k].key, entries[k].data);
  int n = static_cast<int>(entries.size());
  if (!sortWorkFile(context, variant, n)) ADD_FAILURE() << "sort abandoned";
  std::vector<SortEntry> readBack;
  for (int k = 1; k <= n; ++k) readBack.push_back(readSortEntry(context, variant, k));
  return readBack;
}

// Sorted through the work file, the entries come out in order, every one kept, and the file
// holds what the step-by-step sort leaves. Gives how many partitions took the true median.
int expectSortedAsTheStepByStepSort(SortVariant variant, const std::vector<SortEntry>& entries) {
  testing::HeadlessProgram program;
  expectSortedAndKept(variant, entries,
                      sortedThroughTheWorkFile(program.context, variant, entries));
  ReferenceSort reference(variant, recordsOf(variant, entries));
  EXPECT_TRUE(reference.run());
  EXPECT_EQ(program.data.read("SORT.HLD"), reference.bytes());
  return reference.trueMedians;
}

TEST(SortWorkFile, EveryInputOrderComesOutSortedAsTheStepByStepSort) {
  constexpr int n = 1000;
  for (SortVariant variant : allVariants) {
    for (const InputOrder& order : inputOrders) {
      SCOPED_TRACE(std::string(nameOf(variant)) + ", " + order.name);
      std::vector<SortEntry> entries;
      for (int p = 0; p < n; ++p)
        entries.push_back({keyOfRank(variant, order.rank(p, n)), std::to_string(p + 1)});
      expectSortedAsTheStepByStepSort(variant, entries);
    }
  }
}

// Keys built against the medians of three (and of three medians): each is fixed only when a
// comparison first needs it, and then as low as the keys fixed so far allow, so that the pivots
// come out among the smallest keys. Partitions keep coming out lopsided until the ranges take
// the true median. Halved, the ranks give pairs of equal keys.
TEST(SortWorkFile, KeysBuiltAgainstTheMediansOfThreeSortAsTheStepByStepSort) {
  constexpr int n = 1000;
  std::vector<int> ranks = ranksAgainstTheMediansOfThree(n);
  for (SortVariant variant : allVariants) {
    for (int divisor : {1, 2}) {
      SCOPED_TRACE(std::string(nameOf(variant)) + ", ranks / " + std::to_string(divisor));
      std::vector<SortEntry> entries;
      for (int p = 0; p < n; ++p)
        entries.push_back({keyOfRank(variant, ranks[static_cast<std::size_t>(p)] / divisor),
                           std::to_string(p + 1)});
      EXPECT_GT(expectSortedAsTheStepByStepSort(variant, entries), n / 4);
    }
  }
}

// A work file left by a report of the other record length, with more records than the next run
// writes: that run sorts and reads back its own records, whatever lies behind them.
TEST(SortWorkFile, AStaleWorkFileOfAnotherRecordLengthDoesNotDisturbTheNextRun) {
  struct Case {
    SortVariant before;
    SortVariant next;
    int nextCount;
  };
  const Case cases[] = {
      {SortVariant::textKey, SortVariant::numericAscending, 200},
      {SortVariant::textKey, SortVariant::numericDescending, 2},
      {SortVariant::numericAscending, SortVariant::textKey, 200},
      {SortVariant::numericDescending, SortVariant::textKey, 1},
  };
  std::mt19937 random(1206);
  auto shuffled = [&random](SortVariant variant, int count) {
    std::vector<SortEntry> entries;
    for (int k = 0; k < count; ++k)
      entries.push_back({keyOfRank(variant, k % 97), std::to_string(k + 1)});
    std::shuffle(entries.begin(), entries.end(), random);
    return entries;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.before)) + ", then " + nameOf(c.next));
    testing::HeadlessProgram program;
    std::vector<SortEntry> stale = shuffled(c.before, 300);
    expectSortedAndKept(c.before, stale,
                        sortedThroughTheWorkFile(program.context, c.before, stale));
    std::vector<SortEntry> entries = shuffled(c.next, c.nextCount);
    expectSortedAndKept(c.next, entries,
                        sortedThroughTheWorkFile(program.context, c.next, entries));
    EXPECT_EQ(program.context.sortFile.recordLength(), sortLayoutOf(c.next).recordLength());
  }
}

// Records behind n + 1 (left from a longer run) are not the sort's business.
TEST(SortWorkFile, SortsOnlyTheRecordsItIsGiven) {
  SortFixture fixture(SortVariant::textKey);
  std::vector<std::string> records =
      recordsOf(SortVariant::textKey, {{"C", "1"}, {"B", "2"}, {"A", "3"}, {"0", "4"}, {"1", "5"}});
  fixture.write(records);
  ReferenceSort reference(SortVariant::textKey, {records[0], records[1], records[2]});
  ASSERT_TRUE(reference.run());
  ASSERT_TRUE(fixture.sort(3));
  EXPECT_EQ(fixture.file(), reference.bytes() + records[4]);
}

TEST(SortWorkFile, EscAtAMarkLeavesTheFileAsFarAsTheSortHadCome) {
  std::mt19937 random(4);
  for (SortVariant variant : allVariants) {
    SCOPED_TRACE(nameOf(variant));
    std::vector<SortEntry> entries;
    std::uniform_int_distribution<int> value(0, 999);
    for (int k = 1; k <= 2000; ++k)
      entries.push_back({std::to_string(value(random)), std::to_string(k)});
    ReferenceSort whole(variant, recordsOf(variant, entries));
    ASSERT_TRUE(whole.run());
    ASSERT_GE(whole.marks.size(), 3u);
    for (std::size_t escapeAt : {std::size_t{1}, whole.marks.size() / 2 + 1, whole.marks.size()}) {
      ReferenceSort reference(variant, recordsOf(variant, entries));
      ASSERT_FALSE(reference.run(escapeAt));
      SortFixture fixture(variant);
      fixture.writeEntries(entries);
      // Other keys are read and dropped; Esc at the mark asked for.
      if (escapeAt > 1) fixture.program.keys().type("x").idle(static_cast<int>(escapeAt) - 2);
      fixture.program.keys().press(Key::typed(27));
      EXPECT_FALSE(fixture.sort(2000));
      EXPECT_EQ(fixture.file(), reference.bytes()) << "Esc at mark " << escapeAt;
      int row = variant == SortVariant::textKey ? 23 : 24;
      EXPECT_EQ(fixture.program.text(row, 18, 4), inFourColumns(reference.marks.back()));
    }
  }
}

// A keyboard whose device goes away at its n-th poll.
struct HangUp {};
class FailingKeyboard : public platform::Keyboard {
 public:
  explicit FailingKeyboard(int failAt) : failAt_(failAt) {}

 protected:
  std::optional<Key> pollTyped() override {
    if (++polls_ == failAt_) throw HangUp{};
    return std::nullopt;
  }
  Key waitTyped() override { throw HangUp{}; }
  void discardTyped() override {}

 private:
  int failAt_;
  int polls_ = 0;
};

TEST(SortWorkFile, AFailureAtAMarkStillLeavesTheFileAsFarAsTheSortHadCome) {
  std::vector<SortEntry> entries;
  for (int k = 1; k <= 500; ++k) entries.push_back({std::to_string(k * 7919 % 613), "1"});
  ReferenceSort reference(SortVariant::numericDescending,
                          recordsOf(SortVariant::numericDescending, entries));
  ASSERT_FALSE(reference.run(2));
  testing::HeadlessProgram program;  // its platform and state, with a keyboard of our own
  platform::HeadlessPlatform& headless = program.headless;
  FailingKeyboard keyboard(2);
  platform::Platform failing{headless.console, keyboard,           headless.clock,
                             headless.printer, headless.processes, headless.sound};
  ProgramContext context(failing, program.context.state, traitsOf(ProgramId::cusstats));
  openSortFile(context, SortVariant::numericDescending);
  for (std::size_t k = 0; k < entries.size(); ++k)
    writeSortEntry(context, SortVariant::numericDescending, static_cast<int>(k) + 1,
                   entries[k].key, entries[k].data);
  EXPECT_THROW((void)sortWorkFile(context, SortVariant::numericDescending, 500), HangUp);
  EXPECT_EQ(program.data.read("SORT.HLD"), reference.bytes());
}

TEST(SortWorkFile, OtherKeysDoNotStopTheSort) {
  SortFixture fixture(SortVariant::numericDescending);
  std::vector<SortEntry> entries;
  for (int k = 1; k <= 200; ++k) entries.push_back({std::to_string(k * 37 % 101), "1"});
  fixture.writeEntries(entries);
  fixture.program.keys().type("AB\r ").press(Key::function(1));
  EXPECT_TRUE(fixture.sort(200));
  EXPECT_EQ(fixture.trimmedKey(1), "100");
  EXPECT_TRUE(fixture.program.keys().finished());
}

struct NoticeCase {
  ProgramId program;
  SortVariant variant;
  int waitRow;      // 0: no wait notice
  int progressRow;
  std::string mask;  // literals before the four digit positions
};

TEST(SortWorkFile, ShowsTheWaitNoticeAndTheCountStillToPlace) {
  const NoticeCase cases[] = {
      {ProgramId::cuslabel, SortVariant::textKey, 0, 23, ""},
      {ProgramId::cuslabel, SortVariant::numericAscending, 24, 24, ""},
      {ProgramId::cuslabel, SortVariant::numericDescending, 24, 24, ""},
      {ProgramId::cusstats, SortVariant::numericDescending, 23, 23, "   "},
      {ProgramId::cusstats, SortVariant::textKey, 0, 23, "   "},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.variant)) + " in program " + std::to_string(int(c.program)));
    SortFixture fixture(c.variant, c.program);
    auto& console = fixture.program.headless.console;
    for (int row : {19, 23, 24}) console.writeCells(row, 1, std::string(80, 'X'), 7);
    std::vector<SortEntry> entries;
    for (int k = 1; k <= 60; ++k) entries.push_back({std::to_string(k * 7 % 60), "1"});
    ReferenceSort reference(c.variant, recordsOf(c.variant, entries));
    ASSERT_TRUE(reference.run());
    fixture.writeEntries(entries);
    ASSERT_TRUE(fixture.sort(60));

    std::string shown = c.mask + inFourColumns(reference.marks.back());
    EXPECT_EQ(fixture.program.text(c.progressRow, 18, static_cast<int>(shown.size())), shown);
    std::uint8_t pair1 = pairAttribute(fixture.program.context, 1);
    std::uint8_t pair5 = pairAttribute(fixture.program.context, 5);
    if (c.waitRow == 0) {
      EXPECT_EQ(fixture.program.text(c.progressRow, 1, 17), std::string(17, 'X'));
      EXPECT_EQ(fixture.program.text(19, 1, 18), std::string(18, 'X'));
      continue;
    }
    EXPECT_EQ(fixture.program.text(c.waitRow, 1, 17), "WAIT FOR SORTING ");
    EXPECT_EQ(console.cell(c.waitRow, 1).attribute, pair5);
    EXPECT_EQ(console.cell(c.progressRow, 18 + int(shown.size()) - 1).attribute, pair1);
    EXPECT_EQ(fixture.program.text(19, 1, 19), std::string(18, ' ') + "X");
    EXPECT_EQ(console.cell(19, 1).attribute, pair1);
  }
}

// Already in order, the first pivot is the middle record, 15000, and stays there: the first
// count is 30000 - 15000, past four digits.
TEST(SortWorkFile, ACountTooWideForTheMaskShowsInFullAfterAPercentSign) {
  for (ProgramId id : {ProgramId::cuslabel, ProgramId::cusstats}) {
    SortFixture fixture(SortVariant::numericDescending, id);
    std::vector<std::string> records;
    for (int k = 30000; k >= 1; --k)
      records.push_back(sortRecordOf(fixture.variant, std::to_string(k), "1"));
    fixture.write(records);
    fixture.program.keys().press(Key::typed(27));
    EXPECT_FALSE(fixture.sort(30000));
    int row = id == ProgramId::cusstats ? 23 : 24;
    std::string shown = id == ProgramId::cusstats ? "   %15000" : "%15000";
    EXPECT_EQ(fixture.program.text(row, 18, static_cast<int>(shown.size())), shown);
  }
}

TEST(SortEntries, FieldsAreCutOrPaddedToTheVariantsLayout) {
  struct Case {
    SortVariant variant;
    std::string key, data, record;
  };
  const Case cases[] = {
      {SortVariant::textKey, "SPRINGFIELD", "11234", "SPRINGFIELD     11234"},
      {SortVariant::textKey, "A CITY LONGER THAN SIXTEEN", "123456", "A CITY LONGER TH12345"},
      {SortVariant::numericAscending, "12345", "257", "12345           257 "},
      {SortVariant::numericDescending, "40000", "11234", "40000          11234"},
      {SortVariant::numericDescending, "", "", std::string(20, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    SortFixture fixture(c.variant);
    writeSortEntry(fixture.program.context, c.variant, 2, c.key, c.data);
    EXPECT_EQ(fixture.file().substr(c.record.size()), c.record);
    SortEntry entry = readSortEntry(fixture.program.context, c.variant, 2);
    EXPECT_EQ(entry.key + entry.data, c.record);
    EXPECT_EQ(entry.key.size(), static_cast<std::size_t>(sortLayoutOf(c.variant).keyWidth));
  }
}

TEST(OpenSortFile, ReopensTheWorkFileInTheSortDirectoryForTheVariant) {
  testing::HeadlessProgram program;
  testing::TempDirectory sortDirectory;
  program.context.state.sortDirectory = sortDirectory.prefix();
  openSortFile(program.context, SortVariant::textKey);
  EXPECT_EQ(program.context.sortFile.path(), sortDirectory.file("SORT.HLD"));
  EXPECT_EQ(program.context.sortFile.recordLength(), 21);
  openSortFile(program.context, SortVariant::numericDescending);
  EXPECT_EQ(program.context.sortFile.recordLength(), 20);
  EXPECT_TRUE(program.context.sortFile.isOpen());
}

}  // namespace
}  // namespace qdn
