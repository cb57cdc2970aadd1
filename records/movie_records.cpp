// Movie and title files.
#include "records/movie_records.hpp"

#include <limits>

namespace qdn {

// Opens and closes both files together and turns a movie's title pointer into an int from 0 up:
// blank or -5 gives 0, 12.7 gives 12.
int titleRecordOf(const MovieRecord& movie) {
  return wholeNumberWithin(movie.number(movie.titleRecordNumber), 0,
                           std::numeric_limits<int>::max());
}

void MovieFiles::open(const HandOverState& state) {
  movies_.open(state, state.dataDirectory + "MOVIES.FIL");
  titles_.open(state, state.dataDirectory + "TITLES.FIL");
}

void MovieFiles::close() {
  movies_.close();
  titles_.close();
}

}  // namespace qdn
