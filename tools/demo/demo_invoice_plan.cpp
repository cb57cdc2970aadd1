// What goes on an invoice: drawn, or forced by the feature the line-up wants on it. Rentals
// are due after one day (new releases) or two or three; whether each has come back by today
// follows from a drawn outcome (early, on time, late, never), days after today being out.
#include "tools/demo/demo_invoice_plan.hpp"

#include <algorithm>
#include <functional>

namespace qdn::demo {

namespace {

// Minutes since midnight: 600 and 1320.
constexpr int openingMinutes = 10 * 60, closingMinutes = 22 * 60;

using Wanted = std::function<bool(const CatalogItem&)>;

// A drawn item that is wanted; none when a few draws find none.
const CatalogItem* drawItem(const std::vector<CatalogItem>& items, const Wanted& wanted,
                            DemoRandom& random) {
  // The limit keeps the loop finite when nothing in the list qualifies. An empty list gives
  // nullptr at once, and addRental and addSale skip a null item.
  for (int attempt = 0; attempt < 40 && !items.empty(); ++attempt) {
    const CatalogItem& item = random.pick(std::span<const CatalogItem>(items));
    // This points into the catalog's own vector, so it holds only while that vector is unchanged.
    if (wanted(item)) return &item;
  }
  return nullptr;
}

bool rentable(const CatalogItem& item) { return item.rentCents > 0; }
bool forSale(const CatalogItem& item) { return item.saleCents > 0; }
// Units that can be bought but not rented.
bool soldUnit(const CatalogItem& item) { return item.rentCents == 0 && item.saleCents > 0; }

void addRental(InvoicePlan& plan, const CatalogItem* item, int days, bool credit) {
  if (item == nullptr) return;
  PlannedLine line;
  line.itemNumber = item->itemNumber;
  // A credit costs nothing but is still a rental with a due day, so it is settled like the others.
  line.kind = credit ? 'C' : 'R';
  line.chargeCents = credit ? 0 : item->rentCents;
  line.rental = true;
  line.dueDay = plan.day + days;
  plan.lines.push_back(line);
}

void addSale(InvoicePlan& plan, const CatalogItem* item, int quantity) {
  if (item == nullptr) return;
  PlannedLine line;
  line.itemNumber = item->itemNumber;
  bool merchandise = catalogEntryOf(item->itemNumber).catalog == ItemCatalog::merchandise;
  // Merchandise stores its quantity as a digit, 3 becoming '3', so the quantity must stay within 1
  // to 9.
  line.kind = merchandise ? static_cast<char>('0' + quantity) : 'S';
  line.chargeCents = item->saleCents * quantity;
  line.costCents = item->costCents * quantity;
  line.taxed = item->taxed;
  line.state = 'i';
  plan.lines.push_back(line);
}

void addRentals(InvoicePlan& plan, const DemoWorld& world, Feature feature, DemoRandom& random) {
  const DemoCatalog& catalog = world.catalog;
  int movies = random.chance(85) ? random.between(1, 4) : 0;
  // Three draws give the mixed-returns invoice a rental for each of its three forced outcomes.
  if (feature == Feature::credit || feature == Feature::mixedReturns) movies = std::max(movies, 3);
  for (int i = 0; i < movies; ++i) {
    const CatalogItem* movie = drawItem(catalog.movies, rentable, random);
    // A rent above 2.50 marks a new release, which is due after one day.
    bool newRelease = movie != nullptr && movie->rentCents > 250;
    // On the credit feature the first movie is the credit; any other movie becomes one by a 3
    // percent chance.
    bool credit = (feature == Feature::credit && i == 0) || random.chance(3);
    addRental(plan, movie, newRelease ? 1 : random.between(2, 3), credit);
  }
  if (feature == Feature::playerRental || random.chance(12))
    addRental(plan, drawItem(catalog.players, rentable, random), 1, false);
  if (feature == Feature::miscRental || random.chance(5)) {
    const CatalogItem* item = drawItem(catalog.miscItems, rentable, random);
    addRental(plan, item, random.between(1, 2), false);
  }
}

void addSales(InvoicePlan& plan, const DemoWorld& world, Feature feature, DemoRandom& random) {
  const DemoCatalog& catalog = world.catalog;
  if (feature == Feature::movieSale || random.chance(4))
    addSale(plan, drawItem(catalog.movies, forSale, random), 1);
  bool unitSales = feature == Feature::unitSales;
  if (unitSales || random.chance(1)) addSale(plan, drawItem(catalog.players, soldUnit, random), 1);
  if (unitSales || random.chance(1))
    addSale(plan, drawItem(catalog.miscItems, soldUnit, random), 1);
  bool quantities = feature == Feature::merchandiseQuantities;
  // The quantities feature forces three lines; otherwise 30 percent of invoices get one to three.
  int lines = quantities ? 3 : random.chance(30) ? random.between(1, 3) : 0;
  for (int i = 0; i < lines; ++i) {
    // Both ranges stop at 9 or below, as the one-digit kind in addSale requires.
    int quantity = quantities ? random.between(2, 9) : random.chance(75) ? 1 : random.between(2, 4);
    addSale(plan, drawItem(catalog.merchandise, forSale, random), quantity);
  }
}

enum class Outcome { early, onTime, late, never };

Outcome drawOutcome(DemoRandom& random) {
  // Cumulative limits: 20 percent early, 45 on time, 25 late and 10 never.
  int draw = random.below(100);
  return draw < 20   ? Outcome::early
         : draw < 65 ? Outcome::onTime
         : draw < 90 ? Outcome::late
                     : Outcome::never;
}

std::optional<double> returnDay(const PlannedLine& line, double invoiceDay, Outcome outcome,
                                DemoRandom& random) {
  switch (outcome) {
    case Outcome::early:
      // An early return cannot precede the rental: rented on day 100, due on 101 and two days
      // early would be 99, so it becomes 100.
      return std::max(invoiceDay, line.dueDay - random.between(1, 2));
    case Outcome::onTime:
      return line.dueDay;
    case Outcome::late:
      return line.dueDay + random.between(1, 4);
    case Outcome::never:
      return std::nullopt;
  }
  return std::nullopt;
}

void settle(PlannedLine& line, const InvoicePlan& plan, double today, Outcome outcome,
            DemoRandom& random) {
  std::optional<double> day = returnDay(line, plan.day, outcome, random);
  // Something due back today is still out half the time, since the day is not over.
  bool notYet = day && (*day > today || (*day == today && random.chance(50)));
  if (!day || notYet) {
    line.state = 'O';
    return;
  }
  PlannedReturn back;
  back.day = *day;
  // A return on the day of rental has to follow the invoice, by 30 to 180 minutes but no later
  // than closing: 1300 + 60 is cut to 1320.
  back.minutes = *day == plan.day ? std::min(closingMinutes, plan.minutes + random.between(30, 180))
                                  : random.between(openingMinutes, closingMinutes);
  // One dollar for each day late: due on day 102 and back on 105 costs 300 cents.
  back.feeCents = *day > line.dueDay ? 100LL * static_cast<long long>(*day - line.dueDay) : 0;
  back.feePaid = random.chance(70);
  line.back = back;
  line.state = 'I';
}

// How each rental came back; on the line-up's mixed-returns invoice the first three come back
// early, late and not at all.
void settleAll(InvoicePlan& plan, const DemoWorld& world, Feature feature, DemoRandom& random) {
  constexpr Outcome mixed[] = {Outcome::early, Outcome::late, Outcome::never};
  double today = world.calendar.todayNumber();
  std::size_t rental = 0;
  for (PlannedLine& line : plan.lines) {
    if (!line.rental) continue;
    // The counter moves only on rentals, so sale lines between them do not shift the forced
    // outcomes.
    bool forced = feature == Feature::mixedReturns && rental < std::size(mixed);
    settle(line, plan, today, forced ? mixed[rental] : drawOutcome(random), random);
    ++rental;
  }
  // A sale rung up on an invoice of today whose rentals are still out is being sold.
  bool open = std::any_of(plan.lines.begin(), plan.lines.end(),
                          [](const PlannedLine& line) { return line.state == 'O'; });
  // This has to follow the loop above, because it depends on whether any rental ended up out.
  for (PlannedLine& line : plan.lines)
    if (open && line.state == 'i' && plan.day == today && random.chance(30)) line.state = 'o';
}

void addCharges(InvoicePlan& plan, Feature feature, DemoRandom& random) {
  // Index 1 is the late fee category, charged here at 1.00 to 6.00; the categories below have
  // fixed amounts.
  if (feature == Feature::lateFee || random.chance(10))
    plan.chargeCents[1] = 100LL * random.between(1, 6);
  bool low = feature == Feature::chargeCategories2And3,
       high = feature == Feature::chargeCategories4And5;
  if (low || random.chance(3)) plan.chargeCents[2] = 100;
  if (low || random.chance(2)) plan.chargeCents[3] = 1500;
  if (high || random.chance(3)) plan.chargeCents[4] = 200;
  if (high || random.chance(2)) plan.chargeCents[5] = 500;
  bool free = feature == Feature::freeCharges;
  if (free || random.chance(3)) {
    plan.extraNames[1] = "LOST CASE";
    plan.extraCents[1] = 300;
    plan.extraTaxed[1] = true;
  }
  if (free || random.chance(2)) {
    plan.extraNames[2] = "SPECIAL ORDER";
    plan.extraCents[2] = 1000 + 100LL * random.below(20);
    plan.extraTaxed[2] = false;
  }
}

// '1' cash, '2' check, '3' bank card.
char methodOf(Feature feature, DemoRandom& random) {
  // Drawn before the feature is looked at, so a forced method uses up as many draws as a free one.
  int draw = random.below(100);
  if (feature == Feature::check) return '2';
  if (feature == Feature::bankCard) return '3';
  return draw < 60 ? '1' : draw < 80 ? '2' : '3';
}

void choosePayment(InvoicePlan& plan, Feature feature, DemoRandom& random) {
  plan.method = methodOf(feature, random);
  if (feature == Feature::onAccount || random.chance(6))
    plan.payment = Payment::onAccount;
  else if (feature == Feature::partPayment || random.chance(3))
    plan.payment = Payment::inPart;
  // An invoice put on account takes no late fee payment and no deposit, though its method is
  // already set.
  if (plan.payment == Payment::onAccount) return;
  if (random.chance(5)) plan.lateFeePaymentCents = 100LL * random.between(1, 8);
  bool player = std::any_of(plan.lines.begin(), plan.lines.end(), [](const PlannedLine& line) {
    return line.rental && catalogEntryOf(line.itemNumber).catalog == ItemCatalog::players;
  });
  // Only a rented player can call for a deposit; a player that is sold does not count.
  if (player && random.chance(25)) plan.depositCents = 5000;
}

void chooseCustomer(InvoicePlan& plan, const DemoWorld& world, DemoRandom& random) {
  // Store 1 gets three quarters of the invoices and stores 2 to 4 share the rest.
  plan.store = random.chance(75) ? 1 : random.between(2, 4);
  const std::vector<int>& numbers =
      world.customers[static_cast<std::size_t>(plan.store - 1)].numbers;
  // With no numbers to pick from, the invoice names customer 1.
  plan.customer = numbers.empty() ? 1 : random.pick(std::span<const int>(numbers));
}

}  // namespace

// The steps build on each other: lines first, then their returns, then charges and payment, where
// the deposit looks at the lines.
InvoicePlan planInvoice(const DemoWorld& world, double day, int minutes, Feature feature,
                        DemoRandom& random) {
  InvoicePlan plan;
  plan.day = day;
  plan.minutes = minutes;
  chooseCustomer(plan, world, random);
  // A payment on the account is always in cash, 5.00 to 60.00, and leaves without lines, charges
  // or a chance of being voided.
  if (feature == Feature::paymentOnly) {
    plan.accountPaymentCents = 100LL * random.between(5, 60);
    plan.method = '1';
    return plan;
  }
  addRentals(plan, world, feature, random);
  addSales(plan, world, feature, random);
  // Most visits leave with something; a few bring back nothing but a credit or an errand.
  if (plan.lines.empty() && !random.chance(10))
    addRental(plan, drawItem(world.catalog.movies, rentable, random), 2, false);
  // Lines beyond the invoice's slots are dropped from the end, so sales go before rentals. This
  // comes before settling so that no return is drawn for a dropped line.
  if (plan.lines.size() > invoiceSlots) plan.lines.resize(invoiceSlots);
  settleAll(plan, world, feature, random);
  if (feature == Feature::membership || random.chance(5)) plan.membershipCents = 2500;
  addCharges(plan, feature, random);
  choosePayment(plan, feature, random);
  plan.voided = feature == Feature::voided || random.chance(3);
  return plan;
}

}  // namespace qdn::demo
