// The cells of the reports' columns: figures through edit masks, texts set to the right, each
// cell led by at least one blank so that neighbouring columns never touch.
#pragma once

#include <string>
#include <string_view>

#include "records/day_log.hpp"

namespace qdn::franprnt {

// A figure as its kind shows it: money to the cent with thousands grouped, counts whole.
std::string figureCell(double value, LogKind kind, int width);
// An average: money to the cent, counts to a tenth.
std::string averageCell(double value, LogKind kind, int width);
// The text set to the right of the cell, cut to its width.
std::string textCell(std::string_view text, int width);
// The text set to the left and blank-padded (or cut) to the width.
std::string leftCell(std::string_view text, int width);

}  // namespace qdn::franprnt
