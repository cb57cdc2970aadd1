// The movie files the invoice register reads descriptions from: MOVIES.FIL (158 bytes a
// record, one per movie copy) points into TITLES.FIL (195 bytes a record, one per title).
// Only the pointer and the title are read; everything else is kept as it stands.
#pragma once

#include "frame/hand_over_state.hpp"
#include "records/layout_file.hpp"
#include "records/record_layout.hpp"

namespace qdn {

struct MovieLayout {
  using L = MovieLayout;
  static constexpr int length = 158;
  static constexpr Field<L> titleRecordNumber{"titleRecordNumber", 153, 5, FieldKind::count};

  static constexpr auto table = tableOf(
      keptField(0, 2), keptField(2, 1), keptField(3, 1), keptField(4, 2), keptField(6, 10),
      keptField(16, 6), keptField(22, 6), keptField(28, 1), keptField(29, 6), keptField(35, 6),
      keptField(41, 15), keptField(56, 1), keptField(57, 10), keptField(67, 8), keptField(75, 10),
      keptField(85, 4), keptField(89, 6), keptField(95, 10), keptField(105, 6), keptField(111, 6),
      keptField(117, 6), keptField(123, 3), keptField(126, 3), keptField(129, 3), keptField(132, 7),
      keptField(139, 7), keptField(146, 7), titleRecordNumber);
  static_assert(table.size() == 28);
};

struct TitleLayout {
  using L = TitleLayout;
  static constexpr int length = 195;
  static constexpr Field<L> titleText{"titleText", 0, 35};

  static constexpr auto table =
      tableOf(titleText, keptField(35, 2), keptField(37, 2), keptField(39, 2), keptField(41, 3),
              keptField(44, 4), keptField(48, 20), keptField(68, 35), keptField(103, 10),
              keptField(113, 4), keptField(117, 4), keptField(121, 4), keptField(125, 4),
              keptField(129, 4), keptField(133, 4), keptField(137, 4), keptField(141, 4),
              keptField(145, 4), keptField(149, 1), keptField(150, 45));
  static_assert(table.size() == 20);
};

using MovieRecord = Record<MovieLayout>;
using TitleRecord = Record<TitleLayout>;
static_assert(isTiledLayout<MovieLayout>() && isTiledLayout<TitleLayout>());

// The title record a movie points to: titleRecordNumber as a whole number, below 1 (no
// record, read as blanks) when the field holds none.
int titleRecordOf(const MovieRecord& movie);

class MovieFiles {
 public:
  // dataDirectory + "MOVIES.FIL" and "TITLES.FIL", by the network rule.
  void open(const HandOverState& state);
  void close();

  MovieRecord readMovie(int record) const { return movies_.read(record); }
  TitleRecord readTitle(int record) const { return titles_.read(record); }
  // The title of movie record n, through its titleRecordNumber.
  TitleRecord readMovieTitle(int record) const {
    return readTitle(titleRecordOf(readMovie(record)));
  }

 private:
  LayoutFile<MovieRecord> movies_;
  LayoutFile<TitleRecord> titles_;
};

}  // namespace qdn
