// What the printer is loaded with, as plain data. Real sinks print on whatever is in them and
// ignore it; the preview draws label outlines from it. Lengths are in inches.
#pragma once

#include <optional>
#include <string>

namespace qdn::platform {

// A grid of labels: `across` labels a row, `rowsPerPage` rows on each page (each 11-in length
// of continuous stock counts as a page). The first label's top left corner lies `left` and
// `top` from the page's top left corner; the pitches are from one label's edge to the next.
struct LabelStock {
  double width = 0;
  double height = 0;
  int across = 1;
  double horizontalPitch = 0;
  double verticalPitch = 0;
  int rowsPerPage = 0;
  double left = 0;
  double top = 0;
  bool operator==(const LabelStock&) const = default;
};

struct Paper {
  std::string name = "Letter";  // the stock's name, for people ("#4144")
  double width = 8.5;
  double height = 11;
  std::optional<LabelStock> labels;  // nothing: plain paper
  bool operator==(const Paper&) const = default;
};

}  // namespace qdn::platform
