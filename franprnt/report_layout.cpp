// The weekly report is a table of the 40 figures by day; the monthly report's first page a
// table of the days by the figures a franchise reviews daily, its second page the 40 figures
// over the month. Money is shown to the cent, counts whole, averages per logged day; a day
// without a log says so where its figures would stand.
#include "franprnt/report_layout.hpp"

#include "franprnt/report_cells.hpp"
#include "franprnt/report_footer.hpp"

namespace qdn::franprnt {

namespace {

// The limit for wrapping the footer. The widest table, the weekly one, takes 29 + 7 * 12 + 14 =
// 127 characters, so a wider column must be weighed against this.
constexpr int reportWidth = 131;
constexpr int labelWidth = 29;
constexpr int dayWidth = 12;
constexpr int totalWidth = 14;

// The leading blank keeps the dashes of neighbouring columns apart, and the rule is exactly as
// wide as the cells under it.
std::string rule(int width) { return " " + std::string(static_cast<std::size_t>(width - 1), '-'); }

// What a day shows in place of its figures.
std::string_view absence(const ReportDay& day) {
  // Meant for days that are not logged; a logged day would also come out as "NO LOG".
  return day.unreadable() ? "UNREADABLE" : "NO LOG";
}

// The groups of the log: the day's money, the counts, the costs of goods.
bool beginsGroup(int line) { return line == 23 || line == 36; }

std::string weeklyRow(const PeriodFigures& week, int line) {
  LogKind kind = logField(line).kind;
  std::string row = leftCell(logLabel(line), labelWidth);
  // Each day takes one cell of the same width whether it has figures or not, so an absent day does
  // not shift the columns after it.
  for (const ReportDay& day : week.days)
    row += day.logged() ? figureCell(logNumber(day.log.values, line), kind, dayWidth)
                        : textCell(absence(day), dayWidth);
  // The total is taken ready-made from the period, whose totals are indexed by the line number
  // itself, not by line - 1.
  return row + figureCell(week.totals[static_cast<std::size_t>(line)], kind, totalWidth);
}

std::vector<std::string> weeklyHeadings(const PeriodFigures& week) {
  // The three heading lines grow together: each column must add the same width to all of them, or
  // the headings drift away from the figures.
  std::string names(labelWidth, ' '),
      dates = leftCell("FIGURE", labelWidth),
      rules = leftCell(std::string(labelWidth - 1, '-'), labelWidth);
  for (const ReportDay& day : week.days) {
    names += textCell(day.weekday, dayWidth);
    dates += textCell(day.date, dayWidth);
    rules += rule(dayWidth);
  }
  return {names + textCell("WEEK", totalWidth), dates + textCell("TOTAL", totalWidth),
          rules + rule(totalWidth)};
}

// The month's first page: a column per figure reviewed daily.
struct DailyColumn {
  int line;
  std::string_view head1, head2;
  int width;
};
// Headings, rows, rules and summaries all walk this table, so a column added or moved here changes
// in all of them at once. The first column also holds the "NO LOG" or "UNREADABLE" text.
constexpr DailyColumn dailyColumns[] = {
    {10, "TOTAL", "SALES", 14},    {19, "BANK", "DEPOSIT", 14},  {22, "OVER/", "SHORT", 12},
    {23, "MEMBERS", "ADDED", 10},  {26, "MOVIES", "RENTED", 10}, {27, "VCR'S", "RENTED", 10},
    {31, "CUSTOMER", "TRANS", 10},
};
constexpr int dateWidth = 12;
// With dateWidth this makes the 23 characters that the summary labels share; "AVERAGE PER DAY
// LOGGED" takes 22 of them and leaves one blank.
constexpr int weekdayWidth = 11;

std::vector<std::string> dailyHeadings() {
  std::string line1 = leftCell("", dateWidth + weekdayWidth);
  std::string line2 = leftCell("DATE", dateWidth) + leftCell("DAY", weekdayWidth);
  std::string rules = leftCell("----------", dateWidth) + leftCell("---------", weekdayWidth);
  for (const DailyColumn& column : dailyColumns) {
    line1 += textCell(column.head1, column.width);
    line2 += textCell(column.head2, column.width);
    rules += rule(column.width);
  }
  return {line1, line2, rules};
}

std::string dailyRow(const ReportDay& day) {
  std::string row = leftCell(day.date, dateWidth) + leftCell(day.weekday, weekdayWidth);
  // The row of a day without figures ends after the first column; the other columns are left off,
  // not filled with zeros that would read as figures.
  if (!day.logged()) return row + textCell(absence(day), dailyColumns[0].width);
  for (const DailyColumn& column : dailyColumns)
    row += figureCell(logNumber(day.log.values, column.line), logField(column.line).kind,
                      column.width);
  return row;
}

// Lays one summary line under the daily columns, either the totals or the averages. Both take each
// column's width from the table, so they stand under the days' figures.
std::string dailySummary(const PeriodFigures& month, std::string_view label, bool average) {
  std::string row = leftCell(label, dateWidth + weekdayWidth);
  for (const DailyColumn& column : dailyColumns) {
    LogKind kind = logField(column.line).kind;
    row += average ? averageCell(averageOf(month, column.line), kind, column.width)
                   : figureCell(month.totals[static_cast<std::size_t>(column.line)], kind,
                                column.width);
  }
  return row;
}

// Blanks under the date and weekday, then a rule per column, to set the summaries off from the
// days.
std::string dailyRules() {
  std::string rules = leftCell("", dateWidth + weekdayWidth);
  for (const DailyColumn& column : dailyColumns) rules += rule(column.width);
  return rules;
}

ReportSection dailySection(const PeriodFigures& month) {
  ReportSection section{dailyHeadings(), {}};
  for (const ReportDay& day : month.days) section.lines.push_back(dailyRow(day));
  section.lines.push_back(dailyRules());
  section.lines.push_back(dailySummary(month, "TOTAL", false));
  section.lines.push_back(dailySummary(month, "AVERAGE PER DAY LOGGED", true));
  section.lines.emplace_back();
  for (std::string& line : footerLines(month, reportWidth)) section.lines.push_back(line);
  return section;
}

// The columns are wider than in the weekly table because only two are needed and "AVERAGE PER DAY"
// alone has 15 characters: they take 16 and 18.
ReportSection figuresSection(const PeriodFigures& month) {
  ReportSection section{{leftCell("FIGURE", labelWidth) + textCell("MONTH TOTAL", totalWidth + 2) +
                             textCell("AVERAGE PER DAY", totalWidth + 4),
                         leftCell(std::string(labelWidth - 1, '-'), labelWidth) +
                             rule(totalWidth + 2) + rule(totalWidth + 4)},
                        {}};
  for (int line = 1; line <= formLines; ++line) {
    if (beginsGroup(line)) section.lines.emplace_back();
    LogKind kind = logField(line).kind;
    section.lines.push_back(
        leftCell(logLabel(line), labelWidth) +
        figureCell(month.totals[static_cast<std::size_t>(line)], kind, totalWidth + 2) +
        averageCell(averageOf(month, line), kind, totalWidth + 4));
  }
  section.lines.emplace_back();
  section.lines.push_back("THE AVERAGES ARE PER DAY LOGGED (" + std::to_string(month.loggedDays) +
                          " OF " + std::to_string(month.days.size()) + " DAYS).");
  return section;
}

}  // namespace

FranchiseReport weeklyReport(const PeriodFigures& week) {
  ReportSection section{weeklyHeadings(week), {}};
  for (int line = 1; line <= formLines; ++line) {
    if (beginsGroup(line)) section.lines.emplace_back();
    section.lines.push_back(weeklyRow(week, line));
  }
  section.lines.emplace_back();
  for (std::string& line : footerLines(week, reportWidth)) section.lines.push_back(line);
  // The subtitle takes the first and last day, so the period must hold at least one day and be in
  // date order.
  return {"WEEKLY FRANCHISE REPORT",
          "FOR THE WEEK " + week.days.front().date + " TO " + week.days.back().date,
          {section}};
}

FranchiseReport monthlyReport(const PeriodFigures& month, std::string_view monthText) {
  // The same holds here: at least one day, in date order. The two sections are kept apart so that
  // each begins on its own page.
  return {"MONTHLY FRANCHISE REPORT",
          "FOR THE MONTH " + std::string(monthText) + " (" + month.days.front().date + " TO " +
              month.days.back().date + ")",
          {dailySection(month), figuresSection(month)}};
}

FranchiseReport weekEndingReport(const HandOverState& state, std::string_view lastDay) {
  return weeklyReport(readPeriod(state, weekEndingOn(state, lastDay)));
}

FranchiseReport monthReport(const HandOverState& state, std::string_view month) {
  // The month's text serves twice, to choose the days that are read and as the wording of the
  // subtitle.
  return monthlyReport(readPeriod(state, daysOfMonth(state, month)), month);
}

}  // namespace qdn::franprnt
