// What a check of the store finds: one line per finding, marked OK, NOTE (worth knowing, harms
// nothing) or FAULT (damage or a station that cannot work), naming the file and the record.
// A line that can be mended safely carries the mend; nothing is mended unless a user asks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qdn::look {

enum class Mark { ok, note, fault };

// The repairs that are safe: each touches one file, under the locks the programs take.
enum class MendKind {
  none,
  recountCounters,     // MERCH.FIL's counters in KEYS.FIL record 6 set to a recount
  cutPartialRecord,    // the file cut to its whole records, a copy kept as FILE.BAK
  removeLeftover,      // a temporary file of an interrupted save, no longer held
  removeEmptyInvoice,  // an empty invoice file that a look-up made
};

struct Mend {
  MendKind kind = MendKind::none;
  std::string path;                 // the file it changes
  std::uintmax_t keepBytes = 0;     // cutPartialRecord: the length of the whole records
  std::uintmax_t checkedBytes = 0;  // cutPartialRecord: the size the check saw
  long saver = 0;                   // removeLeftover: the process that was saving
};

struct CheckLine {
  Mark mark = Mark::ok;
  std::string file;    // "CUSTA-1.FIL", or what was checked ("data directory")
  std::string record;  // "record 12", "line 49"; "" for the file as a whole
  std::string words;
  Mend mend{};

  bool mendable() const { return mend.kind != MendKind::none; }
};

using CheckLines = std::vector<CheckLine>;

// Where the checks look: prefixes as the hand-over state holds them ("" for the current
// directory, else ending in "/").
struct Store {
  std::string dataDirectory;
  std::string sortDirectory;
  std::string programDirectory;
  std::string settingsPath;  // the settings file the station was set from; "" for none
  std::string printerDestination;
  std::string todayText;  // "MM-DD-YYYY"
};

// "OK   ", "NOTE ", "FAULT".
std::string markText(Mark mark);
// The line as listed and printed: "FAULT CUSTA-1.FIL record 12: ...".
std::string lineText(const CheckLine& line);
// The worst mark of the lines (ok for none).
Mark worstMark(const CheckLines& lines);

}  // namespace qdn::look
