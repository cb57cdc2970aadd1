// The cache of records met lately: a key met again is not fetched again, keys sharing a slot
// each get their own value, a failed fetch leaves the slot as it was, and a cleared cache
// fetches everything afresh, key 0 and negative keys included.
#include "invregst/recent_records.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace qdn::invregst {
namespace {

struct Counted {
  int fetches = 0;
  // A fetch that names its key, counting itself.
  auto of(std::int64_t key) {
    return [this, key] {
      ++fetches;
      return "value " + std::to_string(key);
    };
  }
};

TEST(RecentRecords, AKeyMetAgainIsNotFetchedAgain) {
  RecentRecords<std::string, 8> cache;
  Counted counted;
  for (std::int64_t key : std::initializer_list<std::int64_t>{0, 1, 7, -1, -8, 1LL << 40}) {
    EXPECT_EQ(cache.find(key, counted.of(key)), "value " + std::to_string(key));
    EXPECT_EQ(cache.find(key, counted.of(key)), "value " + std::to_string(key));
  }
  EXPECT_EQ(counted.fetches, 6);
}

TEST(RecentRecords, KeysOfOneSlotTakeItOverFromEachOther) {
  RecentRecords<std::string, 8> cache;
  Counted counted;
  // 3, 11 and 19 share a slot: each is right, and each takes the slot from the one before.
  EXPECT_EQ(cache.find(3, counted.of(3)), "value 3");
  EXPECT_EQ(cache.find(11, counted.of(11)), "value 11");
  EXPECT_EQ(cache.find(3, counted.of(3)), "value 3");
  EXPECT_EQ(cache.find(19, counted.of(19)), "value 19");
  EXPECT_EQ(counted.fetches, 4);
  // A key of another slot leaves it alone.
  EXPECT_EQ(cache.find(4, counted.of(4)), "value 4");
  EXPECT_EQ(cache.find(19, counted.of(19)), "value 19");
  EXPECT_EQ(counted.fetches, 5);
}

TEST(RecentRecords, AFailedFetchKeepsWhatTheSlotHeld) {
  RecentRecords<std::string, 8> cache;
  Counted counted;
  EXPECT_EQ(cache.find(5, counted.of(5)), "value 5");
  auto failing = []() -> std::string { throw std::runtime_error("read failed"); };
  EXPECT_THROW(cache.find(13, failing), std::runtime_error);
  EXPECT_EQ(cache.find(5, counted.of(5)), "value 5");
  EXPECT_EQ(counted.fetches, 1);
  EXPECT_EQ(cache.find(13, counted.of(13)), "value 13");  // not kept as found
  EXPECT_EQ(counted.fetches, 2);
}

TEST(RecentRecords, ClearedItFetchesEveryKeyAfresh) {
  RecentRecords<std::string, 8> cache;
  Counted counted;
  cache.find(0, counted.of(0));
  cache.find(6, counted.of(6));
  cache.clear();
  // An empty slot holds key 0 and an empty value: neither may pass for a kept record.
  EXPECT_EQ(cache.find(0, counted.of(0)), "value 0");
  EXPECT_EQ(cache.find(6, counted.of(6)), "value 6");
  EXPECT_EQ(counted.fetches, 4);
  RecentRecords<std::string, 8> fresh;
  EXPECT_EQ(fresh.find(0, counted.of(0)), "value 0");
  EXPECT_EQ(counted.fetches, 5);
}

}  // namespace
}  // namespace qdn::invregst
