// prn2pdf: the preview of a print. Reads the bytes a printer would receive and writes the PDF
// of the pages it would print, on Letter paper or on a label stock whose outlines it draws.
// Usage: prn2pdf IN OUT.pdf [--stock 1..5] [--paper W,H,ACROSS,HPITCH,VPITCH,ROWS,LEFT,TOP]
//                [--left-margin INCHES] [--top-of-form INCHES] [--png DIR]
// IN and OUT may be "-" for standard input and output. Exit status: 0 done; 1 bad arguments or
// an unreadable input; 2 a font is missing; 100 + errno when the output cannot be written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cuslabel/label_stock.hpp"
#include "platform/descriptor.hpp"
#include "preview/preview_errors.hpp"
#include "preview/print_fonts.hpp"
#include "preview/render_print.hpp"

namespace {

using namespace qdn;

constexpr int badArguments = 1;
constexpr int missingFont = 2;
// A full disk, ENOSPC or 28 on Linux, thus exits with 128.
constexpr int outputFailure = 100;  // + errno
constexpr double pointsPerInch = 72;

constexpr const char* usage =
    "usage: prn2pdf IN OUT.pdf [--stock 1..5] "
    "[--paper W,H,ACROSS,HPITCH,VPITCH,ROWS,LEFT,TOP]\n"
    "               [--left-margin INCHES] [--top-of-form INCHES] [--png DIR]\n";

// A type of its own, so that main prints the usage text for a bad command line only.
struct BadArguments : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Arguments {
  std::string input, output;
  preview::RenderSettings settings;
};

// from_chars stops at the first character that fits no number, so the end test refuses "1.5in" and
// an empty text fails outright. It also accepts "inf" and "nan", which isfinite turns away.
double number(std::string_view text, const char* what) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < 0)
    throw BadArguments(std::string(what) + " is not a number of inches: " + std::string(text));
  return value;
}

// The range is tested before the cast, so the conversion to int cannot overflow; 2.5 fails the
// floor test.
int count(double value, const char* what) {
  if (value < 1 || value > 100 || value != std::floor(value))
    throw BadArguments(std::string(what) + " must be a whole number from 1 to 100");
  return static_cast<int>(value);
}

// Keeps empty parts: "1,,2" gives "1", "" and "2", and number() then refuses the empty one. The
// parts are views into text and live no longer than it does.
std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> parts;
  // The step uses the comma the condition has just found, so it cuts off the part already stored
  // together with its comma.
  for (std::size_t comma; (comma = text.find(',')) != std::string_view::npos;
       text.remove_prefix(comma + 1))
    parts.push_back(text.substr(0, comma));
  parts.push_back(text);
  return parts;
}

// W,H,ACROSS,HPITCH,VPITCH,ROWS,LEFT,TOP in inches, on Letter.
platform::Paper paperOf(std::string_view text) {
  std::vector<std::string_view> parts = fields(text);
  // The indexing below relies on exactly eight parts.
  if (parts.size() != 8) throw BadArguments("--paper takes eight numbers");
  platform::LabelStock stock{number(parts[0], "W"),
                             number(parts[1], "H"),
                             count(number(parts[2], "ACROSS"), "ACROSS"),
                             number(parts[3], "HPITCH"),
                             number(parts[4], "VPITCH"),
                             count(number(parts[5], "ROWS"), "ROWS"),
                             number(parts[6], "LEFT"),
                             number(parts[7], "TOP")};
  // number() lets zero through, which is accepted for the pitches and offsets but not for the
  // label's own size.
  if (stock.width <= 0 || stock.height <= 0)
    throw BadArguments("--paper: a label needs a width and a height");
  platform::Paper paper;
  paper.name = "labels";
  paper.labels = stock;
  return paper;
}

platform::Paper stockOf(std::string_view text) {
  // The size is tested first, so text[0] exists; the digit's distance from '0' is the format
  // number, '3' giving 3.
  if (text.size() != 1 || text[0] < '1' || text[0] > '5')
    throw BadArguments("--stock takes a label format from 1 to 5");
  return cuslabel::labelStock(static_cast<cuslabel::LabelFormat>(text[0] - '0'));
}

// A margin or top of form, in points, that leaves the page room to print.
double offsetOf(std::string_view text, const char* what, double room) {
  // 1.5 inches become 108 points. The limits parse passes are Letter's 612 by 792 points, 8.5 and
  // 11 inches, and a value equal to the limit is refused too.
  double points = number(text, what) * pointsPerInch;
  if (points >= room) throw BadArguments(std::string(what) + " lies off the page");
  return points;
}

Arguments parse(int argc, char** argv) {
  Arguments arguments;
  std::vector<std::string> positional;
  // A reference, so the margins set below land in the settings that are returned.
  platform::PrintGeometry& geometry = arguments.settings.geometry;
  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    bool takesValue = option == "--stock" || option == "--paper" || option == "--left-margin" ||
                      option == "--top-of-form" || option == "--png";
    if (!takesValue) {
      // A lone "-" has size 1 and passes as a positional argument, meaning a standard stream.
      if (option.size() > 1 && option[0] == '-')
        throw BadArguments("unknown option " + std::string(option));
      positional.emplace_back(option);
      continue;
    }
    // Steps on to the value, so the loop does not read it as an option. The bound is tested before
    // argv[i] is looked into, because argv[argc] is null.
    if (++i == argc || argv[i][0] == '\0')
      throw BadArguments(std::string(option) + " needs a value");
    std::string_view value = argv[i];
    // --stock and --paper set the same field: when both are given, the later one holds.
    if (option == "--stock") arguments.settings.paper = stockOf(value);
    if (option == "--paper") arguments.settings.paper = paperOf(value);
    if (option == "--left-margin") geometry.leftMargin = offsetOf(value, "--left-margin", 612);
    if (option == "--top-of-form") geometry.topOfForm = offsetOf(value, "--top-of-form", 792);
    if (option == "--png") arguments.settings.pngDirectory = value;
  }
  if (positional.size() != 2) throw BadArguments("prn2pdf takes an input and an output");
  arguments.input = positional[0];
  arguments.output = positional[1];
  return arguments;
}

int openInput(const std::string& name) {
  // A duplicate, so that the owner can close it while standard input itself stays open.
  if (name == "-") return ::dup(STDIN_FILENO);
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw preview::InputFailed("cannot open " + name, errno);
  return fd;
}

int openOutput(const std::string& name) {
  if (name == "-") return ::dup(STDOUT_FILENO);
  // O_TRUNC empties an existing file at once, so whatever may fail without touching the output
  // belongs before this call.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw preview::OutputFailed(name, errno);
  return fd;
}

// A PDF that could not be completed is not left behind as if it were one (a device, such as
// /dev/full, stays).
void removeUnfinished(const std::string& name, int fd) {
  // Asks about the open descriptor, not the name, so fd must still be open here. Only a regular
  // file is unlinked.
  struct stat status {};
  if (name != "-" && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) ::unlink(name.c_str());
}

int run(const Arguments& arguments) {
  // Fonts and input come before the output: if either throws, an existing output file has not been
  // truncated yet.
  preview::PrintFonts fonts;
  platform::Descriptor input(openInput(arguments.input));
  std::string outputName = arguments.output == "-" ? "standard output" : arguments.output;
  platform::Descriptor output(openOutput(arguments.output));
  try {
    // Lives only in this block, so the stream is gone before the descriptor is closed below.
    preview::OutputStream pdf(output.get(), outputName);
    preview::renderPrint(input.get(), pdf, arguments.settings, fonts);
  } catch (...) {
    // Runs for every exception, then passes it on unchanged, since main chooses the exit status by
    // its type.
    removeUnfinished(arguments.output, output.get());
    throw;
  }
  // Some write errors are reported only on closing, so success is returned only after this.
  if (!output.close()) throw preview::OutputFailed(outputName, errno);
  return 0;
}

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "prn2pdf: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // The whole command line is parsed before run opens anything, so a bad argument leaves the
    // files alone.
    return run(parse(argc, argv));
  } catch (const BadArguments& bad) {
    return fail(badArguments, std::string(bad.what()) + "\n" + usage);
  } catch (const preview::InputFailed& failed) {
    return fail(badArguments, failed.what());
  } catch (const preview::MissingFont& missing) {
    return fail(missingFont, missing.what());
  } catch (const preview::OutputFailed& failed) {
    return fail(outputFailure + failed.error(), failed.what());
  } catch (const std::exception& error) {
    // Must stay last: BadArguments is a std::exception too and would be caught here without its
    // usage text.
    return fail(badArguments, error.what());
  }
}
