// One invoice as planned, in cents and day numbers, before it is written into its record:
// what was rented, sold and charged, how each rental came back and how the bill was paid.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/demo/demo_invoices.hpp"

namespace qdn::demo {

// What an invoice of the line-up shows; none for a drawn invoice.
enum class Feature {
  none,
  playerRental,
  miscRental,
  movieSale,
  unitSales,
  merchandiseQuantities,
  credit,
  membership,
  lateFee,
  chargeCategories2And3,
  chargeCategories4And5,
  freeCharges,
  check,
  bankCard,
  onAccount,
  partPayment,
  paymentOnly,
  mixedReturns,
  voided,
  count
};

struct PlannedReturn {
  double day = 0;
  int minutes = 0;
  long long feeCents = 0;  // late fee charged at the return
  bool feePaid = false;
};

struct PlannedLine {
  int itemNumber = 0;
  char kind = 'R';  // R, S, C, or the quantity digit of merchandise
  long long chargeCents = 0;
  long long costCents = 0;  // sold items only
  bool taxed = true;
  bool rental = false;  // rentals and credits go out and come back
  double dueDay = 0;
  std::optional<PlannedReturn> back;  // none: still out
  char state = 'I';
};

enum class Payment { inFull, onAccount, inPart };

struct InvoicePlan {
  int store = 1;
  int customer = 1;
  double day = 0;
  int minutes = 600;
  long long membershipCents = 0;
  std::vector<PlannedLine> lines;
  std::array<long long, 6> chargeCents{};   // categories 1..5
  std::array<std::string, 3> extraNames{};  // free charges 1, 2
  std::array<long long, 3> extraCents{};
  std::array<bool, 3> extraTaxed{};
  long long lateFeePaymentCents = 0;
  long long depositCents = 0;
  long long accountPaymentCents = 0;  // on a payment-only invoice
  Payment payment = Payment::inFull;
  char method = '1';
  bool voided = false;
};

InvoicePlan planInvoice(const DemoWorld& world, double day, int minutes, Feature feature,
                        DemoRandom& random);

}  // namespace qdn::demo
