/*
 * Judges one typed character by the rules of its field's type, from the request, the text so far
 * and the character alone, and keeps nothing between calls. checkCharacter picks the rule,
 * settling text, yes/no and dates itself and passing numbers and menu choices to helpers of their
 * own. Some types convert the character, so what is appended to the entry must be the character in
 * the returned check and not the key as typed.
 */
#include "frame/field_types.hpp"

#include <string>

#include "frame/numbers.hpp"

namespace qdn {

namespace {

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The digits 1 and 2 answer for Y and N; what is neither passes through unchanged, for the caller
// to refuse.
std::uint8_t yesNoOf(std::uint8_t c) {
  if (c == 'y' || c == '1') return 'Y';
  if (c == 'n' || c == '2') return 'N';
  return c;
}

// Dates are typed with whatever separator comes to hand; all of them become "-".
std::uint8_t dateCharacterOf(std::uint8_t c) {
  constexpr std::string_view separators = "./+' `=[]*";
  return separators.find(static_cast<char>(c)) != std::string_view::npos ? '-' : c;
}

// The value the field would hold with c appended; text that is no number reads as 0.
Number valueWith(std::string_view fieldText, std::uint8_t c) {
  std::string text(fieldText);
  text += static_cast<char>(c);
  return static_cast<Number>(textToNumber(text));
}

CharacterCheck verdict(bool refused, bool tooLarge, std::uint8_t c) {
  if (refused) return {CharacterVerdict::refused, c};
  if (tooLarge) return {CharacterVerdict::tooLarge, c};
  return {CharacterVerdict::accepted, c};
}

CharacterCheck checkNumber(const FieldRequest& request, EntrySoFar entry, std::uint8_t c) {
  int p = static_cast<int>(entry.fieldText.size()) + 1;
  bool sign = c == '-' && p == 1;
  bool point = request.fieldType == fieldTypes::decimal && c == '.' && entry.decimalPoint == 0;
  // The value is tried with c included: with a maximum of 50, a 1 after 5 makes 51 and is too
  // large even if the field has room. The minimum is not tested, since the 1 that begins 15 would
  // fail a minimum of 10.
  bool tooLarge = valueWith(entry.fieldText, c) > request.fieldMax || p == request.fieldLength + 1;
  CharacterCheck check = verdict(!isDigit(c) && !sign && !point, tooLarge, c);
  // A point typed into a full field is too large, not accepted, and must not count as the entry's
  // one point.
  check.decimalPoint = point && check.verdict == CharacterVerdict::accepted;
  return check;
}

// Whether the capital is one of the letters the menu offers besides its digits.
bool isOfferedLetter(const FieldRequest& request, std::uint8_t capital) {
  return capital >= 'A' && capital <= 'Z' &&
         request.choiceLetters.find(static_cast<char>(capital)) != Text::npos;
}

CharacterCheck checkChoice(const FieldRequest& request, EntrySoFar entry, std::uint8_t c) {
  auto capital = static_cast<std::uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // Letters go first, because the digit test below would refuse them.
  if (isOfferedLetter(request, capital)) return {CharacterVerdict::chosen, capital};
  if (c < '1' || c > '9') return {CharacterVerdict::refused, c};
  if (valueWith(entry.fieldText, c) > request.fieldMax) return {CharacterVerdict::tooLarge, c};
  return {CharacterVerdict::chosen, c};
}

}  // namespace

int forcedFieldLength(int fieldType, int fieldLength) {
  switch (fieldType) {
    case fieldTypes::yesNo:
    case fieldTypes::yesNoAtOnce: return 1;
    case fieldTypes::date: return 10;
    case fieldTypes::monthDay: return 5;
    default: return fieldLength;
  }
}

CharacterCheck checkCharacter(const FieldRequest& request, EntrySoFar entry, std::uint8_t c) {
  int p = static_cast<int>(entry.fieldText.size()) + 1;
  switch (request.fieldType) {
    case fieldTypes::text: return verdict(false, p == request.fieldLength + 1, c);
    case fieldTypes::yesNo:
    case fieldTypes::yesNoAtOnce: {
      std::uint8_t yesNo = yesNoOf(c);
      return verdict(yesNo != 'Y' && yesNo != 'N', p == 2, yesNo);
    }
    case fieldTypes::date:
    case fieldTypes::monthDay: {
      std::uint8_t d = dateCharacterOf(c);
      // One past the lengths 10 and 5 of forcedFieldLength; the two must change together.
      int limit = request.fieldType == fieldTypes::date ? 11 : 6;
      return verdict(!isDigit(d) && d != '-', p == limit, d);
    }
    case fieldTypes::integer:
    case fieldTypes::decimal: return checkNumber(request, entry, c);
    case fieldTypes::menuChoice: return checkChoice(request, entry, c);
    default: return {CharacterVerdict::refused, c};
  }
}

}  // namespace qdn
