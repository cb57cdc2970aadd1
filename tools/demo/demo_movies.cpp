// MOVIES.FIL and TITLES.FIL: one title record per film, one movie record per copy on the
// shelf, each copy pointing at its title. Newer titles (the last ones added) have more copies
// and rent for more. Only the pointer and the title text have a meaning here; the rest of
// both records stays blank.
#include <algorithm>

#include "records/movie_records.hpp"
#include "tools/demo/demo_items.hpp"
#include "tools/demo/demo_names.hpp"
#include "tools/demo/demo_output.hpp"

namespace qdn::demo {

namespace {

std::string titleText(DemoRandom& random) {
  std::string title;
  auto add = [&](std::string_view word) {
    if (word.empty()) return;
    if (!title.empty()) title += ' ';
    title += word;
  };
  if (random.chance(60)) add(random.pick(titleOpenings()));
  if (random.chance(70)) add(random.pick(titleAdjectives()));
  add(random.pick(titleNouns()));
  add(random.pick(titleEndings()));
  return title;  // the field cuts it to its 35 characters
}

std::string titleFile(int titles, DemoRandom& random) {
  std::string bytes;
  for (int t = 1; t <= titles; ++t) {
    TitleRecord title;
    title.setText(title.titleText, titleText(random));
    bytes += title.bytes();
  }
  return bytes;
}

}  // namespace

void writeMovies(const std::string& directory, const ItemSizes& sizes, DemoRandom random,
                 DemoCatalog& catalog) {
  writeRecordFile(directory + "TITLES.FIL", TitleRecord::length, titleFile(sizes.titles, random));
  std::string bytes;
  for (int m = 1; m <= sizes.movies; ++m) {
    // Later copies lean to the later titles: the new releases.
    int title = random.between(1, sizes.titles);
    title = std::max(title, random.between(1, sizes.titles));
    bool newRelease = title > sizes.titles * 9 / 10;
    MovieRecord movie;
    movie.setText(movie.titleRecordNumber, std::to_string(title));
    bytes += movie.bytes();
    long long sale = newRelease ? 0 : 995 + 100 * random.below(16);  // new releases are not sold
    long long cost = 600 + 50 * random.below(19);
    catalog.movies.push_back({1000 + m, newRelease ? 299 : 199, sale, cost});
  }
  writeRecordFile(directory + "MOVIES.FIL", MovieRecord::length, bytes);
}

}  // namespace qdn::demo
