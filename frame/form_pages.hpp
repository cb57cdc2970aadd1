// The form engine: a form is pages, a page is a table of fields walked with the field editor.
// The engine owns the loop, the cursor and the standard keys (Enter or F2 takes a field and
// moves on, F1 goes back, F3 and F4 turn the page, F10 leaves, Esc runs the page's action);
// the program gives the field table and hooks for what is its own: how a value is drawn,
// checked and stored, which fields are passed over, what happens before and after a field.
//
// Fields are named by entry (the number of the value they edit); pages are numbered from 1.
// The cursor wraps at both ends of a page. Passed-over fields are skipped in the direction of
// travel. A key action runs inside the loop: it may move the cursor, turn the page, finish the
// form with a result, or leave the program (leaveToMenu does not return).
#pragma once

#include <functional>
#include <vector>

#include "frame/action_tables.hpp"
#include "frame/program_context.hpp"

namespace qdn {

class FormRun;

struct FormField {
  int entry = 0;
  int row = 0;
  int column = 0;
  int type = 1;  // fieldTypes
  int length = 1;
  Number min = 0;
  Number max = 0;
  int trailClear = 0;
  int kind = 0;  // the program's own tag: how the value is shown or checked
};

// A row of a field table: where the field stands and what the editor takes for it.
constexpr FormField formField(int entry, int row, int column, int type, int length,
                              Number min = 0, Number max = 0) {
  FormField field;
  field.entry = entry;
  field.row = row;
  field.column = column;
  field.type = type;
  field.length = length;
  field.min = min;
  field.max = max;
  return field;
}

enum class Travel { forward, backward };

// What a check made of a typed text. A rejected field is entered again with its old value.
enum class Verdict {
  accept,
  reject,          // the engine beeps
  rejectQuietly,   // the check has beeped or shown its own message
};

// What a function key does on a page.
enum class KeyRole { previousField, enter, turnBack, turnOn, leaveProgram, own };

struct FormKey {
  int key = 0;      // F1..F10
  int action = 1;   // the number entry `key` of functionKeyAction holds while the page runs
  Text label;       // under [Fk] on the key-help line
  KeyRole role = KeyRole::own;
  std::function<void(FormRun&)> run;  // KeyRole::own
};

// F1 previous field, F2 enter (the editor takes F2 as Enter while its action is 1), F3 and F4
// turn the page, F10 leaves the program; each with its usual label and action number 1.
std::vector<FormKey> standardFormKeys();
// The standard keys without F3 and F4, for a form of one page.
std::vector<FormKey> onePageFormKeys();

struct FormEscape {
  int action = 0;
  std::function<void(FormRun&)> run;
};

struct FormPage {
  std::vector<FormField> fields;  // in the order the cursor walks them
  std::vector<FormKey> keys = standardFormKeys();
  FormEscape escape;              // Esc in every field of the page
  // Further escape actions the page answers, such as the command screen's escape action 1,
  // which leaves the program unless a page says otherwise.
  std::vector<FormEscape> otherEscapes;

  // Draws the page with its values; with fullFrame false the frame is already on the screen.
  std::function<void(FormRun&, bool fullFrame)> draw;
  // The field's value: the editor's template.
  std::function<Text(const FormField&)> value;
  // Redraws the field's value at its place.
  std::function<void(const FormField&)> show;
  // Stores an accepted, non-empty text.
  std::function<void(const FormField&, const Text&)> store;
  // Optional: checks (and may normalise) a typed, non-empty text.
  std::function<Verdict(const FormField&, Text&)> check;
  // Optional: adjusts the editor's request (bounds that depend on other values).
  std::function<void(const FormField&, FieldRequest&)> request;
  // Optional: the field is passed over when the cursor travels this way.
  std::function<bool(const FormField&, Travel)> skipped;
  // Optional: before each entry of the field, and when the cursor leaves it for another.
  std::function<void(const FormField&)> before;
  std::function<void(const FormField&, Travel)> after;
};

// The running form: what the hooks and key actions see and steer.
class FormRun {
 public:
  FormRun(ProgramContext& context, std::vector<FormPage> pages);

  // Runs from the page and field given (the page's first field for entry 0) until a key
  // action finishes the form; its result.
  int run(int page = 1, int entry = 0);

  ProgramContext& context() { return context_; }
  int page() const { return page_; }
  const FormField& field() const;

  void previousField();
  // To the page (and its field), at the next turn of the loop.
  void turnTo(int page, int entry = 0);
  void turnBack();  // the page before, wrapping
  void turnOn();    // the page after, wrapping
  // The next page drawn draws the whole frame (after a report used the screen).
  void redrawFrame() { fullFrame_ = true; }
  void finish(int result = 0);

  // Sets functionKeyAction for the page: its keys' action numbers, every other key 0.
  void offerKeys();
  // The page's key labels and the prompt text on rows 23 to 25 (showKeyHelp).
  void showKeyHelp(const Text& promptText);

 private:
  FormPage& currentPage() { return pages_.at(static_cast<std::size_t>(page_ - 1)); }
  const FormPage& currentPage() const { return pages_.at(static_cast<std::size_t>(page_ - 1)); }
  void enterPage();
  void enterField();
  void moveTo(int index, Travel travel);
  int indexOf(int entry) const;
  int stepFrom(int index, Travel travel) const;
  std::vector<OfferedKey> offeredKeys(const FormPage& page);
  ActionTables tablesOf(const FormPage& page);

  ProgramContext& context_;
  std::vector<FormPage> pages_;
  int page_ = 1;
  int index_ = 0;  // of the current field in its page
  bool fullFrame_ = true;
  bool turned_ = false;
  int turnEntry_ = 0;
  bool finished_ = false;
  int result_ = 0;
};

// The two prompts of a customer-number range: "START AT CUSTOMER NUMBER (1-n): " and
// "  END AT CUSTOMER NUMBER (1-n): ", each led by blanks to the given length, so the field after
// them stays in its column whatever the number of digits of the highest number.
struct RangePrompts {
  Text start;
  Text end;
};
RangePrompts customerRangePrompts(int highest, int length);

}  // namespace qdn
