#pragma once
// Zones that change the bike's drive strength and the camera's speed effect.
#include "riding/zones/BikeZone.h"
#include "state/SharedStatics.h"

namespace rf {

// The player's `speed` to 87, the opponent's to 90.
class SpeedIncreasor : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
    void onOpponent(riding::ZoneOpponent& bike) override;
};

// The player's `speed` to 80.
class SpeedDecreasor : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// Keeps the camera's speed effect on (both bike controllers read `isSpeedUp`); any instance
// clears it when it starts.
class AnimationSpeedUp : public BikeZone, public shared::AnimationSpeedUp {
  public:
    void Start() override;

  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// The camera's speed effect released.
class AnimationSpeedDownBreak : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

}  // namespace rf
