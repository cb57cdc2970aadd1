// The stored form of a password: never the password itself, but a salted, slow hash of it,
// "pbkdf2-sha256:ITERATIONS:SALT_HEX:HASH_HEX" (PBKDF2 with HMAC-SHA-256, a 32-byte hash, hex in
// lower case). The station's settings keep the item editor's master password this way; the
// editor checks a typed password against it. SHA-256 and HMAC are our own, small and plain.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qdn {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view message);
Sha256Digest hmacSha256(std::string_view key, std::string_view message);
// The first 32 bytes of PBKDF2-HMAC-SHA-256. Throws std::invalid_argument for iterations < 1.
Sha256Digest pbkdf2HmacSha256(std::string_view password, std::string_view salt, int iterations);

// Lower-case hex of bytes, and back (nothing for an odd length or a character that is no hex
// digit; either case is read).
std::string hexText(std::string_view bytes);
std::string hexText(const Sha256Digest& digest);
std::optional<std::string> bytesOfHex(std::string_view hex);

// The iteration counts a stored hash may name; a new one gets newPasswordIterations.
inline constexpr int fewestPasswordIterations = 1;
inline constexpr int mostPasswordIterations = 10'000'000;
inline constexpr int newPasswordIterations = 200'000;

struct PasswordHash {
  int iterations = 0;
  std::string salt;  // bytes, never empty
  Sha256Digest hash{};
};

// The stored text for this password (bytes as the editor receives them) and salt (bytes).
// Throws std::invalid_argument for an empty salt or iterations outside the range above.
std::string makePasswordHash(std::string_view password, std::string_view salt, int iterations);
// The parts of a stored text; nothing when it is not exactly in the format above.
std::optional<PasswordHash> parsePasswordHash(std::string_view stored);
// The typed password is the one stored (exactly, case and all). A stored text that is empty or
// malformed matches nothing. The hashes are compared in constant time.
bool passwordMatches(std::string_view stored, std::string_view typed);

// A salt for a new hash: 16 bytes from the kernel's random source. Throws std::system_error
// when none can be had.
std::string newPasswordSalt();

}  // namespace qdn
