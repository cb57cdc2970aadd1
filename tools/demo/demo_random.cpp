// splitmix64: a 64-bit counter stepped by the golden ratio, mixed by two multiply-xorshift
// rounds. Small, fast and good enough for made-up customers.
#include "tools/demo/demo_random.hpp"

namespace qdn::demo {

namespace {

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t DemoRandom::next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  return mix(state_);
}

DemoRandom DemoRandom::branch(std::uint64_t part) const {
  return DemoRandom(mix(state_ ^ mix(part + 0x632BE59BD9B4E019ULL)));
}

int DemoRandom::below(int count) {
  if (count < 1) return 0;
  return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

int DemoRandom::between(int low, int high) {
  if (high < low) return low;
  return low + below(high - low + 1);
}

bool DemoRandom::chance(int percent) { return below(100) < percent; }

}  // namespace qdn::demo
