/*
 * Works out which program a token in slot 8 speaks for, and words the menu's line about it. The
 * exit tokens in the traits are searched for all owners, and the started program's name settles
 * which of several is meant.
 */
#include "tools/menu/menu_programs.hpp"

#include <vector>

#include "tools/sibling/stand_ins.hpp"

namespace qdn {

namespace {

// Every program whose exit writes this token (MISCLIST and PLYRLIST share theirs): the programs
// with a traits row, then the stand-ins.
std::vector<std::string_view> ownersOf(std::string_view token) {
  std::vector<std::string_view> owners;
  // ProgramId::sibling is the bound and is left out; the ids below it must run from 0 without
  // gaps.
  for (int id = 0; id < static_cast<int>(ProgramId::sibling); ++id) {
    const ProgramTraits& traits = traitsOf(static_cast<ProgramId>(id));
    if (traits.exitToken == token) owners.push_back(programStem(traits.programName));
  }
  for (const StandIn& standIn : standIns())
    if (standIn.traits.exitToken == token)
      owners.push_back(programStem(standIn.traits.programName));
  return owners;
}

}  // namespace

std::string_view programStem(std::string_view programName) {
  if (programName.ends_with(".EXE")) programName.remove_suffix(4);
  return programName;
}

std::string returningProgram(std::string_view token, std::string_view started) {
  std::vector<std::string_view> owners = ownersOf(token);
  // A shared token has several owners, so the started program is looked for first; taking the
  // front at once could name MISCLIST after a run of PLYRLIST.
  for (std::string_view owner : owners)
    if (owner == started) return std::string(started);
  return std::string(owners.empty() ? started : owners.front());
}

std::string returnedLine(std::string_view token, std::string_view started) {
  std::string program = returningProgram(token, started);
  return program.empty() ? "Returned to the menu" : "Returned from " + program;
}

}  // namespace qdn
