// Invoice files of one day built by code: a header with its day figures and invoice count,
// and invoices written field by field at the offsets the file has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/record_fixtures.hpp"

namespace qdn::franlog::testing {

// The header takes a full record too, so invoice k, counted from 1, starts at k * 1112.
inline constexpr std::size_t invoiceLength = 1112;

// The fields are views, so the text behind them must live until dayHeader has run. Designated
// initializers must name them in this order.
struct DayHeader {
  std::string_view count = "0";
  std::string_view payment = "", lateFee = "", deposit = "", tax = "";
  std::string_view badCount = "0";
};

inline std::string dayHeader(const DayHeader& h) {
  return qdn::testing::RawRecord(invoiceLength)
      .put(0, "321")
      .put(3, h.badCount)
      .put(11, h.count)
      .put(71, h.payment)
      .put(110, h.lateFee)
      .put(149, h.deposit)
      .put(227, h.tax)
      .bytes();
}

struct DayItem {
  std::string_view number, kind, charge, cost = "";
};

// A valid invoice of customer 1234 of store 2.
class DayInvoice {
 public:
  DayInvoice() { raw_.put(6, "2").put(7, "1234").put(30, "O ").put(567, "0 "); }
  DayInvoice& put(std::size_t offset, std::string_view text) {
    raw_.put(offset, text);
    return *this;
  }
  DayInvoice& status(std::string_view s) { return put(30, s); }
  DayInvoice& fee(std::string_view f) { return put(11, f); }
  DayInvoice& tax(std::string_view t) { return put(553, t); }
  // All three payment fields are put on each call, so a later call replaces the late fee and
  // deposit as well.
  DayInvoice& paid(std::string_view account, std::string_view lateFee = "",
                   std::string_view deposit = "") {
    return put(511, account).put(518, lateFee).put(525, deposit);
  }
  // Slots are 39 bytes from offset 32, so the second item starts at 71. Twelve fit before the
  // payments at 511. The item count is set last, so a test wanting a different count must put it
  // at 567 after this call.
  DayInvoice& items(const std::vector<DayItem>& items) {
    for (std::size_t j = 0; j < items.size(); ++j) {
      std::size_t slot = 32 + j * 39;
      raw_.put(slot, items[j].number).put(slot + 5, items[j].kind);
      raw_.put(slot + 8, items[j].charge).put(slot + 32, items[j].cost);
    }
    return put(567, std::to_string(items.size()));
  }
  const std::string& bytes() const { return raw_.bytes(); }

 private:
  qdn::testing::RawRecord raw_{invoiceLength};
};

// The header's count is not taken from the invoices, which lets a test claim more than the file
// holds.
inline std::string dayFile(const DayHeader& header, const std::vector<DayInvoice>& invoices) {
  std::string bytes = dayHeader(header);
  for (const DayInvoice& invoice : invoices) bytes += invoice.bytes();
  return bytes;
}

}  // namespace qdn::franlog::testing
