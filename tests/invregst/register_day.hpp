// The day most register tests print or show: one invoice of each payment kind, every charge
// category, each catalogue of items, two stores, a customer line too long for the paper, a
// voided invoice and a damaged one that the first run marks BAD.
#pragma once

#include "invregst/register_scenario.hpp"

namespace qdn::testing {

inline void addRegisterDay(RegisterScenario& day) {
  auto& company = day.context.state.companyText;
  company[42] = "DAMAGE FEE";
  company[43] = "CLEANING";
  company[44] = "REWIND";
  company[45] = "A VERY LONG CHARGE NAME THAT TAKES MORE THAN SEVENTY COLUMNS OF PAPER";
  day.customer(1, 1, "SMITH", "ANNE", "555-0101", "555-0199")
      .customer(1, 2, "JONES", "BOB")
      .customer(2, 7, "WOLFESCHLEGELSTEINHAUSEN", "HUBERT-BLAINE", "312-555-0123", "312-555-0456");
  day.movie(5, "2", 2, "CASABLANCA").movie(6, "0", 3, "NEVER SHOWN");
  day.itemRecord("PLAYERS.FIL", 312, 12, "VCR MODEL 12");
  day.itemRecord("MISC.FIL", 316, 20, "HEADPHONES");
  day.itemRecord("MERCH.FIL", 277, 3, "CANDY BAR");

  // 1: a cash rental paid in full, a movie out.
  day.invoice(TestInvoice()
                  .item(1, "1005", "R", "2.99", "06-17-1990", "7:00", "P", "O")
                  .returned(1, "06-18-1990", "9:30", "A", "1.00", "1.06")
                  .totals("2.99", "", ".18", "3.17"));
  // 2: by check, a player sold and a membership.
  day.invoice(TestInvoice()
                  .set(InvoiceLayout::paymentInfo, "2")
                  .set(InvoiceLayout::customerNumber, "2")
                  .set(InvoiceLayout::membershipFee, "15")
                  .set(InvoiceLayout::invoiceStatus, "I ")
                  .item(1, "12", "S", "199.99", "", "", "", "i")
                  .totals("", "199.99", "12", "226.99"));
  // 3: on account by bank card, part paid, every charge category.
  day.invoice(TestInvoice()
                  .set(InvoiceLayout::paymentInfo, "3")
                  .set(InvoiceLayout::invoiceStatus, "S ")
                  .set(InvoiceLayout::chargeAmount[1], "1.5")
                  .set(InvoiceLayout::chargeAmount[2], ".0005")
                  .set(InvoiceLayout::chargeAmount[3], ".01")
                  .set(InvoiceLayout::chargeAmount[4], "2")
                  .set(InvoiceLayout::chargeAmount[5], "3")
                  .set(InvoiceLayout::extraChargeName[1], "DELIVERY")
                  .set(InvoiceLayout::extraChargeAmount[1], "5")
                  .set(InvoiceLayout::extraChargeName[2], "GIFT WRAP")
                  .set(InvoiceLayout::extraChargeAmount[2], "1")
                  .set(InvoiceLayout::taxFlags, "YYYNYNY")
                  .set(InvoiceLayout::chargesTotal, "12.51")
                  .set(InvoiceLayout::lateFeePayment, "1.5")
                  .item(1, "520", "C", "-1.00", "06-16-1990", "12:00", "A", "I")
                  .totals("", "", "1", "5"));
  // 4: a total of 0 and nothing received.
  day.invoice(TestInvoice());
  // 5: on account, nothing received; merchandise by quantity, an unknown state and kind, a
  // removed movie.
  day.invoice(TestInvoice()
                  .item(1, "18003", "3", "1.50", "", "", "", "i")
                  .item(2, "0", "Z", "0", "", "", "", "X")
                  .item(3, "1006", "R", "1", "06-16-1990", "11:30", "A", "O")
                  .totals("1", "4.5", ".33", ""));
  // 6: a customer of store 2 whose line runs past the paper.
  day.invoice(TestInvoice()
                  .set(InvoiceLayout::customerStore, "2")
                  .set(InvoiceLayout::customerNumber, "7")
                  .set(InvoiceLayout::invoiceTime, "4:05")
                  .set(InvoiceLayout::invoiceAmPm, "PM")
                  .totals("3", "", "", "3"));
  // 7: damaged, store 0: marked BAD by the first reading.
  day.invoice(TestInvoice().set(InvoiceLayout::customerStore, "0"));
  // 8: voided.
  day.invoice(TestInvoice().set(InvoiceLayout::invoiceStatus, "V ").totals("1", "", "", "1"));
}

}  // namespace qdn::testing
