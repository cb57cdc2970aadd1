#include "tools/menu/menu_programs.hpp"

#include <vector>

#include "tools/sibling/stand_ins.hpp"

namespace qdn {

namespace {

// Every program whose exit writes this token (MISCLIST and PLYRLIST share theirs).
std::vector<std::string_view> ownersOf(std::string_view token) {
  std::vector<std::string_view> owners;
  for (const BackOfficeProgram& program : backOfficePrograms)
    if (traitsOf(program.id).exitToken == token)
      owners.push_back(programStem(traitsOf(program.id).programName));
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
  for (std::string_view owner : owners)
    if (owner == started) return std::string(started);
  return std::string(owners.empty() ? started : owners.front());
}

std::string returnedLine(std::string_view token, std::string_view started) {
  std::string program = returningProgram(token, started);
  return program.empty() ? "Returned to the menu" : "Returned from " + program;
}

}  // namespace qdn
