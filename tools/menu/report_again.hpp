// What can be done again with a shelved job: its kept bytes sent to the station's printer as
// they were (through the printer of the menu's platform, the station's own sink), or drawn into
// a PDF beside them by the preview's renderer. A failure of either is a PlatformError naming
// the printer or the PDF, for the error screen.
#pragma once

#include <string>

#include "frame/program_context.hpp"
#include "platform/report_shelf.hpp"

namespace qdn {

// The bytes again, none added: the printer's own line breaks are off, as the kept bytes have
// them already. Esc while the printer is still at the job gives it up.
void printAgain(ProgramContext& context, std::string_view bytes);

// "DIRECTORY/STEM.pdf", drawn by prn2pdf beside this program. Throws std::invalid_argument
// when this build has no renderer.
std::string pdfBeside(const std::string& shelf, const platform::ShelfEntry& entry,
                      const std::string& renderer = {});

}  // namespace qdn
