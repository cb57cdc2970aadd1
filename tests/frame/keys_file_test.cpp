/*
 * Checks KEYS.FIL, a file of 80-byte records with eight ten-character fields each, through
 * KeysFile and against the raw bytes on disk. The fixture points the state at a temporary
 * directory but opens nothing, so a test can first put a file there and then call open. Records
 * and fields count from 1, while the result of readRecord is indexed from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/keys_file.hpp"
#include "platform/platform_error.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using platform::Sharing;
using testing::TempDirectory;

class Keys : public ::testing::Test {
 protected:
  Keys() { state.dataDirectory = data.prefix(); }

  // Record r of KEYS.FIL as written on disk.
  std::string recordOnDisk(int r) const {
    // Reads the file by its own route, past the open KeysFile, so a write still held in memory
    // would show as a difference. Record 2 is bytes 80 to 159.
    return data.read("KEYS.FIL").substr(static_cast<std::size_t>(r - 1) * 80, 80);
  }

  TempDirectory data;
  HandOverState state;
  KeysFile keys;
};

// Eight fields with bytes no text routine would produce, so that any rewrite shows.
std::string oddRecord() {
  std::string record;
  // Each field comes to ten bytes: three odd ones, the digit, two spaces, 0x1A, a space, a tab and
  // X. The count 3 keeps the NUL in the literal.
  for (int f = 1; f <= 8; ++f)
    record += std::string("\xFF\x00\xB3", 3) + std::to_string(f) + "  \x1A \t" + "X";
  return record;
}

TEST_F(Keys, AMissingFileIsCreatedAndReadsAsBlanksAndZeros) {
  keys.open(state);
  EXPECT_TRUE(keys.isOpen());
  EXPECT_TRUE(std::filesystem::exists(data.file("KEYS.FIL")));
  EXPECT_EQ(keys.field(7, 2), std::string(10, ' '));
  EXPECT_EQ(keys.number(7, 2), 0);
  EXPECT_EQ(keys.readRecord(10)[7], std::string(10, ' '));
}

TEST_F(Keys, FieldsReadAsNumbersByTheTextToNumberRule) {
  std::string record = "12345     " "          " "  42      " "-3.5      "
                       "7.25XYZ   " "ABC       " "1E2       " "0000000009";
  data.write("KEYS.FIL", std::string(80 * 6, ' ') + record);
  keys.open(state);
  // Leading spaces are skipped and reading stops at the first character that cannot belong to the
  // number: "7.25XYZ" gives 7.25, "ABC" and blanks give 0, "1E2" gives 100.
  double expected[] = {12345, 0, 42, -3.5, 7.25, 0, 100, 9};
  for (int f = 1; f <= 8; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(keys.field(7, f), record.substr(static_cast<std::size_t>(f - 1) * 10, 10));
    EXPECT_EQ(keys.number(7, f), expected[f - 1]);
  }
  EXPECT_EQ(keys.readRecord(7)[0], "12345     ");
}

TEST_F(Keys, SettingOneFieldKeepsEveryOtherByte) {
  data.write("KEYS.FIL", oddRecord() + oddRecord() + oddRecord());
  keys.open(state);
  struct Case {
    int field;
    Number value;
    const char* text;
  } cases[] = {{2, 1234, "1234      "}, {1, -2.5F, "-2.5      "}, {8, .25F, ".25       "},
               {4, 0, "0         "},    {3, 9999999, "9999999   "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Taken from disk anew for each case, so it includes the fields set by the cases before.
    std::string expected = recordOnDisk(2);
    expected.replace(static_cast<std::size_t>(c.field - 1) * 10, 10, c.text);
    keys.setNumber(2, c.field, c.value);
    EXPECT_EQ(recordOnDisk(2), expected);
    EXPECT_EQ(keys.number(2, c.field), c.value);
  }
  EXPECT_EQ(recordOnDisk(1), oddRecord());
  EXPECT_EQ(recordOnDisk(3), oddRecord());
}

TEST_F(Keys, TextFieldsAreCutOrPaddedToTen) {
  keys.open(state);
  keys.setField(6, 5, "ABCDEFGHIJKLMNOP");
  keys.setField(6, 6, "AB");
  EXPECT_EQ(keys.field(6, 5), "ABCDEFGHIJ");
  EXPECT_EQ(keys.field(6, 6), "AB        ");
  EXPECT_EQ(recordOnDisk(6),
            std::string(40, ' ') + "ABCDEFGHIJ" "AB        " + std::string(20, ' '));

  keys.writeRecord(4, {"1", "22", "333", "4444", "55555", "666666", "7777777", "88888888888"});
  EXPECT_EQ(recordOnDisk(4),
            "1         22        333       4444      55555     666666    7777777   8888888888");
  EXPECT_EQ(keys.readRecord(4)[1], "22        ");
  // Fields run from 1 to 8; the numbers just outside throw for reading and for writing alike.
  EXPECT_THROW(keys.field(4, 0), std::out_of_range);
  EXPECT_THROW(keys.setField(4, 9, "X"), std::out_of_range);
}

TEST_F(Keys, SharedOnlyWhenTheNetworkSlotIsExactlyNetbios) {
  struct Case {
    const char* networkMode;
    Sharing sharing;
  } cases[] = {{"NETBIOS", Sharing::denyNone}, {"", Sharing::singleUser},
               {"netbios", Sharing::singleUser}, {"NETBIOS ", Sharing::singleUser},
               {" NETBIOS", Sharing::singleUser}, {"NETBIOS2", Sharing::singleUser}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.networkMode);
    state.networkMode() = c.networkMode;
    // The same object is opened again on each pass, so open must take up the new sharing even when
    // a file is already open.
    keys.open(state);
    EXPECT_EQ(keys.file().sharing(), c.sharing);
    EXPECT_EQ(keys.file().recordLength(), 80);
    platform::RecordFile other;
    // Other files follow the same sharing rule through openShared, each with a record length of
    // its own.
    openShared(state, other, data.file("MERCH.FIL"), 277);
    EXPECT_EQ(other.sharing(), c.sharing);
    EXPECT_EQ(other.recordLength(), 277);
  }
}

TEST_F(Keys, AFileThatCannotBeOpenedIsAPlatformError) {
  // The file name is appended directly, so the slash is needed. A missing directory, unlike a
  // missing file, is not created.
  state.dataDirectory = data.file("no-such-directory") + "/";
  try {
    keys.open(state);
    FAIL() << "opened";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.fileName(), state.dataDirectory + "KEYS.FIL");
  }
}

}  // namespace
}  // namespace qdn
