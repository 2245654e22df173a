/*
 * Ends the revive offer, or puts the end off by invoking itself again while an ad is on screen.
 */
#include "level/ReviveOfferTimeout.h"

#include "ads/AdsManager.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

namespace {
constexpr float kRecheckWhileWatching = 0.5f;  // seconds
}

void ReviveOfferTimeout::OfferRanOut() {
    if (_ads_manager* ads = _ads_manager::Instance(); ads && ads->adOnScreen()) {
        invoke("OfferRanOut", kRecheckWhileWatching);
        return;
    }
    // Hiding the object runs OnDisable, which also cancels a recheck that is still waiting.
    gameObject().setActive(false);
    if (GameManager* gm = GameManager::instance.get()) gm->cancel();
}

void ReviveOfferTimeout::describe(TypeBuilder<ReviveOfferTimeout>& t) {
    t.method("OfferRanOut", &ReviveOfferTimeout::OfferRanOut);
}

}  // namespace rf
