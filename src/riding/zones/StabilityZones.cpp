/*
 * Passes a bike's entry on to the bike's or the level's own stabilising calls. The level-nine pair
 * works as a switch: one zone sets the player's override flag and the other clears it, so it stays
 * on between them.
 */
#include "riding/zones/StabilityZones.h"

#include "platform/physics/Collider.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "riding/zones/ZoneOpponent.h"

namespace rf {

void StablePoint::onPlayer(Motorcycle_Controller& bike) {
    bike.stablePoint();
}
void StablePoint::onOpponent(riding::ZoneOpponent& bike) {
    bike.stablePoint();
}

void StablePoint1::onPlayer(Motorcycle_Controller& bike) {
    bike.stablePointL31();
}

void StabelePointts::onPlayer(Motorcycle_Controller&) {
    riding::require(riding::level()).HideControls();
}

// Renews the hold for as long as a bike stays inside, on top of the inherited entry event. If a
// disabling zone overlapped this one, the next stay event would set the flag again.
void StableBikeLevel9::OnTriggerStay(Collider& other) {
    entered(other.gameObject());
}
void StableBikeLevel9::onPlayer(Motorcycle_Controller& bike) {
    bike.is_OverrideControlsLevel9 = true;
}
void StableBikeLevel9::onOpponent(riding::ZoneOpponent& bike) {
    bike.holdLevelNineLevelling();
}

void StableBikeLevel9Disable::onPlayer(Motorcycle_Controller& bike) {
    bike.is_OverrideControlsLevel9 = false;
}

}  // namespace rf
