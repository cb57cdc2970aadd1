// The invoice file: an invoice laid out byte by byte as the writing program does, read through
// the field names; the header's meaning of record 1; file name, catalogue and derived values.
#include "records/invoice_record.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "record_fixtures.hpp"

namespace qdn {
namespace {

using testing::RawRecord;
using testing::TempDirectory;

// Item slot k starts at 32 + 39 (k - 1), return slot k at 590 + 52 (k - 1).
std::size_t itemAt(int k) { return 32 + 39 * static_cast<std::size_t>(k - 1); }
// Slot 10 starts at 1058 and ends before 1110, where the last two bytes of the record begin. Slots
// count from 1: a k of 0 would wrap around in the unsigned subtraction.
std::size_t returnAt(int k) { return 590 + 52 * static_cast<std::size_t>(k - 1); }

// Builds one invoice by offset alone, without the layout's names, so that a wrong offset in the
// layout cannot hide in the fixture. Bytes not put here stay blank, and the tests rely on that for
// the empty slots and the cash paid out.
InvoiceRecord fixtureInvoice() {
  RawRecord raw(1112);
  raw.put(0, "JD ").put(3, "SAM").put(6, "2").put(7, "1234").put(11, "15.00");
  raw.put(19, "10:35").put(24, "AM").put(30, "S ");
  // One put covers two fields: 01234 is the item number in five bytes and R the kind in the sixth.
  raw.put(itemAt(1), "01234R").put(itemAt(1) + 8, "2.99").put(itemAt(1) + 15, "01-06-1989");
  // PO is again two fields, the P of the due time and the item's state O.
  raw.put(itemAt(1) + 25, "10:00").put(itemAt(1) + 30, "PO").put(itemAt(1) + 32, "1.10");
  // Item 18007 is merchandise, so the byte that holds a kind letter in item 1 holds the quantity 3
  // here.
  raw.put(itemAt(2), "18007").put(itemAt(2) + 5, "3").put(itemAt(2) + 31, "i");
  raw.put(422, "1.50").put(422 + 4 * 7, "0.75");  // late fee, category 5
  raw.put(457, "GIFT WRAP").put(477, "DELIVERY").put(497, "2.00").put(504, "5");
  raw.put(511, "40.07").put(518, "1.50").put(525, "10");
  // These four amounts and the membership fee of 15.00 add up to the 40.07 put at 511.
  raw.put(532, "12.99").put(539, "8.75").put(546, "2.25").put(553, "1.08");
  // The 3 that opens the payment text decides the payment method. The seven flags at 583 end just
  // before the first return slot at 590.
  raw.put(567, "2 ").put(569, "3VISA 4111").put(582, "2").put(583, "YNYYNYN");
  raw.put(returnAt(1), "07").put(returnAt(1) + 2, "3").put(returnAt(1) + 3, "01-07-1989");
  raw.put(returnAt(1) + 13, "11:20").put(returnAt(1) + 18, "A").put(returnAt(1) + 19, ".18");
  raw.put(returnAt(1) + 24, "1.00").put(returnAt(1) + 31, "2.18").put(returnAt(1) + 45, "5");
  raw.put(1110, "@@");
  return InvoiceRecord(raw.bytes());
}

TEST(InvoiceRecord, FieldsOfAnInvoiceLieWhereTheWritingProgramPutsThem) {
  InvoiceRecord invoice = fixtureInvoice();
  EXPECT_EQ(invoice.text(invoice.cashierCode), "JD ");
  EXPECT_EQ(invoice.text(invoice.salespersonCode), "SAM");
  EXPECT_EQ(invoice.number(invoice.customerStore), 2);
  EXPECT_EQ(invoice.number(invoice.customerNumber), 1234);
  EXPECT_EQ(invoice.number(invoice.membershipFee), 15);
  EXPECT_EQ(invoice.text(invoice.invoiceTime), "10:35");
  // Text comes back at the field's full width, trailing blanks included.
  EXPECT_EQ(invoice.text(invoice.invoiceAmPm), "AM    ");
  EXPECT_EQ(invoice.text(invoice.invoiceStatus), InvoiceStatusCode::partiallyIn);
  // Amounts such as 1.5 and .75 are exact in binary and compared as equal; 40.07 is not, so it
  // gets a tolerance.
  EXPECT_EQ(invoice.number(invoice.chargeAmount[1]), 1.5);
  EXPECT_EQ(invoice.number(invoice.chargeAmount[5]), .75);
  EXPECT_EQ(invoice.text(invoice.extraChargeName[2]), "DELIVERY            ");
  EXPECT_EQ(invoice.number(invoice.extraChargeAmount[1]), 2);
  EXPECT_EQ(invoice.number(invoice.extraChargeAmount[2]), 5);
  EXPECT_NEAR(invoice.number(invoice.accountPayment), 40.07, 1e-9);
  EXPECT_EQ(invoice.number(invoice.lateFeePayment), 1.5);
  EXPECT_EQ(invoice.number(invoice.depositReceived), 10);
  EXPECT_NEAR(invoice.number(invoice.salesTax), 1.08, 1e-9);
  EXPECT_EQ(invoice.number(invoice.itemCount), 2);
  EXPECT_EQ(invoice.text(invoice.terminalNumber), "2");
  EXPECT_EQ(invoice.bytes().substr(1110), "@@");
}

TEST(InvoiceRecord, ItemAndReturnSlotsReadThroughTheirOwnLayouts) {
  InvoiceRecord invoice = fixtureInvoice();
  InvoiceItem first = invoice.item(1);
  EXPECT_EQ(first.number(first.itemNumber), 1234);
  EXPECT_EQ(first.text(first.itemKind), "R");
  EXPECT_NEAR(first.number(first.itemCharge), 2.99, 1e-9);
  EXPECT_EQ(first.text(first.dueDate), "01-06-1989");
  EXPECT_EQ(first.text(first.dueTime), "10:00");
  EXPECT_EQ(first.text(first.dueAmPm), "P");
  EXPECT_EQ(first.text(first.itemState), "O");
  EXPECT_NEAR(first.number(first.itemCost), 1.1, 1e-9);
  InvoiceItem second = invoice.item(2);
  EXPECT_EQ(second.text(second.itemKind), "3");  // merchandise: the quantity
  EXPECT_EQ(second.text(second.itemState), "i");
  // An unused slot equals a default item, which is therefore all blanks as well.
  EXPECT_EQ(invoice.item(10), InvoiceItem());

  ItemReturn back = invoice.itemReturn(1);
  EXPECT_EQ(back.number(back.returnCashier), 7);
  EXPECT_EQ(back.number(back.returnTerminal), 3);
  EXPECT_EQ(back.text(back.returnDate), "01-07-1989");
  EXPECT_EQ(back.text(back.returnTime), "11:20");
  EXPECT_EQ(back.text(back.returnAmPm), "A");
  EXPECT_NEAR(back.number(back.returnTax), .18, 1e-9);
  EXPECT_EQ(back.number(back.returnFees), 1);
  EXPECT_NEAR(back.number(back.returnCashIn), 2.18, 1e-9);
  // Nothing was put at this field's offset, and a blank field reads as 0.
  EXPECT_EQ(back.number(back.returnCashOut), 0);
  EXPECT_EQ(back.number(back.returnDeposit), 5);

  // Slots run from 1 to 10, and a number on either side throws rather than reading the
  // neighbouring bytes.
  EXPECT_THROW(invoice.item(0), std::out_of_range);
  EXPECT_THROW(invoice.itemReturn(11), std::out_of_range);
}

TEST(InvoiceRecord, DerivedValuesOfTheFixture) {
  InvoiceRecord invoice = fixtureInvoice();
  // The comparison is exact and the sum is made of float literals, so a change in precision or in
  // the order of adding can break it. The late fee payment of 1.50 and the deposit of 10 are not
  // part of the total.
  EXPECT_EQ(invoiceTotal(invoice), 15.0F + 12.99F + 8.75F + 2.25F + 1.08F);
  EXPECT_EQ(numberText(invoiceTotal(invoice)), "40.07");
  EXPECT_EQ(paymentMethodOf(invoice), PaymentMethod::bankCard);
  // taxFlags "YNYYNYN": character 1 is not interpreted.
  EXPECT_FALSE(chargeIsTaxable(invoice, 2));
  // The category is the position of its flag: 2 finds N, 3 finds Y and 5 finds N.
  EXPECT_TRUE(chargeIsTaxable(invoice, 3));
  EXPECT_FALSE(chargeIsTaxable(invoice, 5));
  // Extra charges use the flags after the five categories: charge 1 reads character 6, a Y, and
  // charge 2 reads character 7, an N.
  EXPECT_TRUE(extraChargeIsTaxable(invoice, 1));
  EXPECT_FALSE(extraChargeIsTaxable(invoice, 2));
  EXPECT_THROW(chargeIsTaxable(invoice, 1), std::out_of_range);
  EXPECT_FALSE(isStillOut(invoice.itemReturn(1)));
  EXPECT_TRUE(isStillOut(invoice.itemReturn(2)));  // blank
}

TEST(InvoiceRecord, PaymentMethodIsTheFirstCharacterOfThePaymentInfo) {
  struct Case {
    std::string info;
    PaymentMethod method;
  };
  // Codes 2 and 3 have their own methods and the other inputs here fall back to cash. A blank
  // before the 2 makes it cash too, as the first character is not skipped.
  const Case cases[] = {{"2", PaymentMethod::check}, {"3", PaymentMethod::bankCard},
                        {"1", PaymentMethod::cash},  {" 2", PaymentMethod::cash},
                        {"", PaymentMethod::cash},   {"\xFF", PaymentMethod::cash}};
  for (const Case& c : cases) {
    InvoiceRecord invoice(RawRecord(1112).put(569, c.info).bytes());
    EXPECT_EQ(paymentMethodOf(invoice), c.method) << c.info;
  }
}

TEST(InvoiceRecord, AReturnWithMonthZeroIsStillOut) {
  struct Case {
    std::string date;
    bool out;
  };
  // The month at the front decides, and letters or blanks there read as 0. A bare 12 counts as
  // returned although day and year are blank, and a blank before the 1 still gives month 1.
  const Case cases[] = {{"          ", true},  {"00-00-0000", true}, {"0 -15-1989", true},
                        {"01-05-1989", false}, {"12", false},        {"XX-05-1989", true},
                        {" 1-05-1989", false}};
  for (const Case& c : cases) {
    ItemReturn back(RawRecord(52).put(3, c.date).bytes());
    EXPECT_EQ(isStillOut(back), c.out) << c.date;
  }
}

TEST(InvoiceRecord, UsedItemCountIsHeldToTheTenSlots) {
  struct Case {
    std::string count;
    int used;
  };
  // The number is read as far as it makes sense, so 5X gives 5 and XX gives 0, and is then held
  // between 0 and 10. That keeps a loop over the used items inside the slots.
  const Case cases[] = {{"10", 10}, {"0 ", 0}, {"  ", 0}, {"11", 10}, {"99", 10},
                        {"-3", 0},  {"XX", 0}, {"5X", 5}, {"2.", 2},  {"1e", 1}};
  for (const Case& c : cases) {
    InvoiceRecord invoice(RawRecord(1112).put(567, c.count).bytes());
    EXPECT_EQ(usedItemCount(invoice), c.used) << c.count;
  }
}

TEST(InvoiceRecord, TheHeaderGivesRecordOneItsOwnMeaning) {
  RawRecord raw(1112);
  raw.put(0, "321").put(3, "2  ").put(11, "57     ");
  // The day figures lie at the starts of item slots, here 71, 110 and 149. Leading blanks are
  // skipped and the word after 125.50 is ignored, but ABC 9 reads as 0 because the text does not
  // begin with a number.
  raw.put(itemAt(2), "  125.50 CASH").put(itemAt(3), "3.5").put(itemAt(4), "ABC 9");
  raw.put(itemAt(5), "77").put(itemAt(6), "-1.25");
  InvoiceFileHeader header(raw.bytes());
  EXPECT_TRUE(hasValidSignature(header));
  EXPECT_EQ(header.number(header.badInvoiceCount), 2);
  EXPECT_EQ(invoiceCountOf(header), 57);
  EXPECT_EQ(header.number(header.dayOtherPayment), 125.5);
  EXPECT_EQ(header.number(header.dayOtherLateFeePayment), 3.5);
  EXPECT_EQ(header.number(header.dayOtherDeposit), 0);
  EXPECT_EQ(header.number(header.dayOtherTax), -1.25);  // slot 5 is not a day figure

  EXPECT_FALSE(hasValidSignature(InvoiceFileHeader()));
  EXPECT_EQ(invoiceCountOf(InvoiceFileHeader()), 0);
  EXPECT_FALSE(hasValidSignature(InvoiceFileHeader(RawRecord(1112).put(0, "320").bytes())));
  // The signature field is three bytes: " 321" leaves " 32" there.
  EXPECT_FALSE(hasValidSignature(InvoiceFileHeader(RawRecord(1112).put(0, " 321").bytes())));
  // A negative count becomes 0, so a walk over the invoices does not start.
  EXPECT_EQ(invoiceCountOf(InvoiceFileHeader(RawRecord(1112).put(11, "-5").bytes())), 0);
  // A huge count is capped below the largest int. Invoice k lies in record k + 1, so even the last
  // invoice of a capped count has a record number that fits.
  EXPECT_EQ(invoiceCountOf(InvoiceFileHeader(RawRecord(1112).put(11, "1E30").bytes())),
            std::numeric_limits<int>::max() - 2);
}

TEST(InvoiceRecord, TheItemNumberChoosesTheCatalogueAndRecord) {
  struct Case {
    double number;
    ItemCatalog catalog;
    int record;
    std::string shortName;
  };
  // Each catalogue restarts at record 1: 501 less 500 is miscellaneous item 1, and 18001 less
  // 18000 is merchandise 1. Numbers below 1 give player record 0, the fraction of 500.5 is dropped
  // without moving it to the next catalogue, and 1e30 is capped at one below the largest int.
  const Case cases[] = {
      {1, ItemCatalog::players, 1, "PLR"},
      {500, ItemCatalog::players, 500, "PLR"},
      {501, ItemCatalog::miscItems, 1, "MISC"},
      {1000, ItemCatalog::miscItems, 500, "MISC"},
      {1001, ItemCatalog::movies, 1, "MOV"},
      {18000, ItemCatalog::movies, 17000, "MOV"},
      {18001, ItemCatalog::merchandise, 1, "MERCH"},
      {99999, ItemCatalog::merchandise, 81999, "MERCH"},
      {0, ItemCatalog::players, 0, "PLR"},
      {-7, ItemCatalog::players, 0, "PLR"},
      {500.5, ItemCatalog::players, 500, "PLR"},
      {1e30, ItemCatalog::merchandise, 2147483646, "MERCH"},
  };
  for (const Case& c : cases) {
    CatalogEntry entry = catalogEntryOf(c.number);
    EXPECT_EQ(entry.catalog, c.catalog) << c.number;
    EXPECT_EQ(entry.record, c.record) << c.number;
    EXPECT_EQ(catalogShortName(entry.catalog), c.shortName) << c.number;
  }
}

TEST(InvoiceRecord, TheFileOfADayIsNamedFromItsDate) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  EXPECT_EQ(invoiceFileName(state, "01-05-1989"), data.prefix() + "01-05-89.INV");
  EXPECT_EQ(invoiceFileName(state, "12-25-1988"), data.prefix() + "12-25-88.INV");
  // The name is the first six characters and the last two. For this shorter date they are 1-5-19
  // and 89, so the whole year appears; a lone 1 serves as both parts and gives 11.
  EXPECT_EQ(invoiceFileName(state, "1-5-1989"), data.prefix() + "1-5-1989.INV");
  EXPECT_EQ(invoiceFileName(state, "1"), data.prefix() + "11.INV");
}

// data comes first because state is built from it. file comes last, so it is destroyed before the
// directory it has a file open in.
class InvoiceFileTest : public ::testing::Test {
 protected:
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  InvoiceFile file;
};

TEST_F(InvoiceFileTest, AMissingFileIsCreatedEmptyAndHasNoValidHeader) {
  file.openInvoiceFile(state, "02-03-1990");
  EXPECT_TRUE(std::filesystem::exists(data.file("02-03-90.INV")));
  // Reading past the end of the new file does not throw but gives a blank record, which has no
  // signature and a count of 0.
  InvoiceFileHeader header = file.readInvoiceHeader();
  EXPECT_FALSE(hasValidSignature(header));
  EXPECT_EQ(invoiceCountOf(header), 0);
  EXPECT_EQ(file.readInvoice(1), InvoiceRecord());
}

TEST_F(InvoiceFileTest, InvoiceKIsRecordKPlusOne) {
  // Record 1 is the header, so ONE in record 2 is invoice 1 and TWO in record 3 is invoice 2.
  std::string bytes = RawRecord(1112).put(0, "321").put(11, "2").bytes() +
                      RawRecord(1112).put(0, "ONE").bytes() + RawRecord(1112).put(0, "TWO").bytes();
  data.write("02-03-90.INV", bytes);
  file.openInvoiceFilePlain(state, "02-03-1990");
  EXPECT_EQ(invoiceCountOf(file.readInvoiceHeader()), 2);
  EXPECT_EQ(file.readInvoice(1).text(InvoiceRecord::cashierCode), "ONE");
  EXPECT_EQ(file.readInvoice(2).text(InvoiceRecord::cashierCode), "TWO");
  EXPECT_EQ(file.readInvoice(0), InvoiceRecord());  // never the header
  EXPECT_EQ(file.readInvoice(-1), InvoiceRecord());
  // Adding 1 to this number would overflow an int, so it has to be refused before the record
  // number is worked out.
  EXPECT_EQ(file.readInvoice(std::numeric_limits<int>::max()), InvoiceRecord());
  // Reading invoice 0 gives a blank, but writing it throws, as record 1 holds the header.
  EXPECT_THROW(file.writeInvoice(0, InvoiceRecord()), std::out_of_range);

  InvoiceFileHeader header = file.readInvoiceHeader();
  header.setNumber(header.badInvoiceCount, 1);
  file.writeInvoiceHeader(header);
  std::string expected = bytes;
  // The number is written from the left of its three bytes and filled up with blanks; the rest of
  // the file must stay as it was.
  expected.replace(3, 3, "1  ");
  EXPECT_EQ(data.read("02-03-90.INV"), expected);
}

// The count a reader walks: the header's, but never past the invoices the file holds whole.
TEST_F(InvoiceFileTest, TheHeldCountStopsAtTheInvoicesTheFileHolds) {
  struct Case {
    const char* what;
    std::string count;
    std::size_t fileLength;
    int held;
  };
  // Whole records less the header set the upper bound. With 3 * 1112 + 500 bytes there are three
  // whole records, hence two invoices; with 600 bytes there is none, and the answer is 0 rather
  // than -1.
  const Case cases[] = {
      {"a count the file holds", "3", 4 * 1112, 3},
      {"a count below what it holds", "2", 4 * 1112, 2},
      {"a count past the end", "12345", 4 * 1112, 3},
      {"a last invoice still being written", "3", 3 * 1112 + 500, 2},
      {"a header alone", "40", 1112, 0},
      {"a header cut short", "40", 600, 0},
      {"a count below 0", "-5", 4 * 1112, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = RawRecord(1112).put(0, "321").put(11, c.count).bytes();
    // Cuts the header short or fills up with X, so the file length is set apart from the count in
    // the header.
    bytes.resize(c.fileLength, 'X');
    data.write("02-03-90.INV", bytes);
    file.openInvoiceFilePlain(state, "02-03-1990");
    EXPECT_EQ(file.heldInvoiceCount(file.readInvoiceHeader()), c.held);
    // The same file object is opened again in the next round, on a file written anew.
    file.close();
  }
  EXPECT_EQ(InvoiceFile().heldInvoiceCount(InvoiceFileHeader()), 0);  // no file open
}

}  // namespace
}  // namespace qdn
