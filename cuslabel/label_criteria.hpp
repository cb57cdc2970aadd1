// The criteria of the mailing labels as the program starts: the defaults of the 60 entries,
// the right-aligned city names of page 2, and the highest customer number of each store read
// from KEYS.FIL once; with the names of the five label formats.
#pragma once

#include <array>
#include <string_view>

#include "cuslabel/label_program.hpp"

namespace qdn::cuslabel {

inline constexpr int formatCount = 5;
inline constexpr int cityLabelWidth = 15;

// Everything the form needs before it is first shown; KEYS.FIL must be open (startProgram).
void startLabelProgram(ProgramContext& context, LabelProgram& program);

// The defaults of LabelCriteria; the last customer number is the highest of store 1.
std::array<Text, criteriaCount + 1> defaultCriteria(int highestOfFirstStore);
// City c (1..25) of option group 6: trailing blanks cut, at most 15 characters, right-aligned.
std::array<Text, cityCount + 1> cityLabels(const HandOverState& state);

// The description of label format 1..5 as page 2 shows it; "" for any other number.
std::string_view formatDescription(int format);

// The store of entry 2 as a number: 1..4, 0 for "A" (all stores).
int chosenStore(const LabelProgram& program);
// The highest customer number of store 1..4; 0 for any other store (all stores).
int highestOfStore(const LabelProgram& program, int store);
// Entry 29 as a number.
int chosenFormat(const LabelProgram& program);

}  // namespace qdn::cuslabel
