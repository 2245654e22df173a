/*
 * Holds a list of owner names with their reset functions, filled during static initialisation by
 * the registration macro and walked in order on a reset.
 */
#include "state/Statics.h"

#include <cstring>
#include <utility>

namespace rf {
namespace {
std::vector<std::pair<std::string, StaticsResetFn>>& registry() {
    // Built on first use, so registrations from other files' static initialisers find it ready
    // whatever order those files are initialised in.
    static std::vector<std::pair<std::string, StaticsResetFn>> entries;
    return entries;
}
}  // namespace

bool registerStaticsReset(const char* owner, StaticsResetFn reset) {
    auto& entries = registry();
    for (auto& e : entries) {
        if (e.first == owner) {
            // Replaces in place, so the owner keeps its position in the reset order.
            e.second = reset;
            return true;
        }
    }
    entries.emplace_back(owner, reset);
    return true;
}

void resetAllStatics() {
    for (auto& [owner, reset] : registry())
        if (reset) reset();
}

std::vector<std::string> registeredStaticsOwners() {
    std::vector<std::string> out;
    for (auto& e : registry()) out.push_back(e.first);
    return out;
}

}  // namespace rf
