// The field rules behind every record layout: text cut or blank-padded to its width, numbers
// written as numberText and read with the text-to-number rule.
#include "records/record_layout.hpp"

#include "frame/error.hpp"

namespace qdn {

std::optional<Period> periodOfLetter(char letter) {
  switch (letter) {
    case 'A':
      return Period::A;
    case 'B':
      return Period::B;
    case 'C':
      return Period::C;
    default:
      return std::nullopt;
  }
}

namespace detail {

std::string padded(std::string_view bytes, int length) {
  std::string record(bytes.substr(0, static_cast<std::size_t>(length)));
  record.resize(static_cast<std::size_t>(length), ' ');
  return record;
}

std::string_view fieldView(const std::string& bytes, const FieldSpec& field) {
  return std::string_view(bytes).substr(static_cast<std::size_t>(field.offset),
                                        static_cast<std::size_t>(field.width));
}

void putText(std::string& bytes, const FieldSpec& field, std::string_view value) {
  bytes.replace(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width),
                padded(value, field.width));
}

// A number cut to its field would be another number; better the error screen than wrong data.
void putNumber(std::string& bytes, const FieldSpec& field, Number value) {
  std::string text = numberText(value);
  if (text.size() > static_cast<std::size_t>(field.width)) throw ProgramError(errors::overflow);
  putText(bytes, field, text);
}

bool isBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace detail

}  // namespace qdn
