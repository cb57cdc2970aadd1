// How the demo store reaches the disk: each file is built in memory and written in one go,
// record files as their bytes, line files with the CR LF line ends of DOS. Helpers for the
// texts that go into them: money as decimal text with two decimals, configuration items
// quoted where the item format needs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qdn::demo {

// Replaces path with exactly these bytes, a whole number of records of recordLength.
void writeRecordFile(const std::string& path, int recordLength, std::string_view bytes);
// Replaces path with the lines, each ended by CR LF.
void writeLineFile(const std::string& path, const std::vector<std::string>& lines);

// An amount of cents as "12.50", "-3.05", "0.00".
std::string moneyText(long long cents);
// A text item of a configuration file: quoted when unquoted it would not read back as itself
// (empty, a comma, blanks at either end, a leading quote).
std::string itemText(std::string_view text);

// A number left-padded with zeros to width digits: "07".
std::string zeroPadded(long long value, int width);

}  // namespace qdn::demo
