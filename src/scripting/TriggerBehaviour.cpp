/*
 * Runs the shared life of a trigger behaviour: guarded start, tag filter on entry, guarded effect,
 * optional retirement, and cancelling of delayed calls on destruction.
 */
#include "scripting/TriggerBehaviour.h"

#include <algorithm>

#include "level/GameManager.h"
#include "platform/core/Guarded.h"
#include "platform/physics/Collider.h"

namespace rf {

uint8_t TriggerBehaviour::tagBit(const std::string& tag) {
    if (tag == "Player") return kPlayerTag;
    if (tag == "AI_Bike") return kAiBikeTag;
    if (tag == "tyre") return kTyreTag;
    return kNoTag;
}

void TriggerBehaviour::Start() {
    guarded(this, "start state", [&] { begin(); });
}

void TriggerBehaviour::OnTriggerEnter(Collider& other) {
    if (tags_ == kNoTag) return;
    GameObject& who = other.gameObject();
    // A "tyre" (4) entering a member that accepts 1 | 2 gives 0 and is ignored, unless the member
    // also accepts any collider.
    uint8_t bit = tagBit(who.tag) & tags_;
    if (!bit) {
        if (!(tags_ & kAnyCollider)) return;
        bit = kAnyCollider;
    }
    guarded(this, "trigger effect", [&] { act(who, bit); });
    // Runs after the guarded call, so a one-shot member retires even when its effect failed.
    if (usedUp()) retire();
}

void TriggerBehaviour::OnDestroy() {
    for (const std::string& method : pending_) cancelInvoke(method);
    pending_.clear();
}

void TriggerBehaviour::later(const char* method, float seconds) {
    // One entry per name is enough to cancel by name, while each call still schedules its own run.
    if (std::find(pending_.begin(), pending_.end(), method) == pending_.end()) pending_.emplace_back(method);
    invoke(method, seconds);
}

void TriggerBehaviour::retire() {
    gameObject().setActive(false);
}

GameManager& TriggerBehaviour::level() {
    return *GameManager::instance;
}

}  // namespace rf
