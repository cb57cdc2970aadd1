/*
 * Splits a destination at its first colon into a kind and a target, then words the kind; a command
 * is also searched for its queue. Without a colon or a known kind, the text comes back unchanged.
 */
#include "frame/printer_words.hpp"

#include <algorithm>

namespace qdn {

namespace {

// The word after -d (lp) or -P (lpr) of a spool command, "" when it names none.
std::string queueOf(std::string_view command) {
  for (std::string_view option : {"-d", "-P"}) {
    std::size_t at = command.find(option);
    // An option counts only at the start of a word: in "lp -o a-d -d FRONT" the -d inside a-d is
    // passed over.
    while (at != std::string_view::npos && at > 0 && command[at - 1] != ' ')
      at = command.find(option, at + 1);
    if (at == std::string_view::npos) continue;
    std::string_view rest = command.substr(at + option.size());
    // min turns npos into the full length, so an option with only blanks after it leaves an empty
    // queue.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::string queue(rest.substr(0, rest.find(' ')));
    if (!queue.empty()) return queue;
  }
  return {};
}

}  // namespace

std::string printerInWords(std::string_view destination) {
  std::size_t colon = destination.find(':');
  if (colon == std::string_view::npos) return std::string(destination);
  std::string_view kind = destination.substr(0, colon);
  std::string target(destination.substr(colon + 1));
  if (kind == "file") return "file " + target;
  if (kind == "device") return "device " + target;
  if (kind == "preview") return "PDF preview in " + target;
  if (kind == "command") {
    std::string queue = queueOf(target);
    return queue.empty() ? "command " + target : "queue " + queue + " (" + target + ")";
  }
  return std::string(destination);
}

}  // namespace qdn
