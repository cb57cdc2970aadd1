// The decoder is a small state machine over the bytes; the keys of complete escape sequences come
// from the terminal's declared sequences, else from two tables, one by the number of
// "ESC [ n ~", one by the final letter. Modified keys get
// the PC's codes, which rank Alt over Ctrl over Shift as the PC keyboard does.
#include "platform/key_decoder.hpp"

#include <array>
#include <utility>

#include "platform/cp437.hpp"

namespace qdn::platform {

namespace {

constexpr std::uint8_t esc = 27;
constexpr std::size_t maxParameters = 16;

// A key's extended codes: alone, with Shift, with Ctrl, with Alt.
struct PcCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr PcCodes functionKey(int k) {
  return {static_cast<std::uint8_t>(58 + k), static_cast<std::uint8_t>(83 + k),
          static_cast<std::uint8_t>(93 + k), static_cast<std::uint8_t>(103 + k)};
}

constexpr PcCodes f11{133, 135, 137, 139}, f12{134, 136, 138, 140};
constexpr PcCodes home{71, 71, 119, 151}, up{72, 72, 141, 152}, pageUp{73, 73, 132, 153};
constexpr PcCodes left{75, 75, 115, 155}, right{77, 77, 116, 157}, end{79, 79, 117, 159};
constexpr PcCodes down{80, 80, 145, 160}, pageDown{81, 81, 118, 161};
constexpr PcCodes insert{82, 82, 146, 162}, del{83, 83, 147, 163}, backTab{15, 15, 148, 165};

struct NumberedKey {
  int number;
  PcCodes codes;
};

// "ESC [ n ~" (xterm, tmux, screen, the Linux console; 7 and 8 are rxvt's Home and End).
constexpr std::array<NumberedKey, 20> tildeKeys{{
    {1, home}, {2, insert}, {3, del}, {4, end}, {5, pageUp}, {6, pageDown}, {7, home}, {8, end},
    {11, functionKey(1)}, {12, functionKey(2)}, {13, functionKey(3)}, {14, functionKey(4)},
    {15, functionKey(5)}, {17, functionKey(6)}, {18, functionKey(7)}, {19, functionKey(8)},
    {20, functionKey(9)}, {21, functionKey(10)}, {23, f11}, {24, f12},
}};

struct LetterKey {
  char final;
  PcCodes codes;
};

// "ESC [ x", "ESC [ 1 ; m x" and "ESC O x": cursor keys and F1..F4.
constexpr std::array<LetterKey, 11> letterKeys{{
    {'A', up}, {'B', down}, {'C', right}, {'D', left}, {'F', end}, {'H', home},
    {'P', functionKey(1)}, {'Q', functionKey(2)}, {'R', functionKey(3)}, {'S', functionKey(4)},
    {'Z', backTab},
}};

// The numbers of "n" or "n;m" (an empty number counts as 1); nothing for any other parameters,
// such as private markers or sub-parameters.
struct Numbers {
  std::array<int, 2> values{1, 1};
  int count = 0;
};

std::optional<Numbers> numbersOf(std::string_view parameters) {
  Numbers numbers;
  if (parameters.empty()) return numbers;
  int value = 0, digits = 0;
  for (std::size_t i = 0; i <= parameters.size(); ++i) {
    char c = i < parameters.size() ? parameters[i] : ';';
    if (c >= '0' && c <= '9' && digits < 4) {
      value = value * 10 + (c - '0');
      ++digits;
    } else if (c == ';' && numbers.count < 2) {
      numbers.values[numbers.count++] = digits ? value : 1;
      value = digits = 0;
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8 (Meta taken as Alt).
std::optional<Key> modified(const PcCodes& codes, int modifier) {
  if (modifier < 1 || modifier > 16) return std::nullopt;
  int bits = modifier - 1;
  std::uint8_t code = (bits & 10)  ? codes.alt
                      : (bits & 4) ? codes.ctrl
                      : (bits & 1) ? codes.shift
                                   : codes.plain;
  return Key::extendedKey(code);
}

const PcCodes* letterKey(std::uint8_t final) {
  for (const LetterKey& key : letterKeys)
    if (key.final == final) return &key.codes;
  return nullptr;
}

const PcCodes* tildeKey(int number) {
  for (const NumberedKey& key : tildeKeys)
    if (key.number == number) return &key.codes;
  return nullptr;
}

std::optional<Key> controlSequenceKey(std::string_view parameters, std::uint8_t final) {
  auto numbers = numbersOf(parameters);
  if (!numbers) return std::nullopt;
  const auto& [values, count] = *numbers;
  int modifier = count == 2 ? values[1] : 1;
  if (final == '~') {
    const PcCodes* codes = count > 0 ? tildeKey(values[0]) : nullptr;
    return codes ? modified(*codes, modifier) : std::nullopt;
  }
  const PcCodes* codes = letterKey(final);
  if (!codes || values[0] != 1) return std::nullopt;
  return modified(*codes, modifier);
}

// The keypad in application mode sends ESC O and a letter for its keys.
std::optional<Key> keypadKey(std::uint8_t final) {
  constexpr std::string_view keypad = "*+,-./0123456789";
  if (final == 'M') return Key::typed(13);
  if (final == 'X') return Key::typed('=');
  if (final >= 'j' && final <= 'y')
    return Key::typed(static_cast<std::uint8_t>(keypad[final - 'j']));
  return std::nullopt;
}

// "ESC O x", with the modifier as "ESC O m x" (older xterm) or "ESC O 1 ; m x".
std::optional<Key> singleShiftKey(std::string_view parameters, std::uint8_t final) {
  auto numbers = numbersOf(parameters);
  if (!numbers) return std::nullopt;
  const auto& [values, count] = *numbers;
  if (count == 0)
    if (auto key = keypadKey(final)) return key;
  const PcCodes* codes = letterKey(final);
  if (!codes || (count == 2 && values[0] != 1)) return std::nullopt;
  return modified(*codes, values[count == 2 ? 1 : 0]);
}

// A typed character; the control glyphs are refused, since a control character must come from
// a control key (a typed heart would otherwise be Ctrl-C).
std::optional<Key> typedCharacter(char32_t codePoint, int length) {
  constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF) return std::nullopt;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return std::nullopt;
  auto code = cp437::fromUnicode(codePoint);
  if (!code || *code < 32 || *code == 127) return std::nullopt;
  return Key::typed(*code);
}

bool readableForm(std::string_view sequence) {
  return sequence.size() >= 3 && sequence[0] == esc && (sequence[1] == '[' || sequence[1] == 'O');
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<DeclaredKey> declared) {
  for (DeclaredKey& key : declared)
    if (readableForm(key.sequence)) declared_.push_back(std::move(key));
}

void KeyDecoder::feed(std::uint8_t byte) {
  switch (state_) {
    case State::ground: start(byte); break;
    case State::escape: afterEscape(byte); break;
    case State::csi:
    case State::ss3: inControlSequence(byte); break;
    case State::linuxFunction: inLinuxFunction(byte); break;
    case State::utf8: inUtf8(byte); break;
  }
}

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::expire() {
  finish(state_ == State::escape ? std::optional<Key>(Key::typed(esc)) : std::nullopt);
}

std::optional<Key> KeyDecoder::next() {
  if (ready_.empty()) return std::nullopt;
  Key key = ready_.front();
  ready_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  finish(std::nullopt);
  ready_.clear();
}

// Enter arrives as CR (or LF from Ctrl-J), Backspace as DEL or BS; NUL is the PC's Ctrl-2.
void KeyDecoder::start(std::uint8_t byte) {
  if (byte == esc) {
    state_ = State::escape;
  } else if (byte >= 0x80) {
    startUtf8(byte, false);
  } else if (byte == 0) {
    ready_.push_back(Key::extendedKey(3));
  } else if (byte == 13 || byte == 10) {
    ready_.push_back(Key::typed(keys::enter));
  } else if (byte == 127 || byte == 8) {
    ready_.push_back(Key::typed(keys::backspace));
  } else {
    ready_.push_back(Key::typed(byte));
  }
}

// ESC ESC is Esc followed by a new ESC; ESC with a key other than a digit is an Alt-key the PC
// programs have no use for.
void KeyDecoder::afterEscape(std::uint8_t byte) {
  if (byte == '[') {
    state_ = State::csi;
  } else if (byte == 'O') {
    state_ = State::ss3;
  } else if (byte == esc) {
    ready_.push_back(Key::typed(esc));
  } else if (byte >= '0' && byte <= '9') {
    finish(Key::altDigit(byte - '0'));
  } else if (byte >= 0x80) {
    startUtf8(byte, true);
  } else {
    finish(std::nullopt);
  }
}

// Parameter and intermediate bytes, then a final byte; anything else breaks the sequence off and
// starts afresh, so an ESC in the middle begins the next key.
void KeyDecoder::inControlSequence(std::uint8_t byte) {
  if (state_ == State::csi && byte == '[' && parameters_.empty()) {
    state_ = State::linuxFunction;
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (parameters_.size() < maxParameters) parameters_ += static_cast<char>(byte);
    else tooLong_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    if (tooLong_) finish(std::nullopt);
    else if (auto key = declaredKey(byte))
      finish(key);
    else if (state_ == State::csi) finish(controlSequenceKey(parameters_, byte));
    else finish(singleShiftKey(parameters_, byte));
  } else {
    abandonAndRestart(byte);
  }
}

// The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
void KeyDecoder::inLinuxFunction(std::uint8_t byte) {
  if (byte >= 0x40 && byte <= 0x7E)
    if (auto key = declaredKey(byte)) return finish(key);
  if (byte >= 'A' && byte <= 'E') finish(Key::function(byte - 'A' + 1));
  else if (byte >= 0x40 && byte <= 0x7E) finish(std::nullopt);
  else abandonAndRestart(byte);
}

void KeyDecoder::startUtf8(std::uint8_t lead, bool dropWhenDone) {
  if (lead < 0xC2 || lead > 0xF4) {
    finish(std::nullopt);
    return;
  }
  utf8Length_ = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  utf8Remaining_ = utf8Length_ - 1;
  codePoint_ = lead & (0x7Fu >> utf8Length_);
  dropUtf8_ = dropWhenDone;
  state_ = State::utf8;
}

void KeyDecoder::inUtf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    abandonAndRestart(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
  if (--utf8Remaining_ > 0) return;
  finish(dropUtf8_ ? std::nullopt : typedCharacter(codePoint_, utf8Length_));
}

void KeyDecoder::finish(std::optional<Key> key) {
  if (key) ready_.push_back(*key);
  state_ = State::ground;
  parameters_.clear();
  tooLong_ = false;
}

std::optional<Key> KeyDecoder::declaredKey(std::uint8_t final) const {
  if (declared_.empty()) return std::nullopt;
  std::string sequence(1, static_cast<char>(esc));
  sequence += state_ == State::ss3 ? "O" : state_ == State::linuxFunction ? "[[" : "[";
  sequence += parameters_;
  sequence += static_cast<char>(final);
  for (const DeclaredKey& key : declared_)
    if (key.sequence == sequence) return key.key;
  return std::nullopt;
}

void KeyDecoder::abandonAndRestart(std::uint8_t byte) {
  finish(std::nullopt);
  start(byte);
}

}  // namespace qdn::platform
