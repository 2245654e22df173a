/*
 * Writes fixed values on entry, so riding through twice doesn't add up and leaving a zone restores
 * nothing.
 */
#include "riding/zones/SpeedZones.h"

#include "riding/Motorcycle_Controller.h"
#include "riding/zones/ZoneOpponent.h"

namespace rf {

void SpeedIncreasor::onPlayer(Motorcycle_Controller& bike) {
    bike.speed = 87.0f;
}
void SpeedIncreasor::onOpponent(riding::ZoneOpponent& bike) {
    bike.setSpeed(90.0f);
}

void SpeedDecreasor::onPlayer(Motorcycle_Controller& bike) {
    bike.speed = 80.0f;
}

void AnimationSpeedUp::Start() {
    // The flag is class-wide and could still be set from an earlier ride.
    isSpeedUp = false;
}
void AnimationSpeedUp::onPlayer(Motorcycle_Controller&) {
    isSpeedUp = true;
}

void AnimationSpeedDownBreak::onPlayer(Motorcycle_Controller&) {
    // The same flag AnimationSpeedUp inherits, so this ends the effect whichever zone started it.
    shared::AnimationSpeedUp::isSpeedUp = false;
}

}  // namespace rf
