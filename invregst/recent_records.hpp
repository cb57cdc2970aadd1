// A few records met lately, by a whole-number key: a day's invoices name the same movies,
// items and customers again and again, and each look-up in a file would be a read. Each key
// has one slot (the key modulo the slots); a key met there takes the slot over from the one
// before. The register clears it at the start of every run, so a record is read afresh at
// least once a run; within a run a record changed by another station meanwhile shows as it
// was first met, as on a printout taken a moment earlier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace qdn::invregst {

template <class Value, std::size_t Slots>
class RecentRecords {
 public:
  // The value kept for key, or the one fetch() gives, which is then kept. When fetch throws,
  // the slot stays as it was.
  template <class Fetch>
  const Value& find(std::int64_t key, Fetch fetch) {
    Slot& slot = slots_[static_cast<std::size_t>(key < 0 ? -(key + 1) : key) % Slots];
    if (!slot.used || slot.key != key) {
      Value fresh = fetch();
      slot.value = std::move(fresh);
      slot.key = key;
      slot.used = true;
    }
    return slot.value;
  }
  void clear() {
    for (Slot& slot : slots_) slot.used = false;
  }

 private:
  struct Slot {
    std::int64_t key = 0;
    Value value{};
    bool used = false;
  };
  std::array<Slot, Slots> slots_{};
};

}  // namespace qdn::invregst
