// SHA-256, HMAC and PBKDF2 against published answers; the stored text of a password, what it
// matches and how strictly it is read; the demo store's master password setting.
#include "frame/password_hash.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

namespace qdn {
namespace {

// Each message goes through sha256 in one call, and hexText turns the raw digest bytes into the
// lowercase hex that the table holds.
TEST(Sha256, ShouldGiveThePublishedDigests) {
  struct Case {
    std::string message;
    const char* digest;
  };
  // Padding adds one marker byte and an eight-byte length: 55 + 1 + 8 = 64 just fills a block. The
  // million-byte message is exactly 15625 blocks of 64, so, as with the 64-byte one, its padding
  // takes a block of its own.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 448 bits
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // Around the block end: the length fits after 55 bytes, spills over from 56 to 63.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
  };
  // A failure names the message by its length, since one of them is a million characters long.
  for (const Case& c : cases)
    EXPECT_EQ(hexText(sha256(c.message)), c.digest) << c.message.size() << " bytes";
}

// The keys lie on both sides of SHA-256's 64-byte block: 20 and 4 bytes, which HMAC pads with
// zeros, and 131 bytes.
TEST(HmacSha256, ShouldGiveTheRfc4231Answers) {
  EXPECT_EQ(hexText(hmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(hexText(hmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(hexText(hmacSha256(std::string(131, '\xaa'),
                               "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// One iteration is a single HMAC round, two is the least that chains one round into the next, and
// 4096 shows that the chaining holds over a long run. Each key is 32 bytes, the size of one
// SHA-256 digest.
TEST(Pbkdf2HmacSha256, ShouldGiveTheKnownAnswers) {
  struct Case {
    std::string password;
    std::string salt;
    int iterations;
    const char* key;
  };
  // Seventy bytes, 0x80 to 0xC5: more than the 64 of a block, and all negative where char is
  // signed, so a sign extended by mistake would change the key.
  std::string highBytes;
  for (int b = 0x80; b < 0x80 + 70; ++b) highBytes += static_cast<char>(b);
  const Case cases[] = {
      {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      // CP437 bytes above 127, a password longer than a block, a salt with a NUL.
      {highBytes, std::string("\0\xff\n", 3), 3,
       "b559e33e7a87bc07221e9074e7e1a67c90afc2c6e7c52efde7eeef942073d9de"},
      {"\x82t\x82", "salt", 5, "ce9e880c01693c8365f1c23bc6d3c563af1e5daceebd3be2e71b7b4f34e3170a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hexText(pbkdf2HmacSha256(c.password, c.salt, c.iterations)), c.key)
        << c.iterations << " iterations";
  // A count of zero must throw; returning some key would let a caller store a hash that no round
  // was run for.
  EXPECT_THROW(pbkdf2HmacSha256("password", "salt", 0), std::invalid_argument);
}

// hexText writes lowercase only, while bytesOfHex takes either case and answers nullopt for a text
// that is not whole pairs of hex digits.
TEST(Hex, ShouldReadBackWhatItWritesAndRefuseWhatIsNoHex) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  // The length is given because the first byte is NUL, which would otherwise end the string at
  // once.
  EXPECT_EQ(hexText(std::string("\x00\x7f\x80\xff", 4)), "007f80ff");
  EXPECT_EQ(bytesOfHex(hexText(allBytes)), allBytes);
  EXPECT_EQ(bytesOfHex("AbCd"), std::string("\xab\xcd"));
  // Empty text is valid hex for no bytes, not a failure, so a caller that needs at least one byte
  // has to check that itself.
  EXPECT_EQ(bytesOfHex(""), std::string());
  for (const char* bad : {"a", "abc", "0g", "g0", " 00", "00 ", "0x00", "-1"})
    EXPECT_EQ(bytesOfHex(bad), std::nullopt) << bad;
}

TEST(PasswordHash, ShouldWriteSchemeIterationsSaltAndHash) {
  // The salt is stored as hex, "salt" becoming 73616c74, and the last field is the PBKDF2 answer
  // for 4096 iterations checked above.
  EXPECT_EQ(makePasswordHash("password", "salt", 4096),
            "pbkdf2-sha256:4096:73616c74:"
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  // An empty salt and a count outside 1 to mostPasswordIterations are refused on writing, so no
  // text is made that parsePasswordHash would turn down.
  EXPECT_THROW(makePasswordHash("password", "", 10), std::invalid_argument);
  EXPECT_THROW(makePasswordHash("password", "salt", 0), std::invalid_argument);
  EXPECT_THROW(makePasswordHash("password", "salt", mostPasswordIterations + 1),
               std::invalid_argument);
}

// The salt holds every byte value, among them NUL and the colon that separates the fields; being
// written as hex, neither can cut a field short.
TEST(PasswordHash, ShouldReadBackItsPartsWhateverBytesTheSaltHolds) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  std::optional<PasswordHash> parsed = parsePasswordHash(makePasswordHash("pw", allBytes, 7));
  // ASSERT rather than EXPECT, since the lines below dereference the optional.
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->iterations, 7);
  EXPECT_EQ(parsed->salt, allBytes);
  EXPECT_EQ(parsed->hash, pbkdf2HmacSha256("pw", allBytes, 7));
}

// GoogleTest builds a new fixture for each test, so the hash is computed afresh every time; 1000
// iterations keep that cheap.
class StoredPassword : public ::testing::Test {
 protected:
  static constexpr const char* password = "Owner-7x";
  std::string stored = makePasswordHash(password, "pepper and salt!", 1000);
};

TEST_F(StoredPassword, ShouldMatchOnlyThePasswordItselfExactly) {
  EXPECT_TRUE(passwordMatches(stored, password));
  // The near misses cover letter case, a changed, missing or added last character, blanks at
  // either end or inside, and no password at all: nothing is trimmed or folded before hashing.
  for (const char* typed : {"owner-7x", "OWNER-7X", "Owner-7y", "Owner-7", "Owner-7xx", " Owner-7x",
                            "Owner-7x ", "", "Owner 7x"})
    EXPECT_FALSE(passwordMatches(stored, typed)) << '"' << typed << '"';
}

TEST_F(StoredPassword, ShouldReadHexDigitsOfEitherCase) {
  std::string upper = stored;
  // The scheme and its colon fill positions 0 to 13, so the search from 14 finds the colon after
  // the count, at 18 for "1000". Only salt and hash are raised; the scheme must stay lowercase to
  // be recognised.
  for (std::size_t i = upper.find(':', 14); i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  // Were there no letters among the hex digits, the text would be unchanged and the match below
  // would prove nothing.
  ASSERT_NE(upper, stored);
  EXPECT_TRUE(passwordMatches(upper, password));
}

// Every byte of the hash counts, and the salt and the iteration count are used as stored.
TEST_F(StoredPassword, ShouldMatchNothingWhenAnyPartOfTheHashDiffers) {
  PasswordHash good = parsePasswordHash(stored).value();
  // Joins the parts without checking them, so that altered ones can be written as well-formed
  // text, which makePasswordHash could not do.
  auto textOf = [](const PasswordHash& h) {
    return "pbkdf2-sha256:" + std::to_string(h.iterations) + ":" + hexText(h.salt) + ":" +
           hexText(h.hash);
  };
  // Shows that the rebuilt text is the stored one, so a mismatch below comes from the changed part
  // and not from the layout.
  ASSERT_EQ(textOf(good), stored);
  for (std::size_t i = 0; i < good.hash.size(); ++i) {
    PasswordHash changed = good;
    // One flipped bit in each byte in turn would expose a comparison that stops early or skips a
    // byte.
    changed.hash[i] ^= 0x01;
    EXPECT_FALSE(passwordMatches(textOf(changed), password)) << "byte " << i;
  }
  PasswordHash otherSalt = good, otherCount = good;
  // Here the hash stays as it was, made with the old salt and 1000 iterations, while the text now
  // names another salt or 1001.
  otherSalt.salt.back() ^= 0x01;
  otherCount.iterations += 1;
  EXPECT_FALSE(passwordMatches(textOf(otherSalt), password));
  EXPECT_FALSE(passwordMatches(textOf(otherCount), password));
}

// Each text below differs from a good one in one way only; none may match, throw or run long.
TEST_F(StoredPassword, ShouldMatchNothingWhenTheStoredTextIsMalformed) {
  std::optional<PasswordHash> good = parsePasswordHash(stored);
  ASSERT_TRUE(good);
  const std::string salt = hexText(good->salt);
  const std::string hash = hexText(good->hash);
  const std::string scheme = "pbkdf2-sha256:";
  // The counts include 10000001, one past the limit, 2147483648, one past a 32-bit int, and a
  // number too large for 64 bits. In the last entry the literal is split so that the NUL and the
  // digit 0 stay two characters.
  const std::string cases[] = {
      "",
      "pbkdf2-sha256",
      scheme,
      scheme + "1000",
      scheme + "1000:" + salt,
      scheme + "1000:" + salt + ":",
      ":1000:" + salt + ":" + hash,
      scheme + ":" + salt + ":" + hash,
      scheme + "1000::" + hash,
      "PBKDF2-SHA256:1000:" + salt + ":" + hash,
      "pbkdf2-sha1:1000:" + salt + ":" + hash,
      " " + stored,
      stored + " ",
      stored + ":",
      stored + ":00",
      scheme + ":1000:" + salt + ":" + hash,
      scheme + "1000:" + salt + "::" + hash,
      scheme + "0:" + salt + ":" + hash,
      scheme + "-1000:" + salt + ":" + hash,
      scheme + "+1000:" + salt + ":" + hash,
      scheme + " 1000:" + salt + ":" + hash,
      scheme + "1000 :" + salt + ":" + hash,
      scheme + "1e3:" + salt + ":" + hash,
      scheme + "0x3e8:" + salt + ":" + hash,
      scheme + "10000001:" + salt + ":" + hash,
      scheme + "2147483648:" + salt + ":" + hash,
      scheme + "99999999999999999999999:" + salt + ":" + hash,
      scheme + "1000:" + salt.substr(1) + ":" + hash,
      scheme + "1000:" + salt.substr(0, 4) + "zz" + salt.substr(6) + ":" + hash,
      scheme + "1000:" + salt + ":" + hash.substr(1),
      scheme + "1000:" + salt + ":" + hash.substr(2),
      scheme + "1000:" + salt + ":" + hash + "00",
      scheme + "1000:" + salt + ":" + hash.substr(0, 62) + "g0",
      scheme + "1000:" + salt + ":" + hash.substr(0, 62) + std::string("\0" "0", 2),
  };
  for (const std::string& text : cases) {
    // Both calls are checked: parsePasswordHash must report nullopt, and passwordMatches must turn
    // that into a plain false.
    EXPECT_FALSE(passwordMatches(text, password)) << '"' << text << '"';
    EXPECT_EQ(parsePasswordHash(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(PasswordHash, ShouldTakeIterationCountsFromOneToTenMillion) {
  // A four-byte salt and 64 hex digits, the length of a 32-byte hash. The texts are only parsed,
  // so even ten million iterations cost no time here.
  const std::string tail = ":73616c74:" + std::string(64, '0');
  EXPECT_EQ(parsePasswordHash("pbkdf2-sha256:1" + tail).value().iterations, 1);
  EXPECT_EQ(parsePasswordHash("pbkdf2-sha256:10000000" + tail).value().iterations, 10'000'000);
  EXPECT_EQ(parsePasswordHash("pbkdf2-sha256:0" + tail), std::nullopt);
  EXPECT_EQ(parsePasswordHash("pbkdf2-sha256:10000001" + tail), std::nullopt);
}

TEST(PasswordSalt, ShouldBeSixteenFreshBytes) {
  // A set keeps equal salts once, so a single repeat among the eight would leave it smaller than
  // 8.
  std::set<std::string> salts;
  for (int i = 0; i < 8; ++i) {
    std::string salt = newPasswordSalt();
    EXPECT_EQ(salt.size(), 16U);
    salts.insert(salt);
  }
  EXPECT_EQ(salts.size(), 8U);
}

// The demo's settings, as the start script writes them, hold the hash of the suite's built-in
// master password of the item editor.
}  // namespace
}  // namespace qdn
