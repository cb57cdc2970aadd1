/*
 * Checks that a hand-over state comes back whole from its byte form and from a file, and that
 * damaged, foreign or exposed ones are refused with a message that says why. The encoding tests
 * take a state filled with distinct values through a round trip, then cut, flip or rewrite the
 * bytes of a default state. The checksum is recomputed where only the structure is meant to be
 * wrong. The file tests work in temporary directories and look at permissions, owner, place and
 * leftovers as well as content.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "frame/error.hpp"
#include "frame/hand_over_file.hpp"
#include "support/scoped_variable.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::ScopedVariable;
using testing::TempDirectory;

// Gives every member of a state a value of its own, different from its default and from every
// other member: texts carry their serial number and all 256 byte values turn up, numbers are
// negative and fractional in turn, integers reach both ends of their range.
class EveryMemberFiller {
 public:
  // Serial 1 gives "1:" and the bytes 3, 4, 5, serial 2 the bytes 6, 7, 8, so texts filled one
  // after another run through all byte values, the zero byte included.
  void operator()(Text& text) {
    ++serial_;
    text = std::to_string(serial_) + ":";
    for (int i = 0; i < 3; ++i) text += static_cast<char>((serial_ * 3 + i) % 256);
  }
  // Serial 3 gives -4.5 and serial 4 gives 1.0. Small integers times 0.25 or 1.5 have exact binary
  // forms, so they can be compared with ==.
  void operator()(Number& value) {
    ++serial_;
    value = static_cast<Number>(serial_) * (serial_ % 2 == 0 ? 0.25F : -1.5F);
  }
  // Needs more digits than a float holds, so a double narrowed on its way would come back changed.
  void operator()(double& value) {
    ++serial_;
    value = -1e9 - serial_ - 0.125;
  }
  void operator()(Integer& value) {
    ++serial_;
    value = static_cast<Integer>(serial_ % 2 == 0 ? serial_ : -serial_);
  }
  // Nested arrays come back to this overload until a plain member is reached, so each element
  // takes its own serial number and two swapped elements show up.
  template <class T, std::size_t n>
  void operator()(std::array<T, n>& entries) {
    for (T& entry : entries) (*this)(entry);
  }

 private:
  int serial_ = 0;
};

// The members are listed by hand. One that is missing here keeps its default, and the round trip
// could then pass although the encoding drops it.
HandOverState everyMemberSet() {
  HandOverState s;
  EveryMemberFiller fill;
  fill(s.handOverText); fill(s.colorTable); fill(s.colorTableInt); fill(s.functionKeyAction);
  fill(s.functionKeyLabel); fill(s.pageReference); fill(s.altKeyMacro); fill(s.borderLine);
  fill(s.clearWindowCode); fill(s.programDirectory); fill(s.dataDirectory);
  fill(s.sortDirectory); fill(s.storeNumberText); fill(s.displayType); fill(s.soundSetting);
  fill(s.formFeedText); fill(s.bellText); fill(s.cursorBlockText); fill(s.messagePause);
  fill(s.keyboardIdleLimit);
  PrinterCodes& p = s.printerCodes;
  for (Text* code : {&p.condensedOn, &p.condensedOff, &p.lineSpacing8, &p.lineSpacing6,
                     &p.printerExtra1, &p.printerExtra2, &p.underlineOn, &p.underlineOff,
                     &p.specialPrintOn, &p.specialPrintOff, &p.doubleWidthOn, &p.doubleWidthOff,
                     &p.printerReset})
    fill(*code);
  fill(s.cumulativeDays); fill(s.monthDaysInt); fill(s.monthDays); fill(s.monthDaysText);
  fill(s.monthAbbrev); fill(s.dayName); fill(s.hourLabel); fill(s.companyText);
  fill(s.companyNumber); fill(s.dailyText); fill(s.optionText); fill(s.priceTable);
  fill(s.priceTableB); fill(s.passwordLevel);
  fill(s.station.printerDestination); fill(s.station.masterPassword);
  fill(s.station.driveDirectories);
  fill(s.station.previewLeftMargin); fill(s.station.previewTopOfForm);
  fill(s.station.exportDirectory);
  fill(s.station.settingsFile);
  ShownError& e = s.shownError;
  for (Text* text : {&e.number, &e.message, &e.program, &e.location, &e.device}) fill(*text);
  fill(s.station.reportShelf); fill(s.station.reportShelfKeep);
  // Whole byte ranges, the ends of the integer range, the corners of the price tables.
  Text allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  s.handOverText[0] = allBytes;
  s.handOverText[100] = Text(allBytes.rbegin(), allBytes.rend());
  // The leading zero bytes and the length of 1256 would show a text that is cut at its first zero
  // or held to a short length.
  s.station.masterPassword = Text(1000, '\0') + allBytes;
  s.colorTableInt[0] = -32768;
  s.colorTableInt[60] = 32767;
  // Equal to +0 under ==, so the round-trip test asks for its sign separately.
  s.priceTable[0][0][0][0] = -0.0F;
  s.priceTable[3][8][13][4] = -1234.5F;
  s.priceTableB[3][4][2] = 3.4e38F;
  s.cumulativeDays[13] = -1e300;
  return s;
}

HandOverState defaultState() {
  HandOverState state;
  initHandOverState(state);
  return state;
}

// The message decode gives, or nullopt when the bytes were accepted.
std::optional<std::string> refusal(std::string_view bytes) {
  // Only the hand-over error counts as a refusal; another exception passes through and fails the
  // test.
  try {
    decodeHandOverState(bytes);
    return std::nullopt;
  } catch (const HandOverFileError& error) {
    return error.what();
  }
}

// The bytes with their checksum recomputed, so that only the structure is wrong.
std::string withChecksum(std::string body) {
  std::uint32_t crc = handOverChecksum(body);
  // Lowest byte first: 0x11223344 is appended as 44 33 22 11.
  for (int i = 0; i < 4; ++i) body += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return body;
}

std::string withoutChecksum(const std::string& bytes) { return bytes.substr(0, bytes.size() - 4); }

TEST(HandOverEncoding, EveryMemberSurvivesTheRoundTrip) {
  HandOverState original = everyMemberSet();
  std::string bytes = encodeHandOverState(original);
  HandOverState decoded = decodeHandOverState(bytes);
  EXPECT_TRUE(decoded == original);
  EXPECT_EQ(decoded.handOverText[0].size(), 256u);
  EXPECT_EQ(decoded.station.masterPassword, original.station.masterPassword);
  EXPECT_EQ(decoded.station.driveDirectories, original.station.driveDirectories);
  EXPECT_EQ(decoded.station.previewTopOfForm, original.station.previewTopOfForm);
  EXPECT_EQ(decoded.station.exportDirectory, original.station.exportDirectory);
  EXPECT_EQ(decoded.shownError, original.shownError);
  EXPECT_TRUE(std::signbit(decoded.priceTable[0][0][0][0]));
  EXPECT_EQ(encodeHandOverState(decoded), bytes);
}

TEST(HandOverEncoding, FormatBeginsWithItsMagicAndVersion) {
  std::string bytes = encodeHandOverState(defaultState());
  EXPECT_EQ(bytes.substr(0, 8), std::string("QDNHAND\x03"));
  EXPECT_EQ(refusal(bytes), std::nullopt);
}

TEST(HandOverEncoding, EveryTruncationIsRefused) {
  std::string bytes = encodeHandOverState(defaultState());
  std::vector<std::size_t> accepted;
  // Starts with no bytes at all and stops one short of the whole. A length also goes on the list
  // when its refusal gives another reason than truncation.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    auto message = refusal(std::string_view(bytes).substr(0, length));
    if (!message || message->find("damaged (truncated)") == std::string::npos)
      accepted.push_back(length);
  }
  // The text after << is built only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(accepted.empty()) << accepted.size() << " lengths not refused as truncated, first "
                                << accepted.front();
}

TEST(HandOverEncoding, EveryFlippedByteIsRefused) {
  std::string bytes = encodeHandOverState(defaultState());
  std::vector<std::size_t> accepted;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    // XOR with 0xFF changes all eight bits, so the byte is sure to differ. The magic, the version
    // and the checksum itself are hit as well, and here the reason for the refusal does not
    // matter.
    damaged[i] = static_cast<char>(damaged[i] ^ 0xFF);
    if (!refusal(damaged)) accepted.push_back(i);
  }
  EXPECT_TRUE(accepted.empty()) << accepted.size() << " flips accepted, first at "
                                << accepted.front();
}

TEST(HandOverEncoding, DamageIsNamedInTheMessage) {
  std::string good = encodeHandOverState(defaultState());
  std::string body = withoutChecksum(good);
  std::string newer = body;
  newer[7] = 4;
  // A file written before the export directory, the settings file's name, the shown error and
  // the report shelf: the same members without the seven empty texts and the shelf's text and
  // count (four bytes each) that close a default state now.
  std::string version2 = body.substr(0, body.size() - 7 * 4 - 2 * 4);
  // Both cuts take 36 bytes off the end, 7 * 4 + 2 * 4 for this one and 5 * 4 + 2 * 8 for the
  // next. They fit only as long as those members come last and the texts among them are empty by
  // default.
  version2[7] = 2;
  // And before the drive directories: five more empty texts and the preview's two doubles.
  std::string older = version2.substr(0, version2.size() - 5 * 4 - 2 * 8);
  older[7] = 1;
  // The first text (slot 0) is empty in a default state: give it an impossible length.
  std::string hugeText = body;
  // The length stands lowest byte first: 01 00 10 00 is 0x100001, or 1048577, one more than 1 MiB.
  // The count 4 is needed because the literal holds zero bytes.
  hugeText.replace(8, 4, std::string("\x01\x00\x10\x00", 4));
  std::string badChecksum = good;
  badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  for (const Case& c : {
           Case{"foreign", "PK\x03\x04 not ours at all", "is not a hand-over file"},
           Case{"empty", "", "is damaged (truncated)"},
           Case{"newer version", withChecksum(newer), "has format version 4"},
           Case{"version 2, before the shown error", withChecksum(version2),
                "has format version 2; this program reads version 3"},
           Case{"version 1, before the drive directories", withChecksum(older),
                "has format version 1; this program reads version 3"},
           Case{"bytes after the last member", withChecksum(body + "x"), "(1 bytes too many)"},
           Case{"text over 1 MiB", withChecksum(hugeText), "(a text of 1048577 bytes)"},
           Case{"checksum", badChecksum, "its checksum does not match"},
       }) {
    SCOPED_TRACE(c.name);
    auto message = refusal(c.bytes);
    // Stops the test here if the bytes were accepted, since the lines below read through the
    // optional.
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("the hand-over state"), std::string::npos) << *message;
    EXPECT_NE(message->find(c.message), std::string::npos) << *message;
  }
}

// The mask drops the file type, so 0100600 becomes 0600. If stat fails, the zeroed struct gives 0.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

class HandOverFile : public ::testing::Test {
 protected:
  // An accepted file gives an empty text, in which no message is found, so the expectations on the
  // wording fail.
  static std::string readRefusal(const std::string& file) {
    try {
      readHandOverFile(file);
      return "";
    } catch (const HandOverFileError& error) {
      return error.what();
    }
  }
  TempDirectory directory;
  std::string path = directory.file("handover");
};

TEST_F(HandOverFile, WrittenPrivateAndReadBackWithNothingLeftBeside) {
  // With no mask in force, 0600 can only come from the writer itself. The second write goes over
  // an existing file.
  mode_t oldMask = ::umask(0);
  writeHandOverFile(path, defaultState());
  writeHandOverFile(path, everyMemberSet());
  ::umask(oldMask);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_TRUE(readHandOverFile(path) == everyMemberSet());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"handover"});
}

TEST_F(HandOverFile, AFileOthersMayReadOrWriteIsRefusedAndLeftAsItIs) {
  writeHandOverFile(path, defaultState());
  std::string bytes = directory.read("handover");
  for (mode_t mode : {0644, 0640, 0604, 0620, 0602, 0610, 0601, 0666}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    std::string message = readRefusal(path);
    // Spells the mode in octal: 0640 is 416, and 416 / 64 is 6, 416 / 8 % 8 is 4, 416 % 8 is 0.
    EXPECT_NE(message.find("has mode 0" + std::to_string(mode / 64) +
                           std::to_string(mode / 8 % 8) + std::to_string(mode % 8)),
              std::string::npos)
        << message;
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(directory.read("handover"), bytes);
  }
  // The mode need not be 0600 exactly; a file that only its owner can read is accepted.
  ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
  EXPECT_TRUE(readHandOverFile(path) == defaultState());
}

TEST_F(HandOverFile, AFileOfAnotherUserIsRefused) {
  writeHandOverFile(path, defaultState());
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  // Root can open the file whoever owns it, so the refusal has to come from a check of the owner.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  EXPECT_NE(readRefusal(path).find("belongs to another user"), std::string::npos);
}

TEST_F(HandOverFile, ADamagedOrForeignFileIsRefusedByNameAndLeftAsItIs) {
  std::string bytes = encodeHandOverState(defaultState());
  struct Case {
    std::string content, message;
  } cases[] = {{bytes.substr(0, bytes.size() / 2), " is damaged (truncated)"},
               {"MENU=1\nDATA=/srv/store\n", " is not a hand-over file of this suite"}};
  for (const Case& c : cases) {
    directory.write("handover", c.content);
    // Without this the mode of the freshly written file could be refused first and hide the
    // message looked for.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readRefusal(path), "the hand-over file " + path + c.message);
    EXPECT_EQ(directory.read("handover"), c.content);
  }
  EXPECT_NE(readRefusal(directory.file("missing")).find("cannot be opened"), std::string::npos);
}

TEST_F(HandOverFile, CreatedInTheRuntimeDirectoryElseInTheTemporaryOne) {
  TempDirectory runtime, temporary;
  HandOverState state = everyMemberSet();
  ScopedVariable tmp("TMPDIR", temporary.path().string());
  for (bool runtimeUsable : {true, false}) {
    SCOPED_TRACE(runtimeUsable);
    // The variable is set in both passes, the second time to a directory that does not exist, so
    // the fallback is tested for an unusable path and not for an unset variable.
    ScopedVariable xdg("XDG_RUNTIME_DIR", runtimeUsable ? runtime.prefix()
                                                        : runtime.file("missing"));
    std::string created = createHandOverFile(state);
    std::filesystem::path file(created);
    EXPECT_EQ(file.parent_path(), runtimeUsable ? runtime.path() : temporary.path());
    EXPECT_TRUE(file.filename().string().starts_with("qdn-handover-")) << created;
    EXPECT_EQ(modeOf(created), 0600u);
    EXPECT_TRUE(readHandOverFile(created) == state);
  }
}

TEST_F(HandOverFile, AFileThatCannotBeWrittenIsAProgramError) {
  try {
    writeHandOverFile(directory.file("no-such-directory/handover"), defaultState());
    FAIL() << "written";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.number(), errors::fileNotFound);
    // The error has to carry the whole path the caller gave, although it is the directory that is
    // missing.
    EXPECT_EQ(error.fileName(), directory.file("no-such-directory/handover"));
  }
}

}  // namespace
}  // namespace qdn
