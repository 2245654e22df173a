/*
 * Sorts entering colliders by tag and passes the matching bike to the zone's own hook; other tags
 * are ignored.
 */
#include "riding/zones/BikeZone.h"

#include "platform/core/Guarded.h"
#include "platform/physics/Collider.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingPlatform.h"
#include "riding/zones/ZoneOpponent.h"

namespace rf {

void BikeZone::OnTriggerEnter(Collider& other) {
    entered(other.gameObject());
}

// Separate from the trigger callback so that a zone can feed it from other events, as
// StableBikeLevel9 does while a bike stays inside. The bike comes from the current instance, not
// from the collider.
void BikeZone::entered(GameObject& other) {
    if (other.tag == "Player") {
        guarded(this, "zone: the player's bike",
                [&] { onPlayer(riding::require(Motorcycle_Controller::instance.get())); });
    } else if (other.tag == "AI_Bike") {
        guarded(this, "zone: the opponent's bike",
                [&] { onOpponent(riding::require(riding::zoneOpponent())); });
    }
}

}  // namespace rf
