// KEYS.FIL and the network rule every record file is opened by. A field is rewritten by
// reading its whole record and writing it back, so the other seven fields keep their bytes.
#include "frame/keys_file.hpp"

#include <stdexcept>

#include "frame/numbers.hpp"

namespace qdn {

namespace {

std::size_t offsetOf(int f) {
  if (f < 1 || f > KeysFile::fieldCount)
    throw std::out_of_range("KEYS.FIL has no field " + std::to_string(f));
  return static_cast<std::size_t>((f - 1) * KeysFile::fieldWidth);
}

// The text cut or blank-padded to the width of a field.
std::string fieldText(std::string_view text) {
  std::string field(text.substr(0, KeysFile::fieldWidth));
  field.resize(KeysFile::fieldWidth, ' ');
  return field;
}

}  // namespace

void openShared(const HandOverState& state, platform::RecordFile& file, const std::string& path,
                int recordLength) {
  auto sharing = inNetworkMode(state) ? platform::Sharing::denyNone : platform::Sharing::singleUser;
  file.open(path, recordLength, sharing);
}

void KeysFile::open(const HandOverState& state) {
  openShared(state, file_, state.dataDirectory + "KEYS.FIL", recordLength);
}

std::string KeysFile::field(int record, int f) const {
  std::size_t offset = offsetOf(f);
  return file_.read(record).substr(offset, fieldWidth);
}

double KeysFile::number(int record, int f) const { return textToNumber(field(record, f)); }

void KeysFile::setField(int record, int f, std::string_view text) {
  std::size_t offset = offsetOf(f);
  std::string data = file_.read(record);
  data.replace(offset, fieldWidth, fieldText(text));
  file_.write(record, data);
}

void KeysFile::setNumber(int record, int f, Number value) {
  setField(record, f, numberText(value));
}

std::array<std::string, KeysFile::fieldCount> KeysFile::readRecord(int record) const {
  std::string data = file_.read(record);
  std::array<std::string, fieldCount> fields;
  for (int f = 1; f <= fieldCount; ++f) fields[f - 1] = data.substr(offsetOf(f), fieldWidth);
  return fields;
}

void KeysFile::writeRecord(int record, const std::array<std::string, fieldCount>& fields) {
  std::string data;
  for (const std::string& text : fields) data += fieldText(text);
  file_.write(record, data);
}

}  // namespace qdn
