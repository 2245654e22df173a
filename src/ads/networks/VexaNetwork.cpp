/*
 * Runs two named ad placements through a cycle of loading, ready and showing, with one card shared
 * between them. The initialize call starts both loads, tick counts them down and marks them ready,
 * show uses up the ready state and opens the card, and closing the card starts the next load.
 * Listeners hear of each stage through tell. Nothing becomes ready unless tick keeps being called.
 * Listeners are held as plain pointers, so each must be removed before it is destroyed.
 */
#include "ads/networks/VexaNetwork.h"

#include <algorithm>

namespace rf::ads {

VexaNetwork::VexaNetwork(GameObject& host) : card_(host, kVexaCardName, "PRESENTED BY RIDGEFLIP") {
    placements_[kVideo].rewarded = false;
    placements_[kRewardedVideo].rewarded = true;
}

void VexaNetwork::addListener(VexaListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void VexaNetwork::removeListener(VexaListener* listener) {
    std::erase(listeners_, listener);
}

// Calls a snapshot of the list, so a listener removed by an earlier one in the same round is still
// called and must stay alive until the round ends. One added during the round first hears the next
// event.
template <class Fn>
void VexaNetwork::tell(Fn fn) {
    auto listeners = listeners_;  // a listener may remove itself
    for (VexaListener* l : listeners) fn(*l);
}

const AdUnitSettings& VexaNetwork::settingsOf(const std::string& placement) const {
    const VexaSettings& s = adSettings().vexa;
    return placement == kVideo ? s.video : s.rewardedVideo;
}

void VexaNetwork::initialize(const std::string& gameId, bool) {
    gameId_ = gameId;
    initialized_ = true;
    for (auto& [name, p] : placements_) load(name);
}

// Clears ready before arming the countdown, so a placement cannot be shown while it reloads. A
// load already under way is replaced and starts again from the full loadSeconds.
void VexaNetwork::load(const std::string& placement) {
    Placement& p = placements_[placement];
    p.ready = false;
    const AdUnitSettings& unit = settingsOf(placement);
    p.pending = PendingLoad{true, unit.loadSeconds, unit.fill};
}

bool VexaNetwork::isReady(const std::string& placement) const {
    auto it = placements_.find(placement);
    return initialized_ && it != placements_.end() && it->second.ready;
}

void VexaNetwork::show(const std::string& placement) {
    auto it = placements_.find(placement);
    // The iterator is dereferenced only past this test, because isReady is false for a name that
    // is not in the map.
    if (!isReady(placement) || card_.isOpen()) {
        tell([&](VexaListener& l) { l.OnVexaDidError("placement '" + placement + "' is not ready"); });
        return;
    }
    Placement& p = it->second;
    p.ready = false;
    const AdUnitSettings& unit = settingsOf(placement);
    if (unit.viewer == ViewerAction::ShowError) {
        tell([&](VexaListener& l) { l.OnVexaDidFinish(placement, ShowResult::Failed); });
        load(placement);
        return;
    }
    tell([&](VexaListener& l) { l.OnVexaDidStart(placement); });
    PromoCard::Callbacks cb;
    // The name is captured by value because the card closes after show has returned. The on-screen
    // name is cleared and the reload armed before listeners are told, so a listener already sees
    // the new state.
    cb.closed = [this, placement](bool finished) {
        onScreen_.clear();
        const ShowResult result = finished ? ShowResult::Finished : ShowResult::Skipped;
        load(placement);
        tell([&](VexaListener& l) { l.OnVexaDidFinish(placement, result); });
    };
    onScreen_ = placement;
    card_.open(nextCardPromotion(), unit, p.rewarded, std::move(cb));
}

void VexaNetwork::tick(float dt) {
    card_.tick(dt);
    for (auto& [name, p] : placements_) {
        if (!p.pending.active) continue;
        // With 1.0 s to load and ticks of 0.4 s, remaining goes 0.6, 0.2, -0.2, so the load ends
        // on the third tick. A load whose fills is false ends without OnVexaReady.
        p.pending.remaining -= dt;
        if (p.pending.remaining > 0.0f) continue;
        p.pending.active = false;
        p.ready = p.pending.fills;
        if (p.ready) {
            const std::string placement = name;
            tell([&](VexaListener& l) { l.OnVexaReady(placement); });
        }
    }
}

}  // namespace rf::ads
