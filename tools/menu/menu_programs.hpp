// What the menu offers: the seven programs of the back office by menu choice, the stand-ins of
// the suite's other programs by function key, and which of them a token in slot 8 comes from.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/program_traits.hpp"

namespace qdn {

struct BackOfficeProgram {
  ProgramId id;
  std::string_view description;
};

// Choice n is entry n - 1.
inline constexpr std::array<BackOfficeProgram, 7> backOfficePrograms{{
    {ProgramId::cuslabel, "Customer mailing labels"},
    {ProgramId::cusstats, "Customer statistics"},
    {ProgramId::invregst, "Invoice register"},
    {ProgramId::franlog, "Franchise daily log"},
    {ProgramId::merch, "Merchandise item editor"},
    {ProgramId::misclist, "Misc. rental item listing"},
    {ProgramId::plyrlist, "Player listing"},
}};

struct MenuKey {
  int key;                    // function key 1..10
  std::string_view program;   // "RENT.EXE"
  bool fromRentalsDirectory;  // started from rentalsDirectory, not programDirectory
  std::string_view description = {};  // the menu's line for a program that is no stand-in
};

inline constexpr std::array<MenuKey, 3> menuKeys{{
    {8, "RENT.EXE", true},
    {9, "FRANPRNT.EXE", false, "Weekly and monthly franchise reports"},
    {10, "LOOK.EXE", false, "Store check: the data files and the station"},
}};

// "CUSLABEL.EXE" without its ".EXE".
std::string_view programStem(std::string_view programName);

// The program that came back with this token in slot 8, when the menu had last started
// `started` ("" for none): the started one when the token is its own or belongs to no program
// the menu knows (FRANLOG may hand over to FRANPRNT, an error screen to LOOK); else the owner of
// the token. "" when nothing tells.
std::string returningProgram(std::string_view token, std::string_view started);

// The menu's line for a program that came back having printed nothing: "Returned from
// CUSLABEL" (the token itself is no news to the staff).
std::string returnedLine(std::string_view token, std::string_view started);

}  // namespace qdn
