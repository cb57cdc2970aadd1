// Customer files: field places, membership by the two rules, the city list, the names of the
// files, the pair of records of one customer and the highest customer numbers in KEYS.FIL.
#include "records/customer_records.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "record_fixtures.hpp"

namespace qdn {
namespace {

using testing::RawRecord;
using testing::TempDirectory;

// Every test here works on store files in a directory of its own. The order of the two members
// matters: they are built from top to bottom, and recordState needs the finished directory, so
// data must stay above state.
class CustomerFilesTest : public ::testing::Test {
 protected:
  TempDirectory data;
  HandOverState state = testing::recordState(data);
};

// Bytes are put at literal offsets and read back through the field names, so a field moved or
// resized in the record layout shows here. A short value comes back filled with blanks to the
// field's width: SMITH at byte 0 reads as 12 characters, because the next field starts at byte 12.
TEST(CustomerRecords, FieldsLieWhereTheWritingProgramsPutThem) {
  CustomerAddressRecord address(RawRecord(264)
                                    .put(0, "SMITH")
                                    .put(12, "JOHN")
                                    .put(22, "04-01-1960")
                                    .put(92, "AMY")
                                    .put(102, "12-24-1990")
                                    .put(112, "06-20")
                                    .put(152, "12")
                                    .put(156, "62701")
                                    .put(178, "555-1234")
                                    .bytes());
  EXPECT_EQ(address.text(address.lastName), "SMITH       ");
  EXPECT_EQ(address.text(address.firstName1), "JOHN      ");
  EXPECT_EQ(address.text(address.birthDate[1]), "04-01-1960");
  EXPECT_EQ(address.text(address.firstName[5]), "AMY       ");
  EXPECT_EQ(address.text(address.birthDate5), "12-24-1990");
  EXPECT_EQ(address.view(address.anniversaryDate).substr(0, 5), "06-20");
  EXPECT_EQ(address.number(address.cityCode), 12);
  EXPECT_EQ(address.text(address.zipCode), "62701     ");
  EXPECT_EQ(address.text(address.workPhone), "555-1234    ");

  CustomerAccountRecord account(RawRecord(336)
                                    .put(0, "Y")
                                    .put(61, "1")
                                    .put(72, "01-31-1990")
                                    .put(101, "-12.50")
                                    .put(129, "7")
                                    .put(135, "9")
                                    .put(144, "4")
                                    .put(161, "123.45")
                                    .bytes());
  EXPECT_EQ(account.text(account.ownsPlayer), "Y");
  EXPECT_EQ(account.text(account.expiryDate), "01-31-1990");
  EXPECT_EQ(account.number(account.accountCharges), -12.5);
  // The 7 was put at byte 129 and the 9 at byte 135, so the two lines together check the distance
  // between the periods as well as the start of the array.
  EXPECT_EQ(account.number(account.movieRents[Period::A]), 7);
  EXPECT_EQ(account.number(account.movieRents[Period::C]), 9);
  EXPECT_EQ(account.number(account.playerRents[3]), 4);
  // 123.45 has no exact binary form, hence the tolerance; -12.5 above has one and can be compared
  // for equality.
  EXPECT_NEAR(account.number(account.dollarsSpent[Period::C]), 123.45, 1e-9);
  EXPECT_EQ(account.number(account.dollarsSpent[Period::A]), 0);  // blank
}

// Builds an account in which just the membership flag at byte 61 and the expiry date at byte 72
// are filled. The rest stays blank, so the result of a membership rule can depend on nothing else.
CustomerAccountRecord member(std::string_view flag, std::string_view expiry) {
  return CustomerAccountRecord(RawRecord(336).put(61, flag).put(72, expiry).bytes());
}

TEST(CustomerRecords, MembershipByTheLabelsRuleAndByTheStatisticsRule) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  // The day is chosen so that yesterday is the leap day 02-29-2000, which a wrong leap year rule
  // for 2000 would miss.
  double today = dayNumberOf(state, "03-01-2000");
  using enum MembershipState;
  struct Case {
    std::string flag, expiry;
    MembershipState labels, statistics;
  };
  // The two rules part in two places. On the expiry day itself the labels still count a member and
  // the statistics do not; a blank date is expired for the labels and current for the statistics.
  // Flag 0 outweighs the date under both rules, so even an expiry of tomorrow gives nonMember.
  const Case cases[] = {
      {"1", "03-02-2000", currentMember, currentMember},  // tomorrow
      {"1", "03-01-2000", currentMember, expiredMember},  // today
      {"1", "02-29-2000", expiredMember, expiredMember},  // yesterday
      {"1", "          ", expiredMember, currentMember},  // blank
      {"Y", "12-31-2099", currentMember, currentMember},  // any flag but 0 is a member
      {" ", "03-02-2000", currentMember, currentMember},
      {"0", "03-02-2000", nonMember, nonMember},
      {"0", "01-01-1980", nonMember, nonMember},
      {"1", "13-45-2000", expiredMember, expiredMember},  // a damaged date counts as month 0
  };
  for (const Case& c : cases) {
    CustomerAccountRecord account = member(c.flag, c.expiry);
    EXPECT_EQ(labelMembershipState(state, account, today), c.labels) << c.flag << c.expiry;
    EXPECT_EQ(statisticsMembershipState(state, account, today), c.statistics) << c.flag << c.expiry;
  }
}

TEST(CustomerRecords, OnlyCityCodesZeroToTwentyFiveNameACity) {
  TempDirectory data;
  HandOverState state = testing::recordState(data);
  // Row 6 of optionText holds the city names, with the code as the index. Each entry gets its own
  // number, so a lookup that is off by one returns a visibly wrong name.
  for (int i = 0; i <= 25; ++i) state.optionText[6][i] = "CITY" + std::to_string(i);
  // Marks the start of the next row, so an index that slips from row 6 into row 7 returns a wrong
  // name and not an empty string that would pass.
  state.optionText[7][0] = "NOT A CITY";
  struct Case {
    std::string code, city;
  };
  // A blank code reads 0 and gives CITY0, and a blank on either side of the digit is ignored. The
  // code must be a whole number from 0 to 25: \".5\" names no city, while \"1.\" is still 1. XX is
  // refused by itself, although other bytes without a number read 0 and name CITY0.
  const Case cases[] = {{"0 ", "CITY0"},      {"00", "CITY0"},  {"  ", "CITY0"}, {"7 ", "CITY7"},
                        {" 7", "CITY7"},      {"25", "CITY25"}, {"26", ""},      {"99", ""},
                        {"-1", ""},           {"XX", ""},       {".5", ""},      {"1.", "CITY1"},
                        {"\xFF\x01", "CITY0"}};  // no number at all reads 0
  for (const Case& c : cases) {
    CustomerAddressRecord address(RawRecord(264).put(152, c.code).bytes());
    EXPECT_EQ(cityName(state, address), c.city) << "code \"" << c.code << "\"";
  }
}

// The mark is exactly two capital letters. SMITH in the name does not make such a record a
// customer, and neither \"xx\" nor a wholly blank record counts as an empty cell.
TEST(CustomerRecords, XXInTheCityCodeMarksARecordWithoutCustomer) {
  EXPECT_TRUE(
      isEmptyCell(CustomerAddressRecord(RawRecord(264).put(0, "SMITH").put(152, "XX").bytes())));
  EXPECT_FALSE(isEmptyCell(CustomerAddressRecord(RawRecord(264).put(152, "0").bytes())));
  EXPECT_FALSE(isEmptyCell(CustomerAddressRecord(RawRecord(264).put(152, "xx").bytes())));
  EXPECT_FALSE(isEmptyCell(CustomerAddressRecord()));
}

TEST_F(CustomerFilesTest, FileNamesCarryTheKindAndTheStoreDigit) {
  EXPECT_EQ(customerFileName(state, CustomerFileKind::address, 1), data.prefix() + "CUSTA-1.FIL");
  EXPECT_EQ(customerFileName(state, CustomerFileKind::account, 4), data.prefix() + "CUSTB-4.FIL");
  // Stores run from 1 to 4. A number on either side throws before any name is made, so no file for
  // a store 0 or 5 can come from here.
  EXPECT_THROW(customerFileName(state, CustomerFileKind::address, 0), std::out_of_range);
  EXPECT_THROW(customerFileName(state, CustomerFileKind::address, 5), std::out_of_range);
}

// Record 2 starts at byte 264 in one file and at byte 336 in the other. The two records of each
// file differ, so a wrong record length or a shift between the files would bring back FIRST or N.
TEST_F(CustomerFilesTest, ACustomerIsTheSameRecordOfBothFiles) {
  std::string addresses =
      RawRecord(264).put(0, "FIRST").bytes() + RawRecord(264).put(0, "SECOND").bytes();
  std::string accounts = RawRecord(336).put(0, "N").bytes() + RawRecord(336).put(0, "Y").bytes();
  data.write("CUSTA-3.FIL", addresses);
  data.write("CUSTB-3.FIL", accounts);
  // Set to another store first, so the 3 expected below can come only from the call that opens the
  // files.
  state.storeNumberText = "1";
  CustomerFiles files;
  files.openCustomerFiles(state, 3);
  EXPECT_EQ(state.storeNumberText, "3");
  EXPECT_EQ(files.openStore(), 3);

  Customer second = files.readCustomer(2);
  EXPECT_EQ(second.address.text(second.address.lastName), "SECOND      ");
  EXPECT_EQ(second.account.text(second.account.ownsPlayer), "Y");
  // No record 0, none past the end: blanks, whose city code reads 0.
  for (int number : {0, -1, 3, 9999}) {
    Customer none = files.readCustomer(number);
    EXPECT_EQ(none.address, CustomerAddressRecord()) << number;
    EXPECT_EQ(none.account, CustomerAccountRecord()) << number;
  }
}

// The same object moves from store 1 to store 2 without a close between. Store 1 has data in both
// files and store 2 has none, so the blank records at the end prove that neither file stayed on
// store 1.
TEST_F(CustomerFilesTest, OpeningAnotherStoreSwitchesBothFilesAndMissingOnesAreCreated) {
  data.write("CUSTA-1.FIL", RawRecord(264).put(0, "STORE ONE").bytes());
  data.write("CUSTB-1.FIL", RawRecord(336).put(0, "Y").bytes());
  CustomerFiles files;
  files.openCustomerFiles(state, 1);
  files.openCustomerFiles(state, 2);
  EXPECT_EQ(state.storeNumberText, "2");
  EXPECT_TRUE(std::filesystem::exists(data.file("CUSTA-2.FIL")));
  EXPECT_TRUE(std::filesystem::exists(data.file("CUSTB-2.FIL")));
  EXPECT_EQ(files.readCustomer(1).address, CustomerAddressRecord());
  EXPECT_EQ(files.readCustomer(1).account, CustomerAccountRecord());
}

TEST_F(CustomerFilesTest, TheAddressFileAloneGivesBlankAccounts) {
  data.write("CUSTA-2.FIL", RawRecord(264).put(0, "ALONE").bytes());
  data.write("CUSTB-2.FIL", RawRecord(336).put(0, "Y").bytes());
  CustomerFiles files;
  files.openCustomerFiles(state, 2);
  // The account file of store 2 was open until this call and has a Y on disk. The blank account
  // below shows that opening the address file alone also lets go of the account file opened
  // earlier.
  files.openAddressFile(state, 2);
  Customer customer = files.readCustomer(1);
  EXPECT_EQ(customer.address.text(customer.address.lastName), "ALONE       ");
  EXPECT_EQ(customer.account, CustomerAccountRecord());
}

TEST_F(CustomerFilesTest, AShortLastRecordReadsPaddedWithBlanks) {
  std::string whole = RawRecord(264).put(0, "WHOLE").bytes();
  // The tail holds the 12 bytes of the last name and 2 of the first name, so the file has 2 * 264
  // + 14 = 542 bytes. Record 3 must keep those 14 and read blanks from there on, while record 4 is
  // blank as a whole.
  data.write("CUSTA-1.FIL", whole + whole + "SHORT       JO");  // 2 records and 14 bytes
  CustomerFiles files;
  files.openCustomerFiles(state, 1);
  CustomerAddressRecord shortOne = files.readAddress(3);
  EXPECT_EQ(shortOne.text(shortOne.lastName), "SHORT       ");
  EXPECT_EQ(shortOne.text(shortOne.firstName1), "JO        ");
  EXPECT_TRUE(shortOne.isBlank(shortOne.cityCode));
  EXPECT_EQ(files.readAddress(4), CustomerAddressRecord());
  EXPECT_EQ(files.readAddress(2).text(shortOne.lastName), "WHOLE       ");
}

TEST_F(CustomerFilesTest, HighestCustomerNumbersComeFromKeysRecordsSevenToTen) {
  std::string keys(800, ' ');
  // Records count from 1 and are 80 bytes long, and the value goes 10 bytes into the record:
  // record 7 is written at 6 * 80 + 10 = 490. The lambda changes the string only; the file follows
  // with the next data.write.
  auto putField2 = [&keys](int record, std::string_view text) {
    keys.replace(static_cast<std::size_t>(record - 1) * 80 + 10, text.size(), text);
  };
  putField2(6, "777");  // record 6 is no store's
  putField2(7, "12");
  putField2(8, "9999");
  putField2(9, "123.9");
  putField2(10, "-4");
  data.write("KEYS.FIL", keys);
  KeysFile file;
  file.open(state);
  // Store s reads record s + 6, so store 0 would land on the 777 of record 6 and store 5 on a
  // record 11. Both give 0 instead. For real stores a fraction is cut off, 123.9 to 123, and a
  // negative number becomes 0.
  EXPECT_EQ(highestCustomerNumber(file, 0), 0);
  EXPECT_EQ(highestCustomerNumber(file, 1), 12);
  EXPECT_EQ(highestCustomerNumber(file, 2), 9999);
  EXPECT_EQ(highestCustomerNumber(file, 3), 123);
  EXPECT_EQ(highestCustomerNumber(file, 4), 0);
  EXPECT_EQ(highestCustomerNumber(file, 5), 0);

  putField2(7, "12000");  // more than four digits names no customer
  // The replacement covers three characters, so the 9 left from 9999 still follows and the field
  // holds ABC9. Digits after letters do not count, and the result is 0.
  putField2(8, "ABC");
  data.write("KEYS.FIL", keys.substr(0, 8 * 80));  // store 4's record is missing
  file.open(state);
  EXPECT_EQ(highestCustomerNumber(file, 1), 9999);
  EXPECT_EQ(highestCustomerNumber(file, 2), 0);
  EXPECT_EQ(highestCustomerNumber(file, 4), 0);
}

}  // namespace
}  // namespace qdn
