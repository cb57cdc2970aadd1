// The printer destination of the settings said in words for the staff: which file, device,
// queue or preview folder the reports go to.
#pragma once

#include <string>
#include <string_view>

namespace qdn {

// "file /srv/store/PRINTER.OUT", "device /dev/usb/lp0", "queue FRONT (lp -d FRONT -o raw)",
// "command lpr", "PDF preview in /srv/store/pdf/"; the text itself when it names no kind.
std::string printerInWords(std::string_view destination);

}  // namespace qdn
