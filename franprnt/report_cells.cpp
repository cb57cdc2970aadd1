/*
 * Builds fixed-width cells that can be joined into a row without separators, numbers through an
 * edit mask made to the cell's width and texts by cutting and padding.
 */
#include "franprnt/report_cells.hpp"

#include "frame/edit_mask.hpp"

namespace qdn::franprnt {

namespace {

// A blank, then digit positions with commas, then the decimals: `width` characters in all.
std::string numberMask(int width, int decimals, bool commas) {
  // For width 12, two decimals and commas this is 12 - 1 - 3 - 1 = 7, giving one blank, seven
  // digit positions, the comma and ".##". The width must leave a result of zero or more, as it
  // becomes an unsigned length.
  int integer = width - 1 - (decimals > 0 ? decimals + 1 : 0) - (commas ? 1 : 0);
  std::string mask = " " + std::string(static_cast<std::size_t>(integer), '#');
  if (commas) mask += ',';
  if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '#');
  return mask;
}

}  // namespace

std::string figureCell(double value, LogKind kind, int width) {
  bool money = kind == LogKind::money;
  return formatMask(numberMask(width, money ? 2 : 0, true), value);
}

std::string averageCell(double value, LogKind kind, int width) {
  return formatMask(numberMask(width, kind == LogKind::money ? 2 : 1, true), value);
}

std::string textCell(std::string_view text, int width) {
  auto w = static_cast<std::size_t>(width);
  // Cutting comes first so that the unsigned subtraction below cannot wrap.
  text = text.substr(0, w);
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string leftCell(std::string_view text, int width) {
  std::string cell(text.substr(0, static_cast<std::size_t>(width)));
  cell.resize(static_cast<std::size_t>(width), ' ');
  return cell;
}

}  // namespace qdn::franprnt
