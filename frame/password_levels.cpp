// Comma-separated "entry=level" pairs; blanks around each part are ignored.
#include "frame/password_levels.hpp"

#include <cctype>
#include <stdexcept>
#include <string>

namespace qdn {

namespace {

constexpr int lastEntry = 60;
constexpr std::size_t longestLevel = 4;

// Returns a part of the same text without copying. The casts matter: isspace is undefined for a
// negative char.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

[[noreturn]] void malformed(std::string_view pair, const std::string& why) {
  throw std::invalid_argument("password levels: \"" + std::string(pair) + "\" " + why +
                              " (entries are ENTRY=LEVEL, ENTRY 1 to 60, separated by commas)");
}

int entryOf(std::string_view pair, std::string_view text) {
  // At most two digits, so stoi cannot overflow; "07" is read as 7, while "007" is refused.
  if (!allDigits(text) || text.size() > 2) malformed(pair, "names no entry from 1 to 60");
  const int entry = std::stoi(std::string(text));
  if (entry < 1 || entry > lastEntry) malformed(pair, "names no entry from 1 to 60");
  return entry;
}

std::string levelOf(std::string_view pair, std::string_view text) {
  // A leading minus does not count towards the four digits, so "-1234" passes; a lone "-" leaves
  // no digits and is refused. The level is returned as written, minus and leading zeros included.
  std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (!allDigits(digits) || digits.size() > longestLevel)
    malformed(pair, "gives no level of at most four digits");
  return std::string(text);
}

}  // namespace

PasswordLevels passwordLevelsFrom(std::string_view text) {
  PasswordLevels levels{};
  // Indexed by the entry number itself, so slot 0 stays unused, as in levels.
  std::array<bool, lastEntry + 1> named{};
  // Wholly blank text means no levels. An empty pair among others is an error, though: "8=3,"
  // leaves a blank after the comma, which has no "=".
  if (trimmed(text).empty()) return levels;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma this takes all the remaining text, and the loop ends after that pair.
    const std::string_view pair = trimmed(text.substr(0, comma));
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) malformed(pair, "has no \"=\"");
    const int entry = entryOf(pair, trimmed(pair.substr(0, equals)));
    if (named[static_cast<std::size_t>(entry)]) malformed(pair, "names its entry a second time");
    named[static_cast<std::size_t>(entry)] = true;
    levels[static_cast<std::size_t>(entry)] = levelOf(pair, trimmed(pair.substr(equals + 1)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return levels;
}

}  // namespace qdn
