// Another station's hold on the sort work file of a sort directory: SORT.HLD opened with the
// record length of the variant its run sorts, sharing it with everyone, and claimed whole as a
// run claims it. claim is empty when this station found the file claimed already.
#pragma once

#include "frame/hand_over_state.hpp"
#include "frame/sort_file.hpp"
#include "platform/record_file.hpp"
#include "platform/record_lock.hpp"

namespace qdn::testing {

struct OtherStation {
  OtherStation(const HandOverState& state, SortVariant variant) {
    file.open(state.sortDirectory + "SORT.HLD", sortLayoutOf(variant).recordLength(),
              platform::Sharing::denyNone);
    claim = platform::RecordLock::tryLock(file, platform::LockRange::wholeFile(),
                                          platform::LockMode::exclusive);
  }
  platform::RecordFile file;
  platform::RecordLock claim;
};

}  // namespace qdn::testing
