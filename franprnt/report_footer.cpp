/*
 * Sorts the days of a period into those without a log and those whose log could not be read, then
 * words both lists and the count of days covered as footer lines. Long lists are wrapped by
 * appendListed.
 */
#include "franprnt/report_footer.hpp"

#include <string_view>

#include "frame/numbers.hpp"
#include "records/invoice_record.hpp"

namespace qdn::franprnt {

namespace {

// Asked only about unreadable days, so whatever is not tooShort can share the second wording.
std::string whyUnreadable(const ReportDay& day) {
  return day.log.found == DayLog::Found::tooShort ? "FEWER THAN 50 LINES" : "NOT A READABLE FILE";
}

// "LEAD: item, item, ..." broken into lines of the width, the following lines indented.
void appendListed(std::vector<std::string>& lines, std::string_view lead,
                  const std::vector<std::string>& items, int width) {
  std::string line(lead);
  std::string indent(lead.size(), ' ');
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    // The line breaks only when it already holds an item, so an item wider than the line stands
    // alone instead of leaving an empty line before it. The comma is already part of the item, and
    // the added 1 is the blank between items.
    if (line.size() > lead.size() &&
        line.size() + 1 + item.size() > static_cast<std::size_t>(width)) {
      lines.push_back(line);
      line = indent;
    }
    line += (line.size() > lead.size() ? " " : "") + item;
  }
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> footerLines(const PeriodFigures& period, int width) {
  std::vector<std::string> missing, unreadable;
  for (const ReportDay& day : period.days) {
    if (day.log.found == DayLog::Found::none) missing.push_back(day.date + " " + day.weekday);
    if (day.unreadable())
      unreadable.push_back(dayFileName("", day.date, ".LOG") + " " + whyUnreadable(day));
  }
  std::vector<std::string> lines;
  if (missing.empty())
    lines.push_back("DAYS WITHOUT A LOG: NONE");
  else
    appendListed(lines, "DAYS WITHOUT A LOG: ", missing, width);
  if (!unreadable.empty())
    appendListed(lines,
                 "LOGS THAT COULD NOT BE READ, LEFT AS THEY ARE AND NOT COUNTED: ", unreadable,
                 width);
  lines.push_back("THE TOTALS COVER " + numberText(static_cast<Number>(period.loggedDays)) +
                  " OF " + numberText(static_cast<Number>(period.days.size())) + " DAYS.");
  return lines;
}

}  // namespace qdn::franprnt
