/*
 * Keeps one fastest finish per free-ride and challenge level as two store entries, time and flips,
 * whose keys share one range check. A new finish is compared with the stored one before both
 * entries are overwritten together. The on/off switch is not consulted when reading or storing a
 * best.
 */
#include "state/RideKeys.h"

#include <cstdio>

namespace rf {
namespace keys {

namespace {
std::string levelKey(std::string_view prefix, GameMode mode, int level) {
    // A last level of 0 makes every race level fail the check below.
    const int last = mode == GameMode::FreeRide ? 40 : mode == GameMode::Challenge ? 20 : 0;
    if (level < 1 || level > last)
        throw std::out_of_range(text::concat("no personal-best key for level ", level, " of this mode"));
    return text::concat(prefix, mode == GameMode::FreeRide ? "Free" : "Challenge", level);
}
}  // namespace

std::string bestTime(GameMode mode, int level) {
    return levelKey(BestTimePrefix, mode, level);
}
std::string bestFlips(GameMode mode, int level) {
    return levelKey(BestFlipsPrefix, mode, level);
}

}  // namespace keys

namespace rides {

bool switchedOn() {
    return state::get(keys::RideGhosts) != 0;
}

std::optional<PersonalBest> personalBest(GameMode mode, int level) {
    // Races leave early because building their key would throw; an out-of-range level of another
    // mode still does.
    if (mode == GameMode::Race) return std::nullopt;
    const std::string timeKey = keys::bestTime(mode, level);
    if (!Store::hasKey(timeKey)) return std::nullopt;
    const float time = Store::getFloat(timeKey, 0.0f);
    if (!(time > 0.0f)) return std::nullopt;
    return PersonalBest{time, Store::getInt(keys::bestFlips(mode, level), 0)};
}

bool notePersonalBest(GameMode mode, int level, float time, int flips) {
    if (mode == GameMode::Race || !(time > 0.0f)) return false;
    const auto before = personalBest(mode, level);
    // An equal time is no new best. The flips stored belong to the fastest ride, even if a slower
    // one had more.
    if (before && before->time <= time) return false;
    Store::setFloat(keys::bestTime(mode, level), time);
    Store::setInt(keys::bestFlips(mode, level), flips);
    return true;
}

std::string bestText(const PersonalBest& best) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f s  |  %d flip%s", best.time, best.flips, best.flips == 1 ? "" : "s");
    return buf;
}

}  // namespace rides
}  // namespace rf
