// The field types of the editor: the length each type forces and what each does with one typed
// character (take it, convert it, refuse it, or call it too large). Pure, so the table can be
// checked case by case without a screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

namespace fieldTypes {
inline constexpr int text = 1;
inline constexpr int yesNo = 2;
inline constexpr int date = 3;
inline constexpr int integer = 4;
inline constexpr int decimal = 5;
inline constexpr int menuChoice = 6;
inline constexpr int yesNoAtOnce = 7;
inline constexpr int monthDay = 8;
}  // namespace fieldTypes

// The length a type forces (yes/no 1, date 10, month-day 5); other types keep their own.
int forcedFieldLength(int fieldType, int fieldLength);

enum class CharacterVerdict {
  accepted,  // append it
  refused,   // beep
  tooLarge,  // "TOO LARGE!"
  chosen,    // a menu choice: the entry ends with this character
};

struct CharacterCheck {
  CharacterVerdict verdict;
  std::uint8_t character;     // after conversion (y -> Y, / -> -)
  bool decimalPoint = false;  // the accepted character is the decimal field's one point
};

// The entry so far: the text typed, and the position d of its decimal point (0: none).
struct EntrySoFar {
  std::string_view fieldText;
  int decimalPoint = 0;
};

// What the type of the request does with character c typed at position fieldText.size() + 1.
// The refusal comes before the size: a character the type never takes beeps even in a full field.
CharacterCheck checkCharacter(const FieldRequest& request, EntrySoFar entry, std::uint8_t c);

}  // namespace qdn
