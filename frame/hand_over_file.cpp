// The hand-over file: "QDNHAND", a version byte, every member of the state in one fixed order,
// then a CRC-32 of all that. Texts are a 32-bit length and their bytes; a number is its IEEE
// single bits, a double its IEEE double bits, an integer 16 bits; all little-endian. Nothing in
// the file is trusted before it is checked: lengths against what is left, the exact size, the
// checksum.
#include "frame/hand_over_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/error.hpp"
#include "platform/file_checks.hpp"
#include "platform/descriptor.hpp"

namespace qdn {

namespace {

constexpr std::string_view magic = "QDNHAND";
constexpr unsigned char formatVersion = 3;
constexpr std::size_t headerSize = 8;    // magic and version
constexpr std::size_t checksumSize = 4;
constexpr std::uint32_t longestText = 1 << 20;

// Every member of the state, in the order of the file. The writer and the reader both walk the
// state through this one list.
template <class State, class Visit>
void visitMembers(State& s, Visit& visit) {
  visit(s.handOverText); visit(s.colorTable); visit(s.colorTableInt);
  visit(s.functionKeyAction); visit(s.functionKeyLabel); visit(s.pageReference);
  visit(s.altKeyMacro); visit(s.borderLine); visit(s.clearWindowCode);
  visit(s.programDirectory); visit(s.dataDirectory); visit(s.sortDirectory);
  visit(s.storeNumberText); visit(s.displayType); visit(s.soundSetting);
  visit(s.formFeedText); visit(s.bellText); visit(s.cursorBlockText);
  visit(s.messagePause); visit(s.keyboardIdleLimit);
  auto& p = s.printerCodes;
  visit(p.condensedOn); visit(p.condensedOff); visit(p.lineSpacing8); visit(p.lineSpacing6);
  visit(p.printerExtra1); visit(p.printerExtra2); visit(p.underlineOn); visit(p.underlineOff);
  visit(p.specialPrintOn); visit(p.specialPrintOff); visit(p.doubleWidthOn);
  visit(p.doubleWidthOff); visit(p.printerReset);
  visit(s.cumulativeDays); visit(s.monthDaysInt); visit(s.monthDays); visit(s.monthDaysText);
  visit(s.monthAbbrev); visit(s.dayName); visit(s.hourLabel);
  visit(s.companyText); visit(s.companyNumber); visit(s.dailyText); visit(s.optionText);
  visit(s.priceTable); visit(s.priceTableB);
  visit(s.passwordLevel);
  visit(s.station.printerDestination); visit(s.station.masterPassword);
  visit(s.station.driveDirectories);
  visit(s.station.previewLeftMargin); visit(s.station.previewTopOfForm);
  visit(s.station.exportDirectory);
  visit(s.station.settingsFile);
  auto& e = s.shownError;
  visit(e.number); visit(e.message); visit(e.program); visit(e.location); visit(e.device);
  visit(s.station.reportShelf); visit(s.station.reportShelfKeep);
}

class Encoder {
 public:
  void operator()(const Text& text) {
    unsigned32(static_cast<std::uint32_t>(text.size()));
    bytes_ += text;
  }
  void operator()(Number value) { unsigned32(std::bit_cast<std::uint32_t>(value)); }
  void operator()(double value) { unsigned64(std::bit_cast<std::uint64_t>(value)); }
  void operator()(Integer value) { little(static_cast<std::uint16_t>(value), 2); }
  template <class T, std::size_t n>
  void operator()(const std::array<T, n>& entries) {
    for (const T& entry : entries) (*this)(entry);
  }
  void unsigned32(std::uint32_t value) { little(value, 4); }
  void unsigned64(std::uint64_t value) { little(value, 8); }
  std::string& bytes() { return bytes_; }

 private:
  void little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  std::string bytes_;
};

// Reads the members from the bytes between the header and the checksum; `what` names the
// source in the messages ("the hand-over file /run/user/1000/qdn-handover-x1Yz2a").
class Decoder {
 public:
  Decoder(std::string_view body, const std::string& what) : body_(body), what_(what) {}

  void operator()(Text& text) {
    std::uint32_t length = unsigned32();
    if (length > longestText)
      fail("is damaged (a text of " + std::to_string(length) + " bytes)");
    text.assign(take(length));
  }
  void operator()(Number& value) { value = std::bit_cast<Number>(unsigned32()); }
  void operator()(double& value) { value = std::bit_cast<double>(little(8)); }
  void operator()(Integer& value) {
    value = std::bit_cast<Integer>(static_cast<std::uint16_t>(little(2)));
  }
  template <class T, std::size_t n>
  void operator()(std::array<T, n>& entries) {
    for (T& entry : entries) (*this)(entry);
  }

  std::size_t left() const { return body_.size() - position_; }
  [[noreturn]] void fail(const std::string& problem) const {
    throw HandOverFileError(what_ + " " + problem);
  }

 private:
  std::string_view take(std::size_t count) {
    if (count > left()) fail("is damaged (truncated)");
    std::string_view part = body_.substr(position_, count);
    position_ += count;
    return part;
  }
  std::uint32_t unsigned32() { return static_cast<std::uint32_t>(little(4)); }
  std::uint64_t little(std::size_t count) {
    std::string_view part = take(count);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
      value |= std::uint64_t{static_cast<unsigned char>(part[i])} << (8 * i);
    return value;
  }

  std::string_view body_;
  std::size_t position_ = 0;
  const std::string& what_;
};

constexpr std::array<std::uint32_t, 256> crcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t checksumAt(std::string_view bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < checksumSize; ++i)
    value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return value;
}

// Magic and version; a prefix of the magic alone counts as truncated.
void checkHeader(std::string_view bytes, const std::string& what) {
  std::size_t compared = std::min(bytes.size(), magic.size());
  if (bytes.substr(0, compared) != magic.substr(0, compared))
    throw HandOverFileError(what + " is not a hand-over file of this suite");
  if (bytes.size() < headerSize + checksumSize)
    throw HandOverFileError(what + " is damaged (truncated)");
  auto version = static_cast<unsigned char>(bytes[magic.size()]);
  if (version != formatVersion)
    throw HandOverFileError(what + " has format version " + std::to_string(version) +
                            "; this program reads version " + std::to_string(formatVersion));
}

HandOverState decode(std::string_view bytes, const std::string& what) {
  checkHeader(bytes, what);
  std::size_t bodyEnd = bytes.size() - checksumSize;
  Decoder decoder(bytes.substr(headerSize, bodyEnd - headerSize), what);
  HandOverState state;
  visitMembers(state, decoder);
  if (decoder.left() != 0)
    decoder.fail("is damaged (" + std::to_string(decoder.left()) + " bytes too many)");
  if (checksumAt(bytes.substr(bodyEnd)) != handOverChecksum(bytes.substr(0, bodyEnd)))
    decoder.fail("is damaged (its checksum does not match)");
  return state;
}

// --- the file ---

[[noreturn]] void failWriting(const std::string& path, int error) {
  throw toProgramError(platform::PlatformError(platform::failureFromErrno(error), path, {}, error));
}

// The encoded state into a new file already open, made durable before it is closed.
bool writeState(platform::Descriptor& file, const HandOverState& state) {
  std::string bytes = encodeHandOverState(state);
  std::string_view rest = bytes;
  if (::fchmod(file.get(), S_IRUSR | S_IWUSR) != 0) return false;
  while (!rest.empty()) {
    ssize_t written = ::write(file.get(), rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fsync(file.get()) == 0 && file.close();
}

// Writes into the file mkstemp makes of the pattern; false (errno set, nothing left) on failure.
bool createWith(std::string& pattern, const HandOverState& state) {
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  platform::Descriptor file(fd);
  if (writeState(file, state)) return true;
  int error = errno;
  ::unlink(pattern.c_str());
  errno = error;
  return false;
}

std::string readAll(int fd, const std::string& what) {
  std::string bytes;
  std::array<char, 65536> buffer{};
  for (;;) {
    ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw HandOverFileError(what + " cannot be read: " + std::strerror(errno));
    if (count == 0) return bytes;
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  }
}

std::string octalMode(mode_t mode) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%04o", static_cast<unsigned>(mode & 07777));
  return text.data();
}

// The file names programDirectory, whose programs the next program executes: one that another
// user could have planted or changed is never used.
void checkPrivate(int fd, const std::string& what) {
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    throw HandOverFileError(what + " cannot be read: " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw HandOverFileError(what + " is not a regular file");
  if (info.st_uid != ::geteuid())
    throw HandOverFileError(what + " belongs to another user; it is not used");
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    throw HandOverFileError(what + " has mode " + octalMode(info.st_mode) +
                            ", open to other users; it is not used (it must be 0600)");
}

std::vector<std::string> temporaryDirectories() {
  std::vector<std::string> directories;
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
      directories.emplace_back(value);
  directories.emplace_back("/tmp");
  for (std::string& directory : directories)
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directories;
}

// --- names, and the files left behind ---

// "qdn-handover-1000-4711-": the user, then the process of the chain. A chain of programs
// hands over by exec, so the process lives as long as the chain; a file whose process is gone
// was left behind by a chain that was killed.
std::string userPrefix() { return "qdn-handover-" + std::to_string(::geteuid()) + "-"; }

// The process in a name of this user's prefix; 0 when the rest is not "<pid>-...".
pid_t processInName(std::string_view rest) {
  pid_t pid = 0;
  std::size_t digits = 0;
  for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
    if (pid > 99999999) return 0;
    pid = pid * 10 + (rest[digits] - '0');
  }
  return digits > 0 && digits < rest.size() && rest[digits] == '-' ? pid : 0;
}

bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A file of this user's prefix whose process no longer runs, if it is this user's regular file.
void removeIfStale(int directory, const char* name, std::string_view prefix) {
  std::string_view entry(name);
  if (!entry.starts_with(prefix)) return;
  pid_t pid = processInName(entry.substr(prefix.size()));
  if (pid <= 0 || pid == ::getpid() || !processGone(pid)) return;
  struct stat info {};
  if (::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) ::unlinkat(directory, name, 0);
}

void removeStaleFiles(const std::string& directoryPath) {
  DIR* directory = ::opendir(directoryPath.c_str());
  if (directory == nullptr) return;
  std::string prefix = userPrefix();
  while (const dirent* entry = ::readdir(directory))
    removeIfStale(::dirfd(directory), entry->d_name, prefix);
  ::closedir(directory);
}

// --- deletion on a signal ---

// A hang-up, a termination or an interrupt from outside (the terminal's Ctrl-C arrives as a
// key) deletes the guarded file, then takes the course it would have taken: the handler from
// before runs (ncurses puts the terminal back), or the default ends the process. The path is
// changed only with these signals blocked, so the handler never sees half of one.
constexpr std::array<int, 3> endingSignals{SIGHUP, SIGTERM, SIGINT};
std::array<char, PATH_MAX> guardedPath{};
volatile std::sig_atomic_t pathGuarded = 0;
std::array<struct sigaction, endingSignals.size()> actionsBefore{};
bool handlersInstalled = false;

void onEndingSignal(int number) {
  int saved = errno;
  if (pathGuarded != 0) ::unlink(guardedPath.data());
  pathGuarded = 0;
  for (std::size_t i = 0; i < endingSignals.size(); ++i)
    if (endingSignals[i] == number) ::sigaction(number, &actionsBefore[i], nullptr);
  ::raise(number);  // blocked until this returns, then taken by the action from before
  errno = saved;
}

// A signal ignored (a program started by nohup) stays ignored: it ends nothing.
void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  for (std::size_t i = 0; i < endingSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int other : endingSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART;
    ::sigaction(endingSignals[i], &action, &actionsBefore[i]);
    if (actionsBefore[i].sa_handler == SIG_IGN)
      ::sigaction(endingSignals[i], &actionsBefore[i], nullptr);
  }
}

class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int number : endingSignals) sigaddset(&blocked, number);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before_);
  }
  ~EndingSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace

std::uint32_t handOverChecksum(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (char byte : bytes) c = crcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

std::string encodeHandOverState(const HandOverState& state) {
  Encoder encoder;
  encoder.bytes() += magic;
  encoder.bytes() += static_cast<char>(formatVersion);
  visitMembers(state, encoder);
  encoder.unsigned32(handOverChecksum(encoder.bytes()));
  return std::move(encoder.bytes());
}

HandOverState decodeHandOverState(std::string_view bytes) {
  return decode(bytes, "the hand-over state");
}

void writeHandOverFile(const std::string& path, const HandOverState& state) {
  std::string temporary = path + ".XXXXXX";
  if (!createWith(temporary, state)) failWriting(path, errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    failWriting(path, error);
  }
}

HandOverState readHandOverFile(const std::string& path) {
  std::string what = "the hand-over file " + path;
  // Non-blocking, so that a FIFO in its place cannot hang the program before it is refused.
  platform::Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) throw HandOverFileError(what + " cannot be opened: " + std::strerror(errno));
  checkPrivate(file.get(), what);
  // The file is a few KB; one of gigabytes is refused before a byte of it is read.
  struct stat info {};
  if (::fstat(file.get(), &info) != 0)
    throw HandOverFileError(what + " cannot be read: " + std::strerror(errno));
  if (static_cast<unsigned long long>(info.st_size) > platform::wholeFileCap)
    throw HandOverFileError(what + " is larger than " + std::to_string(platform::wholeFileCap) +
                            " bytes, far more than a hand-over file holds; it is not used");
  return decode(readAll(file.get(), what), what);
}

// The files of chains killed before they could delete theirs go first.
std::string createHandOverFile(const HandOverState& state) {
  std::string pattern;
  int error = 0;
  std::string name = userPrefix() + std::to_string(::getpid()) + "-XXXXXX";
  std::vector<std::string> directories = temporaryDirectories();
  for (const std::string& directory : directories) removeStaleFiles(directory);
  for (const std::string& directory : directories) {
    pattern = directory + "/" + name;
    if (createWith(pattern, state)) {
      guardHandOverFile(pattern);
      return pattern;
    }
    error = errno;
  }
  failWriting(pattern, error);
}

void guardHandOverFile(const std::string& path) {
  EndingSignalsBlocked blocked;
  installHandlers();
  pathGuarded = 0;
  if (path.empty() || path.size() >= guardedPath.size()) return;
  std::copy(path.begin(), path.end(), guardedPath.begin());
  guardedPath[path.size()] = '\0';
  pathGuarded = 1;
}

void deleteHandOverFile(const std::string& path) {
  if (path.empty()) return;
  EndingSignalsBlocked blocked;
  if (pathGuarded != 0 && path == guardedPath.data()) pathGuarded = 0;
  ::unlink(path.c_str());
}

}  // namespace qdn
