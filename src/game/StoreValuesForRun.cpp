/*
 * Overrides integer store values for the lifetime of one object and puts the old ones back when it
 * goes. The constructor notes each key's earlier value, or its absence, before writing; the
 * destructor works from those notes.
 */
#include "game/StoreValuesForRun.h"

#include <algorithm>

namespace rf {

StoreValuesForRun::StoreValuesForRun(const std::vector<std::pair<std::string, int>>& values) {
    const auto& stored = Store::current().values();
    for (const auto& [key, value] : values) {
        const bool seen =
            std::any_of(before_.begin(), before_.end(), [&](auto& b) { return b.first == key; });
        // A key given twice keeps its first note; a second would record our own override as the
        // old value.
        if (!seen) {
            const auto it = stored.find(key);
            before_.emplace_back(key, it == stored.end() ? std::nullopt : std::optional(it->second));
        }
        Store::setInt(key, value);
    }
}

StoreValuesForRun::~StoreValuesForRun() {
    for (const auto& [key, value] : before_) {
        if (!value) {
            Store::deleteKey(key);
        } else if (const int32_t* i = std::get_if<int32_t>(&*value)) {
            Store::setInt(key, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            Store::setFloat(key, *f);
        } else {
            Store::setString(key, std::get<std::string>(*value));
        }
    }
}

}  // namespace rf
