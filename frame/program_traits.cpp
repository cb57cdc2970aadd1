#include "frame/program_traits.hpp"

#include <array>

namespace qdn {

namespace {

constexpr std::string_view reportsMenu = "PROCEEDING TO REPORTS MENU";
constexpr std::string_view returningMenu = "RETURNING TO REPORTS MENU";

constexpr std::array<ProgramTraits, 7> table{{
    {ProgramId::cuslabel, "CUSLABEL.EXE", true, true, true, false, 23, true, false, true,
     reportsMenu, "CUSLABEL"},
    {ProgramId::cusstats, "CUSSTATS.EXE", true, true, false, false, 21, false, false, false,
     reportsMenu, "MTOKF"},
    {ProgramId::invregst, "INVREGST.EXE", true, false, true, false, 21, false, false, false,
     returningMenu, "INVREGST"},
    {ProgramId::franlog, "FRANLOG.EXE", true, false, true, true, 21, false, true, false,
     returningMenu, "MTOKA"},
    {ProgramId::merch, "MERCH.EXE", false, true, false, true, 23, false, false, false,
     "PROCEEDING TO INVENTORY MAINTENANCE MENU", "10"},
    {ProgramId::misclist, "MISCLIST.EXE", true, true, true, false, 21, false, false, false,
     reportsMenu, "MTOKE"},
    {ProgramId::plyrlist, "PLYRLIST.EXE", true, true, true, false, 21, false, false, false,
     reportsMenu, "MTOKE"},
}};

}  // namespace

const ProgramTraits& traitsOf(ProgramId id) { return table.at(static_cast<std::size_t>(id)); }

ProgramTraits siblingTraits(std::string_view programName) {
  return ProgramTraits{ProgramId::sibling, programName, true, false, true, false, 21, false,
                       false, false, "", ""};
}

}  // namespace qdn
