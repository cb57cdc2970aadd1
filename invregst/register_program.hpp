// The state of the invoice register while it runs: the criteria of the form, the day's file
// and what is known of it, and the files the invoices' items and customers are looked up in.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/program_context.hpp"
#include "invregst/recent_records.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"

namespace qdn::invregst {

// The five status codes the form offers to include, in the order of its answers.
inline constexpr std::array<std::string_view, 5> includableStatus = {"O ", "S ", "I ", "V ", "B "};

struct RegisterCriteria {
  Text reportDate;
  Text firstInvoice = "1";
  Text lastInvoice = "0";
  std::array<Text, 5> include = {"Y", "Y", "Y", "Y", "N"};  // kept for the whole run
};

// The files an invoice's items are described from, and the descriptions met this run (by
// catalogue and record: a movie costs two reads) and the titles (by title record: the copies
// of a title share it, so a movie met for the first time often needs only its own read).
struct ItemFiles {
  MovieFiles movies;
  InventoryFile players;
  InventoryFile miscItems;
  MerchandiseFile merchandise;
  mutable RecentRecords<std::string, 256> descriptions;
  mutable RecentRecords<std::string, 2048> titles;

  // Opens the files afresh and forgets the descriptions and titles of the run before.
  void open(const HandOverState& state);
};

struct RegisterProgram {
  RegisterCriteria criteria;
  InvoiceFile invoices;
  int invoiceCount = 0;  // N of the day's file, at most the invoices it holds
  Text weekday;          // of the report date
  int openStore = 0;     // the store of the customer last looked up, 0 at the start of a run
  // The address file of each store (index 1..4), opened at the store's first customer of a
  // run, and the customers met this run (by store and number).
  std::array<CustomerFiles, lastStore + 1> customers;
  RecentRecords<CustomerAddressRecord, 64> recentCustomers;
  ItemFiles items;
  int page = 1;  // the screen view's page, kept for the run
};

// Whether the include answers leave the invoice out; codes other than the five never are.
bool isExcluded(const RegisterCriteria& criteria, const InvoiceRecord& invoice);

// Opens the day's file of the date, reads its count and looks up the weekday.
void openDay(ProgramContext& context, RegisterProgram& program, const Text& date);

}  // namespace qdn::invregst
