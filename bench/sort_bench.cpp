// The disk sort against GNU sort: for each variant, 40,000 keys as a full four-store run would
// write them are put in a fresh SORT.HLD and sorted, five times, and the same keys, one per
// line, go through `LC_ALL=C sort` (with -n, or -rn for the descending keys). Medians are shown
// with their ratio. Each variant's keys come in random order, then rearranged into the orders a
// quicksort fears: already in order, in reverse, all one key, an organ pipe (rising, then
// falling) and a sawtooth (eight rising runs). The keyboard never has a key, so the sort runs to
// the end; it counts the progress marks, each of which costs one keyboard poll.
// Usage: sort_bench [RECORDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "frame/numbers.hpp"
#include "frame/program_context.hpp"
#include "frame/sort_file.hpp"
#include "platform/headless_platform.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

constexpr int runs = 5;

// A keyboard nobody types on, counting how often it is asked.
class IdleKeyboard : public platform::Keyboard {
 public:
  int polls = 0;

 protected:
  std::optional<platform::Key> pollTyped() override {
    ++polls;
    return std::nullopt;
  }
  platform::Key waitTyped() override { throw std::logic_error("the bench never waits"); }
  void discardTyped() override {}
};

struct Entry {
  std::string key;
  std::string data;
};

// City-like names from syllables; a few hundred of them, the common ones drawn far more often.
std::vector<Entry> cityEntries(int count, std::mt19937& random) {
  const char* syllables[] = {"SPRING", "FIELD", "WOOD", "MILL", "LAKE", "PORT", "BURG", "TON",
                             "VILLE", "NEW", "SAN", "FORT", "GLEN", "DALE", "ROCK", "HAVEN",
                             "\x8ER", "M\x81N", "CH\x82", "BROOK"};
  std::uniform_int_distribution<std::size_t> syllable(0, std::size(syllables) - 1);
  std::vector<std::string> names(400);
  for (std::string& name : names) {
    name = syllables[syllable(random)];
    name += syllables[syllable(random)];
    if (random() % 3 == 0) name += std::string(" ") + syllables[syllable(random)];
  }
  std::geometric_distribution<std::size_t> pick(0.02);
  std::vector<Entry> entries(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < entries.size(); ++k)
    entries[k] = {names[pick(random) % names.size()].substr(0, 16), std::to_string(10000 + k)};
  return entries;
}

// Zip-code-like numbers ascending, ranking-key-like counts descending.
std::vector<Entry> numberEntries(int count, int largest, std::mt19937& random) {
  std::uniform_int_distribution<int> value(0, largest);
  std::vector<Entry> entries(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < entries.size(); ++k)
    entries[k] = {std::to_string(value(random)), std::to_string(1000 + k % 9000)};
  return entries;
}

// Key a comes before key b in the variant's order, compared as the sort compares its fields.
bool keyBefore(SortVariant variant, const std::string& a, const std::string& b) {
  switch (variant) {
    case SortVariant::textKey: return sortRecordOf(variant, a, "") < sortRecordOf(variant, b, "");
    case SortVariant::numericAscending: return textToNumber(a) < textToNumber(b);
    case SortVariant::numericDescending: return textToNumber(a) > textToNumber(b);
  }
  return false;
}

std::vector<Entry> asDrawn(SortVariant, const std::vector<Entry>& entries) { return entries; }

std::vector<Entry> inOrder(SortVariant variant, const std::vector<Entry>& entries) {
  std::vector<Entry> sorted = entries;
  std::stable_sort(sorted.begin(), sorted.end(), [variant](const Entry& a, const Entry& b) {
    return keyBefore(variant, a.key, b.key);
  });
  return sorted;
}

std::vector<Entry> reversed(SortVariant variant, const std::vector<Entry>& entries) {
  std::vector<Entry> sorted = inOrder(variant, entries);
  std::reverse(sorted.begin(), sorted.end());
  return sorted;
}

std::vector<Entry> allOneKey(SortVariant, const std::vector<Entry>& entries) {
  std::vector<Entry> same = entries;
  for (Entry& entry : same) entry.key = entries.front().key;
  return same;
}

// The sorted keys at even places rising, then those at odd places falling.
std::vector<Entry> organPipe(SortVariant variant, const std::vector<Entry>& entries) {
  std::vector<Entry> sorted = inOrder(variant, entries);
  std::vector<Entry> pipe;
  for (std::size_t k = 0; k < sorted.size(); k += 2) pipe.push_back(sorted[k]);
  for (std::size_t k = sorted.size(); k-- > 0;)
    if (k % 2 == 1) pipe.push_back(sorted[k]);
  return pipe;
}

// Eight rising runs, each every eighth of the sorted keys.
std::vector<Entry> sawtooth(SortVariant variant, const std::vector<Entry>& entries) {
  std::vector<Entry> sorted = inOrder(variant, entries);
  std::vector<Entry> teeth;
  for (std::size_t tooth = 0; tooth < 8; ++tooth)
    for (std::size_t k = tooth; k < sorted.size(); k += 8) teeth.push_back(sorted[k]);
  return teeth;
}

struct InputOrder {
  const char* name;
  std::vector<Entry> (*arrange)(SortVariant, const std::vector<Entry>&);
};
const InputOrder inputOrders[] = {
    {"random", asDrawn},
    {"already in order", inOrder},
    {"reverse order", reversed},
    {"all keys equal", allOneKey},
    {"organ pipe", organPipe},
    {"sawtooth", sawtooth},
};

struct Outcome {
  double milliseconds = 0;
  int marks = 0;
  bool ordered = false;
};

bool isOrdered(ProgramContext& context, SortVariant variant, int count) {
  for (int k = 1; k < count; ++k) {
    std::string a = readSortEntry(context, variant, k).key;
    std::string b = readSortEntry(context, variant, k + 1).key;
    double x = textToNumber(a), y = textToNumber(b);
    bool wrong = variant == SortVariant::textKey              ? a > b
                 : variant == SortVariant::numericAscending ? x > y
                                                            : x < y;
    if (wrong) return false;
  }
  return true;
}

// One fresh work file, written whole, then sorted.
Outcome sortOnce(const fs::path& directory, SortVariant variant,
                 const std::vector<Entry>& entries) {
  platform::HeadlessPlatform headless;
  IdleKeyboard keyboard;
  platform::Platform onPlatform{headless.console, keyboard,          headless.clock,
                                headless.printer, headless.processes, headless.sound};
  HandOverState state;
  initHandOverState(state);
  state.sortDirectory = directory.string() + "/";
  ProgramContext context(onPlatform, state, traitsOf(ProgramId::cuslabel));
  {
    std::ofstream file(directory / "SORT.HLD", std::ios::binary | std::ios::trunc);
    for (const Entry& entry : entries) file << sortRecordOf(variant, entry.key, entry.data);
  }
  openSortFile(context, variant);
  int count = static_cast<int>(entries.size());
  Clock::time_point start = Clock::now();
  if (!sortWorkFile(context, variant, count)) throw std::logic_error("sort abandoned");
  Outcome outcome{millisecondsSince(start), keyboard.polls, false};
  outcome.ordered = isOrdered(context, variant, count);
  return outcome;
}

double gnuSortOnce(const fs::path& directory, const std::string& options) {
  std::string command = "LC_ALL=C sort " + options + " -o " +
                        shellQuoted((directory / "out").string()) + " " +
                        shellQuoted((directory / "in").string());
  return commandMilliseconds(command, "sort failed: " + command);
}

// One row: a variant's keys in one order. Gives our median over GNU sort's.
double bench(const fs::path& directory, const char* name, const char* order, SortVariant variant,
             const std::vector<Entry>& entries, const std::string& options) {
  {
    std::ofstream lines(directory / "in", std::ios::binary | std::ios::trunc);
    for (const Entry& entry : entries) lines << entry.key << '\n';
  }
  std::vector<double> ours, gnu;
  Outcome last;
  for (int run = 0; run < runs; ++run) {
    last = sortOnce(directory, variant, entries);
    ours.push_back(last.milliseconds);
    gnu.push_back(gnuSortOnce(directory, options));
  }
  double a = median(ours), b = median(gnu);
  std::printf("%-20s %-17s %8.2f ms %10.2f ms %8.2f %8d %s\n", name, order, a, b, a / b,
              last.marks, last.ordered ? "ordered" : "NOT ORDERED");
  return a / b;
}

// Every order of one variant's keys; gives the highest ratio.
double benchOrders(const fs::path& directory, const char* name, SortVariant variant,
                   const std::vector<Entry>& entries, const std::string& options) {
  double highest = 0;
  for (const InputOrder& order : inputOrders)
    highest = std::max(highest, bench(directory, name, order.name, variant,
                                      order.arrange(variant, entries), options));
  return highest;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 40000;
  return inScratchDirectory("sort_bench", [&](const fs::path& directory) {
    std::mt19937 random(1990);
    std::printf("%d records, median of %d runs\n", count, runs);
    std::printf("%-20s %-17s %11s %13s %8s %8s\n", "variant", "input order", "sortWorkFile",
                "GNU sort", "ratio", "marks");
    double highest = benchOrders(directory, "text key (cities)", SortVariant::textKey,
                                 cityEntries(count, random), "");
    highest = std::max(highest, benchOrders(directory, "numeric ascending",
                                            SortVariant::numericAscending,
                                            numberEntries(count, 99999, random), "-n"));
    highest = std::max(highest, benchOrders(directory, "numeric descending",
                                            SortVariant::numericDescending,
                                            numberEntries(count, 500, random), "-rn"));
    std::printf("highest ratio %.2f\n", highest);
  });
}
