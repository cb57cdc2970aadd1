// SHA-256 (FIPS 180-4) over 64-byte blocks, HMAC on top of it, PBKDF2 on top of that. HMAC keeps
// the two hash states after its padded key, so each PBKDF2 round costs two blocks, not four.
// The stored text is read strictly: any deviation from the format matches nothing.
#include "frame/password_hash.hpp"

#include <sys/random.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace qdn {

namespace {

constexpr std::array<std::uint32_t, 64> roundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> initialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

constexpr std::size_t blockSize = 64;
constexpr std::size_t digestSize = std::tuple_size_v<Sha256Digest>;
constexpr std::string_view hashScheme = "pbkdf2-sha256";

// A view of the digest's own bytes, not a copy, so the digest must outlive every use of the view.
std::string_view bytesOf(const Sha256Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// A running hash: bytes gather in block_, and each full block is folded into state_ at once, so
// between calls used_ stays below 64. Copying an object copies a half-done hash, which HmacSha256
// relies on. The padding in finish() spoils the object for further input, so it is called once and
// last.
class Sha256 {
 public:
  Sha256& add(std::string_view bytes) {
    for (char c : bytes) {
      block_[used_++] = static_cast<std::uint8_t>(c);
      if (used_ == blockSize) compressBlock();
    }
    length_ += bytes.size();
    return *this;
  }

  // The padding: 0x80, zeros, then the message length in bits, big-endian, ending a block.
  Sha256Digest finish() {
    // The padding goes straight into block_ and not through add(), so length_ counts the message
    // alone: 3 bytes give 24 bits.
    std::uint64_t bits = length_ * 8;
    block_[used_++] = 0x80;
    // The last 8 bytes of the final block belong to the length. With 55 message bytes in the block
    // the marker brings used_ to 56 and the length just fits; with 56 it brings it to 57, so this
    // block is closed with zeros and the length goes into one more.
    if (used_ > blockSize - 8) {
      std::fill(block_.begin() + used_, block_.end(), 0);
      compressBlock();
    }
    // After an extra block used_ is 0 again, so this also wipes the old bytes that compressBlock
    // leaves in block_.
    std::fill(block_.begin() + used_, block_.end() - 8, 0);
    for (std::size_t i = 0; i < 8; ++i)
      block_[blockSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    compressBlock();
    Sha256Digest digest;
    // Each state word gives four bytes, highest first: byte 5 is word 1 shifted right by 16.
    for (std::size_t i = 0; i < digest.size(); ++i)
      digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
  }

 private:
  // Spreads the 64 bytes over 64 words: the first 16 are the block read big-endian, whatever the
  // machine's byte order, and each later one is mixed from words 2, 7, 15 and 16 places back,
  // which is why the second loop starts at 16.
  static std::array<std::uint32_t, 64> schedule(const std::array<std::uint8_t, blockSize>& block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t)
      w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16 |
             std::uint32_t{block[4 * t + 2]} << 8 | std::uint32_t{block[4 * t + 3]};
    for (std::size_t t = 16; t < 64; ++t) {
      std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
      std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    return w;
  }

  // Expects a full block_. It folds the block into state_ and empties the buffer by resetting
  // used_, so the callers can go on writing from the start.
  void compressBlock() {
    std::array<std::uint32_t, 64> w = schedule(block_);
    // Plain auto makes copies here. References would change state_ during the rounds, and the old
    // values are still needed for the sum at the end.
    auto [a, b, c, d, e, f, g, h] = state_;
    for (std::size_t t = 0; t < 64; ++t) {
      std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
      std::uint32_t choice = (e & f) ^ (~e & g);
      std::uint32_t t1 = h + s1 + choice + roundConstants[t] + w[t];
      std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
      std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
      h = g; g = f; f = e; e = d + t1;
      d = c; c = b; b = a; a = t1 + s0 + majority;
    }
    std::array<std::uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
    // The sums wrap modulo 2^32, as SHA-256 demands; unsigned 32-bit words do that by themselves.
    for (std::size_t i = 0; i < state_.size(); ++i) state_[i] += worked[i];
    used_ = 0;
  }

  std::array<std::uint32_t, 8> state_ = initialState;
  std::array<std::uint8_t, blockSize> block_{};
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;  // bytes added
};

// HMAC with one key for many messages: the hash states after the inner and outer padded key.
class HmacSha256 {
 public:
  explicit HmacSha256(std::string_view key) {
    // HMAC wants a key of exactly one block. A key above 64 bytes is replaced by its 32-byte hash,
    // one of 64 or fewer is kept, and zeros fill up the rest.
    std::string padded = key.size() > blockSize ? std::string(bytesOf(sha256(key)))
                                                : std::string(key);
    padded.resize(blockSize, '\0');
    std::string innerPad = padded, outerPad = padded;
    for (std::size_t i = 0; i < blockSize; ++i) {
      innerPad[i] = static_cast<char>(padded[i] ^ 0x36);
      outerPad[i] = static_cast<char>(padded[i] ^ 0x5c);
    }
    // Each pad is exactly 64 bytes, so add() compresses it at once and leaves an empty buffer:
    // this is the state that of() starts from.
    inner_.add(innerPad);
    outer_.add(outerPad);
  }

  // Works on copies of the two states, so the keyed states stay unchanged and the same object
  // serves any number of messages.
  Sha256Digest of(std::string_view message) const {
    Sha256Digest innerHash = Sha256(inner_).add(message).finish();
    return Sha256(outer_).add(bytesOf(innerHash)).finish();
  }

 private:
  Sha256 inner_, outer_;
};

bool sameDigest(const Sha256Digest& a, const Sha256Digest& b) {
  std::uint8_t difference = 0;  // every byte looked at, whatever the first difference
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

// -1 stands for a character that is no hex digit; bytesOfHex tests for it before it combines two
// digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four fields between exactly three colons.
std::optional<std::array<std::string_view, 4>> fieldsOf(std::string_view text) {
  // The fields are views into the caller's text and may be empty; judging their content is left to
  // parsePasswordHash.
  std::array<std::string_view, 4> fields;
  for (std::size_t i = 0; i < 3; ++i) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    fields[i] = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (text.find(':') != std::string_view::npos) return std::nullopt;
  fields[3] = text;
  return fields;
}

// Digits only (no sign, no blanks), within the range a stored hash may name.
std::optional<int> iterationsOf(std::string_view text) {
  // from_chars accepts a leading minus, so the first character is checked here.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int count = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), count);
  // A number too large for int sets problem; trailing characters, as in "12x", leave end short of
  // the text's end.
  if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (count < fewestPasswordIterations || count > mostPasswordIterations) return std::nullopt;
  return count;
}

}  // namespace

Sha256Digest sha256(std::string_view message) { return Sha256().add(message).finish(); }

Sha256Digest hmacSha256(std::string_view key, std::string_view message) {
  return HmacSha256(key).of(message);
}

Sha256Digest pbkdf2HmacSha256(std::string_view password, std::string_view salt, int iterations) {
  if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
  HmacSha256 mac(password);
  // The block number follows the salt as four big-endian bytes. The length 4 must be given,
  // because the literal begins with a zero byte and would otherwise count as empty.
  Sha256Digest round = mac.of(std::string(salt) + std::string("\0\0\0\1", 4));  // block 1
  Sha256Digest result = round;
  // The first round is already in result, so the loop starts at 1 and a count of 1 skips it. Each
  // round hashes the one before, and the result is the XOR of them all.
  for (int i = 1; i < iterations; ++i) {
    round = mac.of(bytesOf(round));
    for (std::size_t k = 0; k < result.size(); ++k) result[k] ^= round[k];
  }
  return result;
}

std::string hexText(std::string_view bytes) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Unsigned first: a negative char would shift to a negative index. Byte 0xe9 gives 14 and 9,
    // hence "e9".
    auto byte = static_cast<std::uint8_t>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 0x0f];
  }
  return hex;
}

std::string hexText(const Sha256Digest& digest) { return hexText(bytesOf(digest)); }

// Empty text gives an empty string, not nothing, so a caller that needs bytes must check for that
// itself.
std::optional<std::string> bytesOfHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::string makePasswordHash(std::string_view password, std::string_view salt, int iterations) {
  if (salt.empty()) throw std::invalid_argument("a password hash needs a salt");
  // The same bounds as in iterationsOf, so a text made here can be read back by parsePasswordHash.
  if (iterations < fewestPasswordIterations || iterations > mostPasswordIterations)
    throw std::invalid_argument("iterations outside 1 to 10,000,000");
  return std::string(hashScheme) + ":" + std::to_string(iterations) + ":" + hexText(salt) + ":" +
         hexText(pbkdf2HmacSha256(password, salt, iterations));
}

std::optional<PasswordHash> parsePasswordHash(std::string_view stored) {
  auto fields = fieldsOf(stored);
  if (!fields || (*fields)[0] != hashScheme) return std::nullopt;
  std::optional<int> iterations = iterationsOf((*fields)[1]);
  std::optional<std::string> salt = bytesOfHex((*fields)[2]);
  std::optional<std::string> hash = bytesOfHex((*fields)[3]);
  // The hash must have exactly 32 bytes before the copy below, which indexes it by the digest's
  // size.
  if (!iterations || !salt || salt->empty() || !hash || hash->size() != digestSize)
    return std::nullopt;
  PasswordHash parsed{*iterations, *salt, {}};
  for (std::size_t i = 0; i < parsed.hash.size(); ++i)
    parsed.hash[i] = static_cast<std::uint8_t>((*hash)[i]);
  return parsed;
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
  std::optional<PasswordHash> parsed = parsePasswordHash(stored);
  if (!parsed) return false;
  // The typed text is hashed with the salt and count of the stored hash, not with today's
  // defaults, so hashes made with another count still match. The stored count also sets how long a
  // check takes.
  return sameDigest(pbkdf2HmacSha256(typed, parsed->salt, parsed->iterations), parsed->hash);
}

std::string newPasswordSalt() {
  std::string salt(16, '\0');
  std::size_t filled = 0;
  while (filled < salt.size()) {
    // getrandom may be interrupted by a signal or deliver fewer bytes than asked. The loop retries
    // the first case and asks for the remainder in the second, so a salt is never returned partly
    // filled.
    ssize_t got = ::getrandom(salt.data() + filled, salt.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::system_error(errno, std::generic_category(), "no random salt");
    filled += static_cast<std::size_t>(got);
  }
  return salt;
}

}  // namespace qdn
