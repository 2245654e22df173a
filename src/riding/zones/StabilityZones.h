#pragma once
// Zones that steady the bike: a levelling step on entry, the level-9 levelling switched on and
// off, and the controls taken away before a scripted stretch.
#include "riding/zones/BikeZone.h"

namespace rf {

// One levelling step toward 5 degrees nose-up (player or opponent).
class StablePoint : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
    void onOpponent(riding::ZoneOpponent& bike) override;
};

// One strong levelling step (the player's bike).
class StablePoint1 : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// The driving buttons go away.
class StabelePointts : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// The level-9 levelling on, on entry and every physics step while inside. The opponent keeps it
// for the rest of the race and takes one strong step too.
class StableBikeLevel9 : public BikeZone {
  public:
    void OnTriggerStay(Collider& other) override;

  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
    void onOpponent(riding::ZoneOpponent& bike) override;
};

// The player's level-9 levelling off again.
class StableBikeLevel9Disable : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

}  // namespace rf
