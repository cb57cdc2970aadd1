// The invoice files of the last 14 days, MM-DD-YY.INV. A day's invoices run from opening to
// closing time: rentals of movies, players and misc. items with their returns (early, on
// time, late, still out), sales, credits, merchandise by quantity, memberships, the charge
// categories and free charges, the three payment methods and account transactions. Each file
// opens with a line-up of invoices that shows each of these once (invoices 1 to 18); drawn
// invoices follow, among them the BAD ones: invoice 20 a skipped number already marked and
// counted, and from invoice 22 on records the validity test will mark (store 0, customer
// "XXXX", 11 items, a blank status): all four in today's file, one in turn in earlier ones.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/invoice_record.hpp"
#include "tools/demo/demo_customers.hpp"
#include "tools/demo/demo_items.hpp"

namespace qdn::demo {

struct DemoWorld {
  const DemoCalendar& calendar;
  const DemoCatalog& catalog;
  const std::array<StoreCustomers, 4>& customers;  // stores 1..4
};

struct InvoiceDay {
  std::string date;
  InvoiceFileHeader header;
  std::vector<InvoiceRecord> invoices;  // invoice k is entry k - 1
};

// The invoices of the day offset days from today (0 today, -13 the first of 14); at least
// minimumInvoices of them, so the line-up and the BAD records fit.
InvoiceDay makeInvoiceDay(const DemoWorld& world, int offset, int count, DemoRandom random);
inline constexpr int minimumInvoices = 32;
void writeInvoiceDay(const std::string& directory, const InvoiceDay& day);

// "HH:MM" of a time of day in minutes, hours 1 to 12, and its half of the day ('A' or 'P').
std::string clockText(int minutes);
char halfOfDay(int minutes);

}  // namespace qdn::demo
