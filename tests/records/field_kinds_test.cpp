// The kinds the layouts give their fields, checked against what each kind needs of a field:
// a date is the ten characters of MM-DD-YYYY, an option names a list of optionText and is a
// short number, a kept stretch is never given a meaning, and the runs hand their kind to
// every entry.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "frame/hand_over_state.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"

namespace qdn {
namespace {

// The checks hold each layout's field table to rules that tie a field's kind to its width and
// option list. One helper walks a table entry by entry, and the first test hands it the ten
// layouts in turn. That shows a table to agree with itself, but a count marked as money would
// still pass. The second test therefore names single fields, reached through a run's index or a
// shared field's item kind, and compares each with the exact kind expected.
void expectSoundKinds(std::span<const FieldSpec> table, const std::string& layout) {
  // Valid list numbers run from 1 to one below this size, as 0 stands for a field without a list.
  const int lists = static_cast<int>(HandOverState{}.optionText.size());
  for (const FieldSpec& field : table) {
    // A failure names the layout, the field and its index, which tells the entries of a run apart.
    SCOPED_TRACE(layout + " " + std::string(field.name) + " " + std::to_string(field.index));
    if (field.name == "(kept)") {
      EXPECT_EQ(field.kind, FieldKind::text);
    }
    if (field.kind == FieldKind::date) {
      EXPECT_EQ(field.width, 10);
    }
    if (field.kind == FieldKind::option) {
      EXPECT_GT(field.optionList, 0);
      EXPECT_LT(field.optionList, lists);
      EXPECT_LE(field.width, 2);
    } else {
      // A list number left on a field of another kind is an error too.
      EXPECT_EQ(field.optionList, 0);
    }
  }
}

// The tables are static members, so no record has to be built or read. A new layout is checked
// once it is added here.
TEST(FieldKinds, EveryLayoutGivesItsFieldsKindsTheyCanHold) {
  expectSoundKinds(CustomerAddressLayout::table, "address");
  expectSoundKinds(CustomerAccountLayout::table, "account");
  expectSoundKinds(InvoiceLayout::table, "invoice");
  expectSoundKinds(InvoiceItemLayout::table, "item");
  expectSoundKinds(ItemReturnLayout::table, "return");
  expectSoundKinds(MerchandiseLayout::table, "merchandise");
  expectSoundKinds(PlayerRecord::table, "player");
  expectSoundKinds(MiscItemRecord::table, "misc");
  expectSoundKinds(MovieLayout::table, "movie");
  expectSoundKinds(TitleLayout::table, "title");
}

// Indexes past the first show that the kind reaches later entries of a run, and in() picks the
// field as one inventory kind lays it out.
TEST(FieldKinds, RunsAndSharedUnitFieldsKeepTheirKindInEveryEntry) {
  struct Case {
    FieldSpec field;
    FieldKind kind;
  };
  const Case cases[] = {
      {CustomerAddressLayout::birthDate[5], FieldKind::date},
      {CustomerAddressLayout::firstName[2], FieldKind::text},
      {CustomerAddressLayout::cityCode, FieldKind::option},
      {CustomerAccountLayout::dollarsSpent[Period::C], FieldKind::money},
      {CustomerAccountLayout::movieRents[Period::B], FieldKind::count},
      {InvoiceLayout::chargeAmount[5], FieldKind::money},
      {InvoiceLayout::extraChargeName[2], FieldKind::text},
      {MerchandiseLayout::levelQuantity[Period::C], FieldKind::count},
      {InventoryFields::timesRented[3].in(InventoryKind::miscItems), FieldKind::count},
      {InventoryFields::dollarsGenerated[2].in(InventoryKind::players), FieldKind::money},
      {InventoryFields::purchaseLocation.in(InventoryKind::miscItems), FieldKind::option},
      {InventoryFields::flatRentalPrice.in(InventoryKind::miscItems), FieldKind::money},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field.name) + " " + std::to_string(c.field.index));
    EXPECT_EQ(c.field.kind, c.kind);
  }
  // The kind says that a field is an option but not whose, so the list is compared separately; a
  // swapped list would pass the checks above.
  EXPECT_EQ(CustomerAddressLayout::cityCode.optionList, OptionList::cities);
  EXPECT_EQ(InventoryFields::playerType.in(InventoryKind::players).optionList,
            OptionList::playerTypes);
  EXPECT_EQ(InventoryFields::depreciationMethod.in(InventoryKind::players).optionList,
            OptionList::depreciationMethods);
}

}  // namespace
}  // namespace qdn
