/*
 * Turns mkdemo's argument list into a DemoRequest in one pass from left to right, or into nothing
 * at the first argument that does not fit. Options and the directory may come in any order, and a
 * repeated option keeps its last value.
 */
#include "tools/demo/demo_arguments.hpp"

#include <charconv>
#include <string_view>

namespace qdn::demo {

namespace {

// Digits only, within 64 bits.
std::optional<std::uint64_t> seedOf(std::string_view text) {
  std::uint64_t seed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // from_chars stops at the first non-digit, so "12x" leaves end at the x and is refused; a sign
  // or a leading space fails too, and a number too large sets error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

std::optional<DemoScale> scaleOf(std::string_view text) {
  if (text == "demo") return DemoScale::demo;
  if (text == "full") return DemoScale::full;
  return std::nullopt;
}

}  // namespace

std::optional<DemoRequest> parseDemoArguments(const std::vector<std::string>& arguments,
                                              const std::string& systemDate) {
  DemoRequest request;
  DemoOptions& options = request.store;
  options.today = systemDate;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    // An option in last place has no value, matches no branch that needs one and ends in the
    // refusal below.
    bool hasValue = i + 1 < arguments.size();
    if (arg == "--scale" && hasValue) {
      // The increment consumes the value, so the loop does not take it for the directory.
      auto scale = scaleOf(arguments[++i]);
      if (!scale) return std::nullopt;
      options.scale = *scale;
    } else if (arg == "--seed" && hasValue) {
      auto seed = seedOf(arguments[++i]);
      if (!seed) return std::nullopt;
      options.seed = *seed;
    } else if (arg == "--today" && hasValue) {
      options.today = arguments[++i];
    } else if (arg == "--settings" && hasValue && !arguments[i + 1].empty()) {
      request.settingsProgramDirectory = arguments[++i];
    } else if (!arg.starts_with("-") && options.directory.empty()) {
      // A second directory fails the emptiness test and is refused.
      options.directory = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.directory.empty()) return std::nullopt;
  return request;
}

}  // namespace qdn::demo
