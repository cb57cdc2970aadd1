// One entry is a small state machine over the keys: the typed text, the decimal point's
// position and the count of empty polls live in an Entry; the request and result stay in the
// context, where the programs read them. The field is drawn as the cursor block followed by the
// guide (the old value, then character 22 up to the field's length).
#include "frame/field_editor.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame/command_screen.hpp"
#include "frame/control_flow.hpp"
#include "frame/field_types.hpp"
#include "frame/interrupt_screen.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"

namespace qdn {

namespace {

using platform::Key;
namespace keys = platform::keys;

constexpr int leftKey = 17;
constexpr int rightKey = 19;
constexpr int firstAltKey = 62;  // Alt-1; Alt-0 is 71
constexpr int escapeKey = 11;
constexpr int messageColumn = 68;
constexpr int messagePolls = 700;
constexpr char guideCharacter = '\x16';

enum class KeyOutcome { goOn, ended, tooLarge, tooSmall };

class Entry {
 public:
  explicit Entry(ProgramContext& context)
      : context_(context), field_(context.field), result_(context.result) {}

  void start();
  // The next key: Enter once an immediate yes/no has its character, else what the keyboard
  // gives.
  Key nextKey();
  KeyOutcome process(Key key);
  // The message of a refused size or value, and the key that came while it was shown.
  std::optional<Key> afterKey(KeyOutcome outcome);

 private:
  // Where the next character goes (1 in an empty field).
  int position() const { return static_cast<int>(result_.fieldText.size()) + 1; }
  void checkType() const;
  void prepareGuide();
  void draw();
  std::optional<std::uint8_t> extendedKey(int n);
  std::optional<std::uint8_t> ordinaryKey(std::uint8_t c);
  std::uint8_t templateCharacter() const;
  KeyOutcome typeCharacter(std::uint8_t c);
  KeyOutcome enter();
  KeyOutcome finish();
  KeyOutcome backspace();
  std::optional<Key> showMessage(std::string_view message);
  void eraseMessage();
  void put(std::string_view text, int pair);
  void toFieldStart() { context_.console().locate(field_.fieldRow, field_.fieldColumn); }
  void beep() { context_.console().write(context_.state.bellText); }

  ProgramContext& context_;
  FieldRequest& field_;
  FieldResult& result_;
  Text guide_;
  int decimalPoint_ = 0;  // position of the decimal field's point, 0 while there is none
  int idlePolls_ = 0;
};

void Entry::start() {
  idlePolls_ = 0;
  checkType();
  field_.fieldLength = forcedFieldLength(field_.fieldType, field_.fieldLength);
  result_.fieldText.clear();
  result_.fieldKey = 0;
  decimalPoint_ = 0;
  prepareGuide();
  draw();
}

void Entry::checkType() const {
  if (field_.fieldType < fieldTypes::text || field_.fieldType > fieldTypes::monthDay)
    throw std::logic_error("field type " + std::to_string(field_.fieldType) + " does not exist");
  if (field_.fieldType == fieldTypes::monthDay && !context_.traits.monthDayFields)
    throw std::logic_error("month-day fields exist only in CUSLABEL");
}

void Entry::prepareGuide() {
  if (field_.fieldType == fieldTypes::menuChoice) {
    field_.fieldTemplate.clear();
    guide_.clear();
    field_.fieldRow = 24;
    field_.fieldColumn = 21;
    context_.console().locate(24, 1);
    context_.console().write("Enter Selection -> ( )");
    return;
  }
  std::size_t length = static_cast<std::size_t>(std::max(field_.fieldLength, 0));
  field_.fieldTemplate = trimRight(field_.fieldTemplate);
  if (context_.traits.cutsLongTemplate && field_.fieldTemplate.size() > length)
    field_.fieldTemplate.resize(length);
  guide_ = field_.fieldTemplate;
  if (guide_.size() < length) guide_.append(length - guide_.size(), guideCharacter);
}

void Entry::draw() {
  toFieldStart();
  put(context_.state.cursorBlockText, 5);
  put(guide_, 3);
  setPair(context_, 2);
  if (field_.fieldType == fieldTypes::menuChoice) return;
  context_.console().write(Text(static_cast<std::size_t>(std::max(field_.trailClear, 0)), ' '));
  field_.trailClear = 0;
}

// Past the idle limit the entry stops polling and waits; whatever key ends the wait is used.
Key Entry::nextKey() {
  if (field_.fieldType == fieldTypes::yesNoAtOnce && position() == 2)
    return Key::typed(keys::enter);
  platform::Keyboard& keyboard = context_.keyboard();
  Number limit = context_.state.keyboardIdleLimit;
  for (;;) {
    if (std::optional<Key> key = keyboard.poll()) {
      idlePolls_ = 0;
      return *key;
    }
    if (limit > 0 && static_cast<Number>(++idlePolls_) > limit) {
      idlePolls_ = 0;
      return keyboard.wait();
    }
  }
}

KeyOutcome Entry::process(Key key) {
  std::optional<std::uint8_t> c = key.extended() ? extendedKey(key.number()) : key.character;
  if (c) c = ordinaryKey(*c);
  if (!c) return KeyOutcome::goOn;
  if (*c == keys::enter) return enter();
  if (*c == keys::backspace) return backspace();
  return typeCharacter(*c);
}

// The character an extended key stands for, or nothing when the key has been dealt with.
std::optional<std::uint8_t> Entry::extendedKey(int n) {
  const HandOverState& state = context_.state;
  if (n == leftKey) return keys::backspace;
  if (n == rightKey) return templateCharacter();
  if (n == 2 && state.functionKeyAction[2] == 1) return keys::enter;
  if (n >= firstAltKey && n < firstAltKey + 10 && !state.altKeyMacro[n - 61].empty()) {
    queueKeys(context_, state.altKeyMacro[n - 61]);
    result_.fieldKey = 0;
    return std::nullopt;
  }
  if (n < 1 || n > 10 || state.functionKeyAction[n] == 0) {
    beep();
    return std::nullopt;
  }
  result_.fieldKey = n;
  throw EntryAbandoned{n, wholeNumberWithin(state.functionKeyAction[n], -32768, 32767)};
}

// The keys that leave the entry or change before the type check; nothing when dealt with.
std::optional<std::uint8_t> Entry::ordinaryKey(std::uint8_t c) {
  if (c == 0 || c == keys::tab) {
    beep();
    return std::nullopt;
  }
  if (c == keys::ctrlD) runCommandScreen(context_);
  if (c == keys::ctrlC) showInterruptScreen(context_);
  if (c == '"' && field_.quoteToApostrophe == 1) return '\'';
  if (c == keys::escape && field_.escapeAction != 0) {
    result_.fieldKey = escapeKey;
    throw EntryAbandoned{escapeKey, field_.escapeAction};
  }
  return c;
}

// Right arrow types the old value's character at the cursor, a blank past its end.
std::uint8_t Entry::templateCharacter() const {
  std::size_t index = result_.fieldText.size();
  const Text& old = field_.fieldTemplate;
  return index < old.size() ? static_cast<std::uint8_t>(old[index]) : ' ';
}

KeyOutcome Entry::typeCharacter(std::uint8_t c) {
  CharacterCheck check = checkCharacter(field_, {result_.fieldText, decimalPoint_}, c);
  switch (check.verdict) {
    case CharacterVerdict::refused: beep(); return KeyOutcome::goOn;
    case CharacterVerdict::tooLarge: return KeyOutcome::tooLarge;
    case CharacterVerdict::chosen:
      result_.fieldText = Text(1, static_cast<char>(check.character));
      return finish();
    case CharacterVerdict::accepted: break;
  }
  if (check.decimalPoint) decimalPoint_ = position();
  result_.fieldText += static_cast<char>(check.character);
  toFieldStart();
  put(result_.fieldText, 3);
  put(context_.state.cursorBlockText, 5);
  setPair(context_, 2);
  return KeyOutcome::goOn;
}

KeyOutcome Entry::enter() {
  bool checked = field_.fieldType >= fieldTypes::integer && position() != 1;
  if (checked && static_cast<Number>(textToNumber(result_.fieldText)) < field_.fieldMin)
    return KeyOutcome::tooSmall;
  return finish();
}

// The entry's normal end; the guide to the right stays for the caller to redraw.
KeyOutcome Entry::finish() {
  toFieldStart();
  setPair(context_, 2);
  context_.console().write(result_.fieldText + " ");
  field_.quoteToApostrophe = 0;
  result_.reentryFlag = 0;
  return KeyOutcome::ended;
}

KeyOutcome Entry::backspace() {
  if (position() == 1) {
    beep();
    return KeyOutcome::goOn;
  }
  result_.fieldText.pop_back();
  std::size_t rest = static_cast<std::size_t>(
      std::max(field_.fieldLength - static_cast<int>(result_.fieldText.size()), 0));
  toFieldStart();
  put(result_.fieldText, 3);
  put(context_.state.cursorBlockText, 5);
  put(rest < guide_.size() ? guide_.substr(guide_.size() - rest) : guide_, 3);
  setPair(context_, 2);
  if (position() == decimalPoint_) decimalPoint_ = 0;
  return KeyOutcome::goOn;
}

std::optional<Key> Entry::afterKey(KeyOutcome outcome) {
  if (outcome == KeyOutcome::tooLarge) return showMessage("TOO LARGE!");
  if (outcome == KeyOutcome::tooSmall) return showMessage("TOO SMALL!");
  return std::nullopt;
}

// The message stays for a number of polls; a key typed meanwhile takes it away and counts.
std::optional<Key> Entry::showMessage(std::string_view message) {
  beep();
  setPair(context_, 5);
  context_.console().locate(context_.traits.messageRow, messageColumn);
  context_.console().write(message);
  setPair(context_, 2);
  for (int poll = 0; poll < messagePolls; ++poll) {
    if (std::optional<Key> key = context_.keyboard().poll()) {
      eraseMessage();
      idlePolls_ = 0;
      return key;
    }
  }
  eraseMessage();
  flushKeyboard(context_);
  return std::nullopt;
}

void Entry::eraseMessage() {
  context_.console().locate(context_.traits.messageRow, messageColumn);
  context_.console().write(Text(10, ' '));
}

void Entry::put(std::string_view text, int pair) {
  setPair(context_, pair);
  context_.console().write(text);
}

}  // namespace

std::optional<int> menuChoice(ProgramContext& context, int highest, int escapeAction) {
  FieldRequest& request = context.field;
  request = FieldRequest{};
  request.fieldType = fieldTypes::menuChoice;
  request.fieldLength = 1;
  request.fieldMax = static_cast<Number>(highest);
  request.escapeAction = escapeAction;
  editField(context);
  const Text& chosen = context.result.fieldText;
  if (chosen.empty()) return std::nullopt;
  return chosen[0] - '0';
}

int askMenuChoice(ProgramContext& context, int highest, int escapeAction,
                  const std::function<void()>& leave, const std::function<void()>& afterBeep) {
  for (;;) {
    try {
      if (std::optional<int> chosen = menuChoice(context, highest, escapeAction)) return *chosen;
    } catch (const EntryAbandoned& left) {
      if (left.key == escapeKey && left.action == escapeAction) leave();
      throw;
    }
    beep(context);
    if (afterBeep) afterBeep();
  }
}

void editField(ProgramContext& context) {
  Entry entry(context);
  entry.start();
  for (std::optional<Key> pending;;) {
    Key key = pending ? *pending : entry.nextKey();
    KeyOutcome outcome = entry.process(key);
    if (outcome == KeyOutcome::ended) return;
    pending = entry.afterKey(outcome);
  }
}

}  // namespace qdn
