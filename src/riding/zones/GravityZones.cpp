/*
 * Writes a fixed gravity to the global physics settings when the player's bike enters; the
 * opponent's entry changes nothing.
 */
#include "riding/zones/GravityZones.h"

#include "platform/physics/PhysicsSettings.h"

namespace rf {

void GravityEnabler::onPlayer(Motorcycle_Controller&) {
    PhysicsSettings::global().setGravity(Vec3(0.0f, -20.0f, 0.0f));
}

void GravityDesabler::onPlayer(Motorcycle_Controller&) {
    PhysicsSettings::global().setGravity(Vec3(0.0f, -10.0f, 0.0f));
}

}  // namespace rf
