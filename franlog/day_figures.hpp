// The figures a new day's log is proposed from that day's invoice file: takings by kind, tax,
// members, rentals, transactions and cost of goods, with "other takings" as the cash the
// itemised takings leave unexplained. Sums are single precision, taken in a fixed order, so
// the figures come out to the cent as the store has always seen them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/program_context.hpp"
#include "records/day_log.hpp"
#include "records/invoice_record.hpp"

namespace qdn::franlog {

// Proposed values by log line (1, 2, 3, 4, 6, 7, 9, 23, 26, 27, 31, 36; the others 0),
// before any rounding.
using DayFigures = std::array<Number, logLines + 1>;

class DayAccumulators {
 public:
  // The money of the header taken outside any invoice.
  void addHeader(const InvoiceFileHeader& header);
  // One invoice as read; bad says it failed the validity test or is marked BAD.
  void addInvoice(const InvoiceRecord& invoice, bool bad);
  // Invoices that are no more than a count: each is a transaction and nothing else.
  void addTransactions(double count);
  DayFigures figures() const;

 private:
  void addItem(const InvoiceItem& item);

  Number movieRentalCount_ = 0, playerRentalCount_ = 0;
  Number movieRentalAmount_ = 0, playerRentalAmount_ = 0, miscRentalAmount_ = 0;
  Number movieSalesAmount_ = 0, playerSalesAmount_ = 0, miscSalesAmount_ = 0,
         merchSalesAmount_ = 0;
  Number membersAdded_ = 0, membershipAmount_ = 0, taxTotal_ = 0, cashIn_ = 0,
         costOfGoods_ = 0, transactionCount_ = 0;
};

// Directories that stand for the drive letters A to E a user may name for a missing invoice
// file, as the station's settings give them; an empty one is a letter with no directory
// behind it.
using DriveDirectories = decltype(StationSettings::driveDirectories);

// Reads the day's invoice file on the add screen, marking BAD invoices as it goes, and answers
// its figures. A missing file asks for a drive or a skip; Esc there or between invoices throws
// RestartAtMainMenu with the file closed.
DayFigures computeDayFigures(ProgramContext& context, std::string_view dateText,
                             const DriveDirectories& drives = {});

}  // namespace qdn::franlog
