// Percentages and averages are taken of the customers selected; a divisor of the city
// profile that is 0 becomes 0.00009, so that its column prints 0% throughout where every city's
// figure is 0 (figures of either sign that cancel out give a share past the column's width).
#include "cusstats/stats_profiles.hpp"

#include <cmath>
#include <string>

#include "cusstats/stats_criteria.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"
#include "records/option_lists.hpp"

namespace qdn::cusstats {

namespace {

const std::string rule(79, '=');
// Takes two values, a count and then its percentage, which has no decimal places.
constexpr std::string_view countAndShare = "#########    #####_%";
constexpr std::string_view amount = "#####,.## ";
constexpr std::string_view average = "########,.##";
constexpr std::string_view counted = "########,";

void closingBlock(ProgramContext& context) {
  printLine(context);
  printLine(context, rule);
  printLine(context);
  printLine(context, "End of Report.");
  printFormFeed(context);
}

// An empty row of the profile, with a look at the keys after it.
void emptyRow(ProgramContext& context) {
  printLine(context);
  pollPrintKeys(context);
}

// The label brings its own padding: 42 characters, counting the blank after the colon, so that the
// values of successive lines begin in the same column. A new label has to be padded to that width
// as well.
void labelled(ProgramContext& context, std::string_view label, std::string_view mask,
              std::initializer_list<MaskValue> values) {
  printLine(context, std::string(label) + formatMask(mask, values));
}

Text periodSubtitle(const StatsProgram& program) {
  return "Period " + program.criteria[entry::period];
}

void printPeriodBlock(ProgramContext& context, const ProfileTotals& p) {
  double n = p.customerCount;
  // Prints one row with the figures of periods A, B and C, which lie at indexes 1 to 3; index 0 is
  // not printed. A divisor of 1 gives the totals, the customer count gives the averages: 300
  // rentals of 50 customers print as 6.00.
  auto triple = [&](std::string_view label, std::string_view mask,
                    const std::array<double, periodCount + 1>& values, double divisor) {
    labelled(context, label, mask, {values[1] / divisor, values[2] / divisor, values[3] / divisor});
  };
  // Both masks give a column 13 characters. The blanks that end the counts mask stand in for the
  // decimals, so whole numbers line up with the averages below them.
  constexpr std::string_view counts = "######,      ######,      ######,   ";
  constexpr std::string_view decimals = "######,.##   ######,.##   ######,.##";
  printLine(context,
            "                                            PERIOD A     PERIOD B     PERIOD C");
  printLine(context,
            "                                            --------     --------     --------");
  triple("   TOTAL MOVIE RENTALS FOR ALL CUSTOMERS: ", counts, p.movieRentsTotal, 1);
  triple("      AVERAGE MOVIE RENTALS PER CUSTOMER: ", decimals, p.movieRentsTotal, n);
  emptyRow(context);
  triple("  TOTAL PLAYER RENTALS FOR ALL CUSTOMERS: ", counts, p.playerRentsTotal, 1);
  triple("     AVERAGE PLAYER RENTALS PER CUSTOMER: ", decimals, p.playerRentsTotal, n);
  emptyRow(context);
  // Dollars keep their cents in the total too, so both rows use the mask with decimals.
  triple("    TOTAL DOLLARS SPENT BY ALL CUSTOMERS: ", decimals, p.dollarsSpentTotal, 1);
  triple("      AVERAGE DOLLARS SPENT PER CUSTOMER: ", decimals, p.dollarsSpentTotal, n);
}

void printStoreLines(ProgramContext& context, const StatsProgram& program) {
  const auto& c = program.criteria;
  // The letter A has no number to put through the mask, so the choice of all stores is spelled
  // out.
  std::string store = c[entry::store] == "A" ? std::string("ALL STORES USED")
                                             : formatMask("#########", numberOf(c[entry::store]));
  printLine(context, "                       STORE NUMBER USED: " + store);
  // These two lines show the range asked for, not the first and last customer who met the
  // criteria.
  labelled(context, "              STARTED AT CUSTOMER NUMBER: ", "#########",
           {numberOf(c[entry::firstCustomer])});
  labelled(context, "                ENDED AT CUSTOMER NUMBER: ", "#########",
           {numberOf(c[entry::lastCustomer])});
}

void printMembershipLines(ProgramContext& context, const ProfileTotals& p) {
  double n = p.customerCount;
  // Prints a count and its percentage of the customers selected: 25 of 200 go to the mask as 25
  // and 12.5.
  auto share = [&](std::string_view label, double value) {
    labelled(context, label, countAndShare, {value, value / n * 100});
  };
  // The selected customers are the base of the shares below, so their own share is the constant
  // 100.
  labelled(context, " CUSTMS MEETING CRITERIA FOR ABOVE RANGE: ", countAndShare, {n, 100});
  emptyRow(context);
  share("                             NON-MEMBERS: ", p.nonMembers);
  share("                         CURRENT MEMBERS: ", p.currentMembers);
  share("                         EXPIRED MEMBERS: ", p.expiredMembers);
  emptyRow(context);
  share("      NUMBER OF CUSTOMERS OWNING PLAYERS: ", p.owningPlayers);
  share("  NUMBER OF CUSTOMERS NOT OWNING PLAYERS: ", p.notOwningPlayers);
  emptyRow(context);
  // Credits and money are sums, not numbers of customers, so these lines carry no percentage.
  labelled(context, "               OUTSTANDING MOVIE CREDITS: ", "######### ",
           {p.movieCreditsTotal});
  labelled(context, "             OUTSTANDING ACCOUNT CHARGES: ", amount, {p.accountChargesTotal});
  labelled(context, "               OUTSTANDING LATE FEES DUE: ", amount, {p.lateFeesDueTotal});
  labelled(context, "            OUTSTANDING DEPOSITS ON FILE: ", amount, {p.depositsTotal});
  emptyRow(context);
  // The share is taken of the customers selected; the same count is the divisor of the average age
  // in printChargesLines.
  share("  NUMBER OF CARD HOLDERS WITH BIRTHDATES: ", p.withBirthDate);
}

void printChargesLines(ProgramContext& context, const ProfileTotals& p) {
  double n = p.customerCount;
  // The age is averaged over the birth dates counted, not over all customers: an ageSum of 1200
  // with 30 birth dates gives 40, even if 50 customers were selected. With none counted the
  // divisor becomes 1, which avoids a division by 0.
  double withBirthDate = p.withBirthDate == 0 ? 1 : p.withBirthDate;
  labelled(context, "         AVERAGE AGE OF MAIN CARD HOLDER: ", average,
           {p.ageSum / withBirthDate});
  emptyRow(context);
  labelled(context, "                 TOTAL LATE FEES CHARGED: ", average,
           {p.lateFeesChargedTotal});
  labelled(context, "  AVERAGE LATE FEES CHARGED PER CUSTOMER: ", average,
           {p.lateFeesChargedTotal / n});
  emptyRow(context);
  labelled(context, "                     TOTAL LATE INVOICES: ", counted, {p.lateInvoicesTotal});
  labelled(context, "AVERAGE NUMBER OF LATE INVOICES PER CUST: ", average,
           {p.lateInvoicesTotal / n});
  emptyRow(context);
  labelled(context, "            TOTAL HOURS OF LATE INVOICES: ", counted,
           {p.lateInvoiceHoursTotal});
  labelled(context, " AVERAGE HOURS OF LATE INVOICES PER CUST: ", average,
           {p.lateInvoiceHoursTotal / n});
  emptyRow(context);
  labelled(context, "           TOTAL MEMBERSHIP FEES CHARGED: ", average, {p.membershipFeesTotal});
  labelled(context, "AVERAGE MEMBERSHIP FEES CHARGED PER CUST: ", average,
           {p.membershipFeesTotal / n});
  emptyRow(context);
}

// A city's figure as a percentage of its column's total.
double shareOf(double value, double total) { return value / (total == 0 ? 0.00009 : total) * 100; }

// Prints twelve months starting at index from, three bars to a month: first visit, last visit and
// membership. The caller passes the same scale for both halves of the chart and for the legend, or
// the bars could not be compared.
void printChartMonths(ProgramContext& context, const StatsProgram& program, int from, int scale) {
  const ChartCounts& chart = program.totals.chart;
  for (int k = from; k < from + 12; ++k) {
    pollPrintKeys(context);
    // The separating row goes between months only, so a page's chart takes 12 * 3 + 11 = 47 lines.
    if (k != from) printLine(context, std::string(10, ' '));
    const MonthOfYear& month = program.totals.months[static_cast<std::size_t>(k)];
    // A three-letter month, a blank, a four-digit year and the closing blank and bar make ten
    // characters, the width of the margin on the rows above and below, so the three bars start in
    // one column. A month number outside the table of abbreviations makes at throw.
    Text label = context.state.monthAbbrev.at(static_cast<std::size_t>(month.month)) + " " +
                 std::to_string(month.year) + " |";
    printLine(context, "         |" + chartBar('F', chart.at(Series::first, k), scale));
    printLine(context, label + chartBar('L', chart.at(Series::last, k), scale));
    printLine(context, "         |" + chartBar('M', chart.at(Series::membership, k), scale));
  }
}

void printChartLegend(ProgramContext& context, int scale) {
  printLine(context, rule);
  // The scale is the number of customers one letter stands for. It is spelled out for F but holds
  // for the L and M bars too, which are drawn with the same value.
  printLine(context, "F = " + numberText(static_cast<Number>(scale)) + " CUSTOMER" +
                         (scale == 1 ? "" : "S") + " WITH DATE OF FIRST VISIT IN SPECIFIED MONTH");
  printLine(context, "L = LAST VISIT       M = PURCHASED MEMBERSHIP");
  printLine(context, rule);
}

}  // namespace

// Needs at least one selected customer, because the shares and averages divide by customerCount
// without a test. The lines print in a fixed order, from the range used down to the figures by
// period.
void printCustomerProfile(ProgramContext& context, const StatsProgram& program) {
  const ProfileTotals& p = program.totals.profile;
  context.report.reportTitle = "CUSTOMER PROFILE";
  printPageHeader(context);
  printLine(context);
  printStoreLines(context, program);
  emptyRow(context);
  printMembershipLines(context, p);
  printChargesLines(context, p);
  printPeriodBlock(context, p);
  closingBlock(context);
}

// Prints one row for each entry of the city list, including cities without customers. The index c
// picks both the totals and the name, so the two must stay in the same order.
void printCityProfile(ProgramContext& context, const StatsProgram& program) {
  const ProfileTotals& p = program.totals.profile;
  auto period = static_cast<std::size_t>(periodIndex(chosenPeriod(program)));
  context.report.reportTitle = "City Profile";
  context.report.reportSubtitle = periodSubtitle(program);
  printPageHeader(context);
  printLine(context);
  printLine(context,
            "                     Num   % of    Movie   % of    Playr   % of    Dolls   % of");
  printLine(context,
            " #  City Name      Custs  Custs    Rents  M Rts    Rents  P Rts    Spent  D Spt");
  printLine(context,
            "--  ------------  ------ ------   ------ ------   ------ ------   ------ ------");
  // The divisors come from the profile's totals, not from adding up the rows. Rentals and dollars
  // are those of the chosen period; the customer count is not kept by period.
  const double customers = p.customerCount, movies = p.movieRentsTotal[period];
  const double players = p.playerRentsTotal[period], dollars = p.dollarsSpentTotal[period];
  for (int c = 0; c < cityRows; ++c) {
    pollPrintKeys(context);
    const CityTotals& row = program.totals.cities[static_cast<std::size_t>(c)];
    const Text& name = context.state.optionText[OptionList::cities][static_cast<std::size_t>(c)];
    // The pieces are 2, 14, 8 and 7 characters wide, then 9 and 7 three times: 79 in all, matching
    // the dashes of the heading. A change to one mask must be made in the heading lines too.
    printLine(context, formatMask("##", c) + formatMask("  \\          \\", name) +
                           formatMask("########", row.cityCustomers) +
                           formatMask("######_%", shareOf(row.cityCustomers, customers)) +
                           formatMask("#########", row.cityMovieRents) +
                           formatMask("######_%", shareOf(row.cityMovieRents, movies)) +
                           formatMask("#########", row.cityPlayerRents) +
                           formatMask("######_%", shareOf(row.cityPlayerRents, players)) +
                           formatMask("######.##", row.cityDollars) +
                           formatMask("######_%", shareOf(row.cityDollars, dollars)));
  }
  closingBlock(context);
}

void printDatesChart(ProgramContext& context, const StatsProgram& program) {
  // One scale is taken from the largest count of the whole chart, so that bars on the first page
  // compare with those on the second.
  int scale = chartScale(program.totals.chart.largest());
  context.report.pageNumber = 1;
  context.report.reportTitle = "Membership Dates Distribution Chart";
  printPageHeader(context);
  printChartMonths(context, program, 1, scale);
  printChartLegend(context, scale);
  printLine(context);
  printLine(context, "Continued on next page...");
  printFormFeed(context);
  // The page number is set by hand for each of the two pages, after the form feed and before the
  // header. The second page takes up at index 13, where the first one stopped.
  context.report.pageNumber = 2;
  printPageHeader(context);
  printChartMonths(context, program, 13, scale);
  printChartLegend(context, scale);
  printLine(context);
  printLine(context, "End of Report.");
  printFormFeed(context);
}

// Rounds to the nearest number of letters and adds the count in parentheses once it fills at least
// one whole letter. At scale 2 a count of 90 gives 45 letters and the number; at scale 3 a count
// of 2 gives one letter without it, and a count of 1 gives an empty bar. The count must not be
// negative, since the length is unsigned.
std::string chartBar(char letter, float count, int scale) {
  double share = static_cast<double>(count) / scale;
  std::string bar(static_cast<std::size_t>(std::round(share)), letter);
  if (share >= 1) bar += "  (" + numberText(count) + ")";
  return bar;
}

// Keeps the longest bar to at most 60 letters: a largest count of 59 gives scale 1, 60 gives 2,
// and 150 gives 3 and a bar of 50. Adding 1 also means that an empty chart has scale 1, so
// chartBar never divides by 0.
int chartScale(float largest) { return static_cast<int>(wholePart(largest / 60.0)) + 1; }

}  // namespace qdn::cusstats
