/*
 * Turns the findings of the checks into text and picks the gravest mark to stand for a whole list.
 */
#include "look/check_line.hpp"

#include <algorithm>

namespace qdn::look {

std::string markText(Mark mark) {
  switch (mark) {
    case Mark::ok: return "OK   ";
    case Mark::note: return "NOTE ";
    case Mark::fault: return "FAULT";
  }
  return "FAULT";
}

std::string lineText(const CheckLine& line) {
  std::string text = markText(line.mark) + " " + line.file;
  if (!line.record.empty()) text += " " + line.record;
  return text + ": " + line.words;
}

Mark worstMark(const CheckLines& lines) {
  Mark worst = Mark::ok;
  // max goes by the order of the enumerators, so ok, note, fault must stay in rising order.
  for (const CheckLine& line : lines) worst = std::max(worst, line.mark);
  return worst;
}

}  // namespace qdn::look
