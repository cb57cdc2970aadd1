// The station: the settings file (it says which programs and printer commands run, so it must
// be this user's or root's and writable by nobody else), the directories, the printer, and
// whether the data directory's file system keeps record locks between two opens of a file, as
// the stations sharing it rely on.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "frame/numbers.hpp"
#include "frame/program_start.hpp"
#include "look/checks.hpp"
#include "platform/directory.hpp"
#include "platform/file_checks.hpp"
#include "platform/file_facts.hpp"
#include "platform/platform_error.hpp"
#include "platform/record_lock.hpp"

namespace qdn::look {

namespace {

const std::string locksWords = "network mode needs a file system with POSIX locks";

// Takes three bits at a time from the top, giving four digits: 420 comes out as 0644, and bits
// above the lowest twelve are dropped.
std::string octal(unsigned mode) {
  std::string text;
  for (int shift = 9; shift >= 0; shift -= 3)
    text += static_cast<char>('0' + ((mode >> shift) & 7));
  return text;
}

void checkSettings(CheckLines& lines, const Store& store) {
  const std::string what = "settings file";
  if (store.settingsPath.empty()) {
    lines.push_back({Mark::note, what, "", "none found (QDN_SETTINGS, ./qdn.conf): the defaults"});
    return;
  }
  platform::FileFacts facts = platform::fileFacts(store.settingsPath);
  // Asked before checkTrusted, so a missing file or a directory gets its own words rather than a
  // refusal.
  if (!facts.regular) {
    lines.push_back({Mark::fault, store.settingsPath, "", "missing or not a plain file"});
    return;
  }
  // checkTrusted tells of a refusal by throwing, and the catch turns that into a FAULT line so the
  // later checks still run.
  try {
    platform::checkTrusted(store.settingsPath);
  } catch (const platform::PlatformError& refused) {
    lines.push_back({Mark::fault, store.settingsPath, "",
                     std::string(refused.what()) + " (owner " + std::to_string(facts.owner) +
                         ", mode " + octal(facts.mode) + "): the programs refuse it"});
    return;
  }
  lines.push_back({Mark::ok, store.settingsPath, "",
                   "owner " + std::to_string(facts.owner) + ", mode " + octal(facts.mode)});
}

void checkDirectory(CheckLines& lines, const std::string& what, const std::string& prefix,
                    bool mustWrite) {
  std::string shown = prefix.empty() ? "the current directory" : prefix;
  // An empty prefix stands for the current directory, but an empty path names no file, so a dot is
  // asked about.
  platform::FileFacts facts = platform::fileFacts(prefix.empty() ? "." : prefix);
  if (!facts.directory) {
    lines.push_back({Mark::fault, what, "", shown + " is missing"});
  } else if (mustWrite && !platform::isWritableDirectory(prefix)) {
    lines.push_back({Mark::fault, what, "", shown + " cannot be written"});
  } else {
    lines.push_back({Mark::ok, what, "", shown + (mustWrite ? ", writable" : ", present")});
  }
}

void checkMenu(CheckLines& lines, const Store& store) {
  std::string menu = executablePath(store.programDirectory, "MENU.EXE");
  if (platform::isExecutableFile(menu))
    lines.push_back({Mark::ok, "program directory", "", "the menu is there: " + menu});
  else
    lines.push_back({Mark::fault, "program directory", "",
                     "no menu program " + menu + ": a program cannot go back to the menu"});
}

// A command's program: a path as it stands, else the first directory of PATH that has it.
bool commandFound(const std::string& command) {
  // Only the first word is looked up: "lp -o raw" tests lp. With no blank, find gives npos and
  // substr takes the whole text.
  std::string program = command.substr(0, command.find(' '));
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return platform::isExecutableFile(program);
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  // start steps past each colon, and past the end after the last directory: for "/usr/bin:/bin" it
  // goes 0, 9, 14, and the loop stops because the text is 13 long.
  for (std::size_t start = 0; start <= directories.size();) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string directory = directories.substr(start, end - start);
    if (!directory.empty() && platform::isExecutableFile(directory + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

// Keeps the slash, as the prefixes in Store do: "out/job.txt" gives "out/", and a bare name gives
// "" for the current directory.
std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// "" when the destination can take a job, else what is wrong with it.
std::string printerProblem(const std::string& destination) {
  // Splits at the first colon, so the target may hold more of them. Without a colon the whole text
  // is the kind and the target is empty.
  std::size_t colon = destination.find(':');
  std::string kind = destination.substr(0, colon),
              target = colon == std::string::npos ? "" : destination.substr(colon + 1);
  if (kind == "command") return commandFound(target) ? "" : "the spool command is not found";
  if (kind == "preview")
    return platform::fileFacts(target).directory && platform::isWritableDirectory(target)
               ? ""
               : "the preview directory is missing or cannot be written";
  // A device must exist already, unlike a file, which may still be made.
  if (kind == "device")
    return platform::fileFacts(target).exists && platform::isWritableFile(target)
               ? ""
               : "the device is missing or cannot be written";
  if (kind == "file") {
    platform::FileFacts facts = platform::fileFacts(target);
    // An existing file is judged by itself; only for a new one does its directory count.
    if (facts.exists) return platform::isWritableFile(target) ? "" : "the file cannot be written";
    return platform::isWritableDirectory(directoryOf(target)) ? ""
                                                              : "its directory cannot be written";
  }
  return "not a destination (file:, device:, command: or preview:)";
}

void checkPrinter(CheckLines& lines, const Store& store) {
  std::string problem = printerProblem(store.printerDestination);
  if (problem.empty())
    lines.push_back({Mark::ok, "printer", "", store.printerDestination + " takes a job"});
  else
    lines.push_back({Mark::fault, "printer", "", store.printerDestination + ": " + problem});
}

// Two opens of one scratch file contend for one lock: the second must be refused.
std::string lockProblem(const std::string& path) {
  // Opened outside the try block, so a failure to open reaches checkLocks and is told as a scratch
  // file that cannot be made.
  platform::RecordFile first, second;
  first.open(path, 1, platform::Sharing::denyNone);
  second.open(path, 1, platform::Sharing::denyNone);
  const auto range = platform::LockRange::wholeFile();
  const auto mode = platform::LockMode::exclusive;
  try {
    // held must live until the second try is over; a lock given up sooner would let that try
    // succeed and say nothing about contention.
    platform::RecordLock held = platform::RecordLock::tryLock(first, range, mode);
    if (!held) return "the file system refused a free lock";
    platform::RecordLock both = platform::RecordLock::tryLock(second, range, mode);
    // A grant here is the failure: two stations could change the same records at once, each
    // believing it holds the lock.
    if (both) return "the file system granted one lock to two opens at once";
  } catch (const platform::PlatformError&) {
    // Catches errors of the lock calls alone; a plain refusal comes back as a lock that tests
    // false.
    return "the file system refuses record locks";
  }
  return "";
}

void checkLocks(CheckLines& lines, const Store& store) {
  const std::string what = "record locks";
  // Only a NOTE, because checkDirectory has already listed the unwritable directory as a FAULT.
  if (!platform::isWritableDirectory(store.dataDirectory)) {
    lines.push_back({Mark::note, what, "", "not tried: the data directory cannot be written"});
    return;
  }
  // The process id keeps runs that overlap on one machine from locking each other's scratch file.
  std::string path = store.dataDirectory + "LOOK-" + std::to_string(::getpid()) + ".LCK";
  std::string problem;
  try {
    problem = lockProblem(path);
  } catch (const platform::PlatformError& failure) {
    problem = std::string("the scratch file cannot be made: ") + failure.what();
  }
  // Tried after success and failure alike, since the file may exist even when the lock trial
  // failed. An error here must not replace the problem already found.
  try {
    platform::deleteFile(path);
  } catch (const platform::PlatformError&) {
    // Never made, or gone already.
  }
  if (problem.empty())
    lines.push_back({Mark::ok, what, "", "two opens of a file in the data directory take turns"});
  else
    lines.push_back({Mark::fault, what, "", problem + ": " + locksWords});
}

}  // namespace

// No check uses another's result, and each call adds one line whatever it finds, seven in all, in
// the order of the calls.
CheckLines checkStation(const Store& store) {
  CheckLines lines;
  checkSettings(lines, store);
  checkDirectory(lines, "data directory", store.dataDirectory, true);
  checkDirectory(lines, "sort directory", store.sortDirectory, true);
  checkDirectory(lines, "program directory", store.programDirectory, false);
  checkMenu(lines, store);
  checkPrinter(lines, store);
  checkLocks(lines, store);
  return lines;
}

}  // namespace qdn::look
