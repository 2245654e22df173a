/*
 * Looks up four physics layers by name and turns off collisions between pairs of them in the
 * global physics settings. All four indices are checked before the first rule is set, so a missing
 * layer throws with the settings unchanged.
 */
#include "ai/OpponentLayers.h"

#include "platform/core/Ref.h"
#include "platform/physics/PhysicsSettings.h"

namespace rf::ai {

void applyOpponentLayerRules() {
    PhysicsSettings& physics = PhysicsSettings::global();
    const int bike = physics.layerByName(kOpponentBikeLayer);
    const int rider = physics.layerByName(kOpponentRiderLayer);
    const int playerBike = physics.layerByName(riding::kBikeLayer);
    const int playerRider = physics.layerByName(riding::kRiderLayer);
    if (bike < 0 || rider < 0 || playerBike < 0 || playerRider < 0)
        throw NullReferenceError("the opponent's physics layers are not defined");
    physics.ignoreLayerCollision(bike, rider, true);
    physics.ignoreLayerCollision(bike, bike, true);
    // Four pairs, each opponent layer against each player layer.
    for (int own : {bike, rider})
        for (int player : {playerBike, playerRider}) physics.ignoreLayerCollision(own, player, true);
}

}  // namespace rf::ai
