// The day log's figures (lines 41 to 50 are reserved and not shown).
#include "tools/export/log_fields.hpp"

namespace qdn::exporting {

namespace {
// Holds the constant table that pairs a day log's figures with their labels and kinds, in line
// order; the two short constants here keep its rows readable.
constexpr FieldKind money = FieldKind::money, count = FieldKind::count;
}  // namespace

const std::array<LogField, 40> logFields{{
    {"movie rentals", money},
    {"VCR rentals", money},
    {"membership sales", money},
    {"(1) new VCRs and movies sold", money},
    {"(2) used VCRs and movies sold", money},
    {"(3) blank tapes and accessories sold", money},
    {"(4) other sales", money},
    {"(5) rent-to-own payments", money},
    {"sales tax", money},
    {"total sales", money},
    {"cash at start of day", money},
    {"total cash to account for", money},
    {"refunds and returns", money},
    {"advertising and promotions", money},
    {"freight and postage", money},
    {"miscellaneous", money},
    {"operating supplies", money},
    {"total pay-outs", money},
    {"bank deposit", money},
    {"closing cash", money},
    {"total cash accounted for", money},
    {"over/short", money},
    {"members added", count},
    {"movies added", count},
    {"VCRs added", count},
    {"movies rented", count},
    {"VCRs rented", count},
    {"VCR turn-downs", count},
    {"VCR reservations made", count},
    {"movie reservations made", count},
    {"customer transactions", count},
    {"business visits", count},
    {"employee training meetings", count},
    {"rent-to-own sales", count},
    {"calls made", count},
    {"COGS (1A) new VCRs and movies", money},
    {"COGS (2A) used VCRs and movies", money},
    {"COGS (3A) blank tapes and accessories", money},
    {"COGS (4A) other", money},
    {"COGS (5A) rent-to-own", money},
}};

}  // namespace qdn::exporting
