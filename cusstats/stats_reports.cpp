// The sequence of a run's reports and the two ranked lists. A list reads the sorted work file
// one record at a time and each customer from the files of its store, opened when its store
// comes up; the page writer breaks the pages after 45 lines and numbers them on from the top
// list into the bottom list.
#include "cusstats/stats_reports.hpp"

#include <algorithm>
#include <string>

#include "cusstats/stats_criteria.hpp"
#include "cusstats/stats_profiles.hpp"
#include "cusstats/stats_selection.hpp"
#include "cusstats/stats_steps.hpp"
#include "frame/dates.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_pages.hpp"
#include "frame/report_printer.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "records/option_lists.hpp"

namespace qdn::cusstats {

namespace {

using Account = CustomerAccountRecord;

enum class List { top, bottom };

// A work record's customer, or blank records when it names no store or the cell is empty now.
Customer listedCustomer(ProgramContext& context, StatsProgram& program, const CustomerRef& ref) {
  if (ref.store < firstStore || ref.store > lastStore) return {};
  CustomerFiles& files = program.customers;
  if (files.openStore() != ref.store) files.openCustomerFiles(context.state, ref.store);
  Customer customer = files.readCustomer(ref.customer);
  if (isEmptyCell(customer.address)) return {};
  return customer;
}

std::string listLine(ProgramContext& context, int rank, const CustomerRef& ref,
                     const Customer& customer, Period period) {
  const CustomerAddressRecord& a = customer.address;
  const Account& b = customer.account;
  double days = context.todayNumber - dayNumberOf(context.state, b.view(Account::firstVisitDate));
  if (days == 0) days = 1;
  auto movies = static_cast<Number>(b.number(Account::movieRents[period]));
  auto players = static_cast<Number>(b.number(Account::playerRents[period]));
  auto dollars = static_cast<Number>(b.number(Account::dollarsSpent[period]));
  auto perMonth = [days](Number rents) { return static_cast<Number>(rents / days * 30); };
  return formatMask("####", rank) + formatMask("  ####_-#", {ref.customer, ref.store}) +
         formatMask("  \\          \\ \\     \\", {a.view(a.lastName), a.view(a.firstName1)}) +
         formatMask("########,", movies) + formatMask("########,", players) +
         formatMask("#####,.##", dollars) + formatMask("#####,.##", perMonth(movies)) +
         formatMask("#####,.##", perMonth(players));
}

void printRankedList(ProgramContext& context, StatsProgram& program, List list) {
  double requested =
      numberOf(program.options[list == List::top ? option::topCount : option::bottomCount]);
  if (requested == 0) return;
  int count = static_cast<int>(std::min<double>(std::max(requested, 0.0), program.selectedCount));
  context.report.reportTitle =
      std::string(list == List::top ? "Top " : "Bottom ") + numberText(static_cast<Number>(count)) +
      " Customers by " +
      std::string(statisticName[static_cast<std::size_t>(chosenStatistic(program))]);
  context.report.reportSubtitle = "Period " + program.criteria[entry::period];
  PrinterOutput printer(context);
  PageWriter page(
      context, printer, rankedListPages,
      {"Rank     No.  Last Name    First    M Rents  P Rents  Dollars  Mov/Mon  Plr/Mon",
       "----  ------  --------------------  -------  -------  -------  -------  -------"});
  Period period = chosenPeriod(program);
  for (int n = 1; n <= count; ++n) {
    int i = list == List::top ? n : program.selectedCount - n + 1;
    page.pollKeys();
    CustomerRef ref = customerRefFrom(readSortEntry(context, statisticsSortVariant, i).data);
    Customer customer = listedCustomer(context, program, ref);
    page.line(listLine(context, i, ref, customer, period));
  }
  page.close();
}

void printReports(ProgramContext& context, StatsProgram& program) {
  PrinterSetUp setUp;
  setUp.condensed = program.criteria[entry::condensedPrint] == "Y";
  setUp.condensedWidensHeader = false;
  setUp.specialPrint = program.criteria[entry::specialPrint] == "Y";
  setUpPrinter(context, setUp);
  // The lists read customers afresh, in rank order: the pass's read-ahead is of no use.
  program.customers.close();
  printRankedList(context, program, List::top);
  printRankedList(context, program, List::bottom);
  context.report.pageNumber = 1;
  if (program.options[option::customerProfile] != "N") printCustomerProfile(context, program);
  context.state.optionText[OptionList::cities][0] = "NONE ASSIGNED";
  if (program.options[option::cityProfile] != "N") printCityProfile(context, program);
  if (program.options[option::datesChart] != "N") printDatesChart(context, program);
}

}  // namespace

void printStatisticsReport(ProgramContext& context, StatsProgram& program) {
  writeAt(context, 23, 1, std::string(21, ' '));
  context.report.pageNumber = 1;
  context.report.reportName = "CUSTOMER STATISTICS REPORTS";
  atStep(context, step::printerCheck, [&] { checkPrinter(context); });
  atStep(context, step::printing,
         [&] { runPrintJob(context, [&] { printReports(context, program); }); });
}

}  // namespace qdn::cusstats
