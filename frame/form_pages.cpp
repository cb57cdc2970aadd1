// The loop of a form: enter the current field, then store, redraw and move on; an entry left by
// a key goes to the page's dispatch, built from the same declaration that sets the key table
// and the labels, so the two can never disagree.
#include "frame/form_pages.hpp"

#include <stdexcept>
#include <string>

#include "frame/field_editor.hpp"
#include "frame/numbers.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

namespace {

constexpr int leaveAction = 1;  // escape action 1 leaves the program, as in the whole suite

FormKey standardKey(int key, const char* label, KeyRole role) { return {key, 1, label, role, {}}; }

}  // namespace

std::vector<FormKey> standardFormKeys() {
  return {standardKey(1, "CURSOR\x18", KeyRole::previousField),
          standardKey(2, "CURSOR\x19", KeyRole::enter),
          standardKey(3, " PAGE\x1b ", KeyRole::turnBack),
          standardKey(4, " PAGE\x1a ", KeyRole::turnOn),
          standardKey(10, " ABORT ", KeyRole::leaveProgram)};
}

std::vector<FormKey> onePageFormKeys() {
  return {standardKey(1, "CURSOR\x18", KeyRole::previousField),
          standardKey(2, "CURSOR\x19", KeyRole::enter),
          standardKey(10, " ABORT ", KeyRole::leaveProgram)};
}

FormRun::FormRun(ProgramContext& context, std::vector<FormPage> pages)
    : context_(context), pages_(std::move(pages)) {
  if (pages_.empty()) throw std::logic_error("a form needs a page");
}

const FormField& FormRun::field() const {
  return currentPage().fields.at(static_cast<std::size_t>(index_));
}

int FormRun::run(int page, int entry) {
  finished_ = false;
  turnTo(page, entry);
  while (!finished_) {
    // turnTo has just set this flag; left set, it would end the field loop of enterPage before a
    // single entry.
    turned_ = false;
    enterPage();
  }
  return result_;
}

void FormRun::enterPage() {
  FormPage& page = currentPage();
  if (page.fields.empty()) throw std::logic_error("a form page needs a field");
  ActionTables tables = tablesOf(page);
  offerKeys();
  if (page.draw) page.draw(*this, fullFrame_);
  fullFrame_ = false;
  // Reset before moveTo, which leaves index_ alone when it finds every field passed over; an index
  // from the previous page could lie beyond this page's fields.
  index_ = 0;
  moveTo(turnEntry_ == 0 ? 0 : indexOf(turnEntry_), Travel::forward);
  while (!turned_ && !finished_) {
    try {
      enterField();
    } catch (const EntryAbandoned& left) {
      // The exception has skipped the check and store in enterField, so the text typed is dropped.
      // The action steers by setting index_, turned_ or finished_, which the loop reads once
      // dispatch returns.
      dispatch(context_, tables, left);
    }
  }
}

// A rejected text leaves the cursor where it is; the next entry offers the old value again.
void FormRun::enterField() {
  FormPage& page = currentPage();
  const FormField field = this->field();
  offerKeys();
  if (page.before) page.before(field);
  FieldRequest& request = context_.field;
  // Starts from defaults, so that nothing a hook set for the previous field, such as
  // choiceLetters, carries over.
  request = FieldRequest{};
  request.fieldType = field.type;
  request.fieldLength = field.length;
  request.fieldRow = field.row;
  request.fieldColumn = field.column;
  request.fieldMin = field.min;
  request.fieldMax = field.max;
  request.trailClear = field.trailClear;
  request.escapeAction = page.escape.action;
  if (page.value) request.fieldTemplate = page.value(field);
  if (page.request) page.request(field, request);
  editField(context_);
  Text typed = context_.result.fieldText;
  // An empty entry keeps the stored value: check and store are passed by, and the cursor still
  // moves on.
  if (!typed.empty()) {
    Verdict verdict = page.check ? page.check(field, typed) : Verdict::accept;
    if (verdict == Verdict::reject) context_.console().write(context_.state.bellText);
    if (verdict != Verdict::accept) return;
    if (page.store) page.store(field, typed);
  }
  if (page.show) page.show(field);
  if (page.after) page.after(field, Travel::forward);
  moveTo(stepFrom(index_, Travel::forward), Travel::forward);
}

// As a key action this runs after the entry was abandoned, so nothing is stored and show puts the
// old value back at its place.
void FormRun::previousField() {
  FormPage& page = currentPage();
  const FormField field = this->field();
  if (page.show) page.show(field);
  if (page.after) page.after(field, Travel::backward);
  moveTo(stepFrom(index_, Travel::backward), Travel::backward);
}

// The field at `index`, or the first one from it in the direction of travel that is not passed
// over; where every field is passed over, the cursor stays put.
void FormRun::moveTo(int index, Travel travel) {
  const FormPage& page = currentPage();
  int count = static_cast<int>(page.fields.size());
  // Bounded by the number of fields, so a page whose skipped hook passes over them all cannot loop
  // for ever. With three fields and index 2 passed over, forward travel tries 2, then 0, then 1.
  for (int tried = 0; tried < count; ++tried) {
    const FormField& candidate = page.fields[static_cast<std::size_t>(index)];
    if (!page.skipped || !page.skipped(candidate, travel)) {
      index_ = index;
      return;
    }
    index = stepFrom(index, travel);
  }
}

int FormRun::stepFrom(int index, Travel travel) const {
  int count = static_cast<int>(currentPage().fields.size());
  // Adding count keeps the left side of % from going negative: from index 0 of 3 fields, backward
  // gives 2 % 3 = 2, where -1 % 3 would be -1.
  return travel == Travel::forward ? (index + 1) % count : (index + count - 1) % count;
}

int FormRun::indexOf(int entry) const {
  const auto& fields = currentPage().fields;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].entry == entry) return static_cast<int>(i);
  throw std::logic_error("no entry " + std::to_string(entry) + " on page " +
                         std::to_string(page_));
}

// The check comes before any change, so a bad page number leaves the run as it was. page_ changes
// at once, but index_ belongs to the old page until enterPage resets it, so field() is not to be
// used in between.
void FormRun::turnTo(int page, int entry) {
  if (page < 1 || page > static_cast<int>(pages_.size()))
    throw std::logic_error("no page " + std::to_string(page));
  page_ = page;
  turnEntry_ = entry;
  turned_ = true;
}

void FormRun::turnBack() {
  int count = static_cast<int>(pages_.size());
  turnTo(page_ == 1 ? count : page_ - 1);
}

void FormRun::turnOn() {
  int count = static_cast<int>(pages_.size());
  turnTo(page_ == count ? 1 : page_ + 1);
}

// Only records the result and sets the flag: the current action runs to its end, and the loops of
// enterPage and run then stop.
void FormRun::finish(int result) {
  result_ = result;
  finished_ = true;
}

void FormRun::offerKeys() { qdn::offerKeys(context_, offeredKeys(currentPage())); }

void FormRun::showKeyHelp(const Text& promptText) {
  // Labels and prompt go into the context first, since the display call is given nothing else to
  // work from.
  setKeyLabels(context_, offeredKeys(currentPage()));
  context_.frame.promptText = promptText;
  qdn::showKeyHelp(context_);
}

// The page's keys with what each does on this form.
std::vector<OfferedKey> FormRun::offeredKeys(const FormPage& page) {
  std::vector<OfferedKey> keys;
  for (const FormKey& key : page.keys) {
    KeyAction run;
    switch (key.role) {
      case KeyRole::previousField: run = [this](ProgramContext&) { previousField(); }; break;
      case KeyRole::enter: break;  // the editor takes it as Enter
      case KeyRole::turnBack: run = [this](ProgramContext&) { turnBack(); }; break;
      case KeyRole::turnOn: run = [this](ProgramContext&) { turnOn(); }; break;
      case KeyRole::leaveProgram: run = [](ProgramContext& c) { leaveToMenu(c); }; break;
      // Copies the function, so the action does not depend on the page's key list staying in
      // place.
      case KeyRole::own: run = [this, own = key.run](ProgramContext&) { own(*this); }; break;
    }
    keys.push_back({key.key, key.action, key.label, run});
  }
  return keys;
}

ActionTables FormRun::tablesOf(const FormPage& page) {
  ActionTables tables;
  // Registered first, so that a page's own action 1, added below, takes precedence.
  tables.onEscape(leaveAction, [](ProgramContext& c) { leaveToMenu(c); });
  auto onForm = [this](const std::function<void(FormRun&)>& run) {
    return [this, run](ProgramContext&) { run(*this); };
  };
  for (const FormEscape& escape : page.otherEscapes)
    tables.onEscape(escape.action, onForm(escape.run));
  if (page.escape.run) tables.onEscape(page.escape.action, onForm(page.escape.run));
  addKeyActions(tables, offeredKeys(page));
  return tables;
}

RangePrompts customerRangePrompts(int highest, int length) {
  Text bound = numberText(static_cast<Number>(highest)) + "): ";
  auto led = [length](const Text& prompt) {
    // Signed arithmetic: a prompt longer than length gives a negative lead, which becomes 0 and
    // leaves the prompt uncut. For highest 250 the prompt has 34 characters, so length 40 puts 6
    // blanks before it; for 9999 it has 35 and gets 5.
    int lead = length - static_cast<int>(prompt.size());
    return Text(static_cast<std::size_t>(lead > 0 ? lead : 0), ' ') + prompt;
  };
  return {led("START AT CUSTOMER NUMBER (1-" + bound), led("  END AT CUSTOMER NUMBER (1-" + bound)};
}

}  // namespace qdn
