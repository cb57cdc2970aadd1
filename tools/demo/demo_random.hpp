// The demo store's random numbers: splitmix64 and a few draws built on it by plain integer
// arithmetic, so one seed gives the same bytes with every compiler and standard library (the
// std:: distributions differ between library versions).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qdn::demo {

class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

  // A generator of its own for one part of the store, so that what one part draws never
  // shifts what another part gets.
  DemoRandom branch(std::uint64_t part) const;

  std::uint64_t next();
  // 0 .. count - 1; 0 when count is below 1.
  int below(int count);
  // low .. high, both included.
  int between(int low, int high);
  // True in percent out of 100 draws.
  bool chance(int percent);

  template <class T>
  const T& pick(std::span<const T> choices) {
    return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
  }
  template <class T, std::size_t N>
  const T& pick(const T (&choices)[N]) {
    return pick(std::span<const T>(choices, N));
  }

 private:
  std::uint64_t state_;
};

}  // namespace qdn::demo
