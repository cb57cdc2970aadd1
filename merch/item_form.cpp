// The form on the frame's form engine: the field tables drive entry and display, the hooks add
// the checks that are the item's own (F or L, never the empty-cell mark, dates), the key table
// adds abort and item stepping, and Esc saves.
#include "merch/item_form.hpp"

#include <string>

#include "frame/dates.hpp"
#include "frame/field_types.hpp"
#include "frame/form_pages.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"
#include "merch/item_form_pages.hpp"

namespace qdn::merch {

namespace {

constexpr int saveAction = 6;
constexpr std::string_view formTitle = "EDIT MERCHANDISE ITEM NUMBER ";

enum class Direction { previous, next };

class ItemForm {
 public:
  ItemForm(ProgramContext& context, MerchProgram& program) : context_(context), program_(program) {}

  FormEnd run();

 private:
  FormPage page(int number);
  std::vector<FormKey> keys(int number);
  void draw(FormRun& run, int number);
  Verdict check(const FormField& field, Text& typed);
  void save(FormRun& run);
  void abort(FormRun& run);
  void step(FormRun& run, Direction direction);
  bool moveToItem(Direction direction);

  ProgramContext& context_;
  MerchProgram& program_;
  FormEnd end_ = FormEnd::saved;
  bool stepped_ = false;
  bool opening_ = false;  // the first page drawn for this item; a page switch is not
};

std::vector<FormKey> ItemForm::keys(int number) {
  const bool first = number == 1;
  std::vector<FormKey> offered = {
      {1, first ? 3 : 4, "CURSOR\x18", KeyRole::previousField, {}},
      {2, 1, "CURSOR\x19", KeyRole::enter, {}},
  };
  auto turn = [this, first](FormRun& run) {
    program_.keepPosition = false;
    clearWindow(context_, 2, 1, 21, 80);
    run.turnTo(first ? 2 : 1);
  };
  offered.push_back({3, first ? 2 : 1, " PAGE\x1b ", KeyRole::own, turn});
  offered.push_back({4, first ? 2 : 1, " PAGE\x1a ", KeyRole::own, turn});
  if (!program_.isNewItem) {
    offered.push_back({5, 2, " ITEM\x1b ", KeyRole::own,
                       [this](FormRun& run) { step(run, Direction::previous); }});
    offered.push_back(
        {6, 2, " ITEM\x1a ", KeyRole::own, [this](FormRun& run) { step(run, Direction::next); }});
  }
  offered.push_back({10, 1, " ABORT ", KeyRole::own, [this](FormRun& run) { abort(run); }});
  return offered;
}

FormPage ItemForm::page(int number) {
  FormPage page;
  for (const ItemField& field : itemFieldsOf(number)) page.fields.push_back(field.form);
  page.keys = keys(number);
  page.escape = {saveAction, [this](FormRun& run) { save(run); }};
  page.draw = [this, number](FormRun& run, bool) { draw(run, number); };
  page.value = [this](const FormField& f) {
    const Text text = fieldText(program_.editBuffer, f.entry);
    return f.type == fieldTypes::text ? text : trimRight(text);
  };
  page.show = [this](const FormField& f) {
    drawFieldValue(context_, program_.editBuffer, f.entry);
  };
  page.check = [this](const FormField& f, Text& typed) { return check(f, typed); };
  page.store = [this](const FormField& f, const Text& typed) {
    setFieldText(program_.editBuffer, f.entry, typed);
    program_.itemChanged = true;
  };
  page.before = [this, number](const FormField& f) {
    program_.page = number;
    program_.field = f.entry;
  };
  return page;
}

// Page 1 shows the frame and the key help; with keep-position only the number in the title
// changes and the labels stay. Page 2 is reached from page 1 or by stepping: the title stays.
void ItemForm::draw(FormRun& run, int number) {
  const Text item = numberText(static_cast<Number>(recordToItemNumber(program_.r)));
  const bool kept = program_.keepPosition;
  if (kept) {
    writeAt(context_, 1, 38, item + "  " + std::string(3, '\xCD'), 7);
    if (number == 1) writeAt(context_, 3, 29, std::string(50, ' '));
  } else if (number == 1 && opening_) {
    showFrame(context_, std::string(formTitle) + item, 2);
  }
  opening_ = false;
  if (number == 1) run.showKeyHelp("[Esc] = SAVE & EXIT.");
  writeAt(context_, 3, 1, number == 1 ? " PAGE 1 OF 2 " : " PAGE 2 OF 2 ", 3);
  if (!kept) drawPageTexts(context_, number);
  drawPageValues(context_, program_.editBuffer, number);
  program_.keepPosition = false;
}

// The unit may never be the empty-cell mark, whatever the case it was typed in; the costing
// method is F or L; a date is checked and normalised (the check beeps of its own).
Verdict ItemForm::check(const FormField& field, Text& typed) {
  if (field.entry == 3) return typed == "XX" ? Verdict::reject : Verdict::accept;
  if (field.entry == 5) return typed == "F" || typed == "L" ? Verdict::accept : Verdict::reject;
  if (field.type != fieldTypes::date) return Verdict::accept;
  validateDate(context_.state, context_.date, typed, [this] { beep(context_); });
  return context_.date.dateError == 0 ? Verdict::accept : Verdict::rejectQuietly;
}

void ItemForm::save(FormRun& run) {
  end_ =
      saveItem(context_, program_) == SaveResult::cellInUse ? FormEnd::cellInUse : FormEnd::saved;
  run.finish();
}

void ItemForm::abort(FormRun& run) {
  program_.itemChanged = false;
  save(run);
}

// Saves, then the previous or next existing item, wrapping at both ends; a round that meets no
// item (all removed meanwhile) ends the form with a beep.
void ItemForm::step(FormRun& run, Direction direction) {
  program_.keptPage = program_.page;
  program_.keptField = program_.field;
  program_.keepPosition = true;
  save(run);
  if (end_ != FormEnd::saved) return;
  if (!moveToItem(direction)) {
    program_.keepPosition = false;
    beep(context_);
    end_ = FormEnd::noItemLeft;
    return;
  }
  stepped_ = true;
}

bool ItemForm::moveToItem(Direction direction) {
  const int highest = program_.highestAtPrompt;
  int r = program_.r;
  for (int tried = 0; tried < highest; ++tried) {
    if (direction == Direction::previous) {
      r = r <= 1 ? highest : r - 1;
    } else {
      r = r >= highest ? 1 : r + 1;
    }
    MerchandiseRecord item = program_.items.readMerchandise(r);
    if (isEmptyCell(item)) continue;
    program_.r = r;
    program_.editBuffer = item;
    return true;
  }
  return false;
}

FormEnd ItemForm::run() {
  FormRun form(context_, {page(1), page(2)});
  context_.frame.framePage = 1;
  do {
    stepped_ = false;
    opening_ = true;
    end_ = FormEnd::saved;
    if (program_.keepPosition) {
      form.run(program_.keptPage, program_.keptField);
    } else {
      form.run(1);
    }
  } while (stepped_);
  context_.frame.framePage = 0;
  return end_;
}

}  // namespace

SaveResult saveItem(ProgramContext& context, MerchProgram& program) {
  for (int k : {1, 2, 3, 4, 5, 6, 10})
    context.state.functionKeyAction[static_cast<std::size_t>(k)] = 0;
  if (!program.itemChanged) return SaveResult::saved;
  program.itemChanged = false;
  const SaveResult result =
      program.isNewItem ? saveNewItem(program.files(context), program.r, program.editBuffer)
                        : saveEditedItem(program.files(context), program.r, program.editBuffer);
  if (result == SaveResult::cellInUse) program.itemChanged = true;
  return result;
}

FormEnd merchandiseForm(ProgramContext& context, MerchProgram& program) {
  return ItemForm(context, program).run();
}

}  // namespace qdn::merch
