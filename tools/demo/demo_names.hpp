// Word lists the demo store makes its people, streets and titles from.
#pragma once

#include <span>
#include <string_view>

namespace qdn::demo {

std::span<const std::string_view> lastNames();
std::span<const std::string_view> firstNames();
std::span<const std::string_view> childNames();
std::span<const std::string_view> streetNames();
std::span<const std::string_view> streetKinds();
// Movie titles are made as "[opening] [adjective] noun [ending]".
std::span<const std::string_view> titleOpenings();
std::span<const std::string_view> titleAdjectives();
std::span<const std::string_view> titleNouns();
std::span<const std::string_view> titleEndings();

}  // namespace qdn::demo
