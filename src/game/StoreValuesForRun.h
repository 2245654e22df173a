#pragma once
// Store values set for one run of the game (`--store KEY=VALUE`): when the run ends, every key
// is as it was before, or gone again if it was not there, so a try-out leaves saved progress
// as it found it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace rf {

class StoreValuesForRun {
  public:
    explicit StoreValuesForRun(const std::vector<std::pair<std::string, int>>& values);
    ~StoreValuesForRun();
    StoreValuesForRun(const StoreValuesForRun&) = delete;
    StoreValuesForRun& operator=(const StoreValuesForRun&) = delete;

  private:
    std::vector<std::pair<std::string, std::optional<KeyValueStore::Value>>> before_;
};

}  // namespace rf
